// The part of Excel that an add-in calls back into: registration, the calling range, text
// coercion, the status bar, the add-in's name and the memory Excel hands out. The add-in
// finds it through the exported MdCallBack12, so there is one per process.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/xlcall.h"

namespace velquor::host {

// Exactly what xlfRegister received for one function (texts as UTF-8).
struct Registration {
    std::string file_name;
    std::string export_name;
    std::string type_text;
    std::string excel_name;
    std::string argument_text;
    double macro_type = 0;
    std::string category;
    std::string shortcut;
    std::string help_topic;
    std::string function_help;
    std::vector<std::string> argument_help;
    double number = 0;  // the registration number this host answered
};

class Excel {
public:
    static Excel& instance();

    // Answers one call of the add-in (Excel12v); returns Excel's return code.
    int callback(int xlfn, int count, LPXLOPER12* opers, LPXLOPER12 result);

    // The add-in being served: its full file name (xlGetName) and its library handle, used to
    // refuse registering a function it does not export.
    void serve(const std::string& file_name, void* library);
    void set_caller(std::size_t rows, std::size_t columns);
    // Test hook: every coercion answers this code instead of converting; nothing restores.
    void set_coercion_answer(std::optional<int> code) { coercion_answer_ = code; }

    const std::vector<Registration>& registrations() const { return registrations_; }
    void clear_registrations() { registrations_.clear(); }
    // Numbers given to xlfUnregister and names given to xlfSetName, in call order.
    const std::vector<double>& unregistered() const { return unregistered_; }
    const std::vector<std::string>& deleted_names() const { return deleted_names_; }
    const std::string& status_bar() const { return status_bar_; }
    // Alerts the add-in raised (Excel's dialog boxes), and what this host refused as Excel
    // would, each also reported on the host's error stream.
    const std::vector<std::string>& alerts() const { return alerts_; }
    const std::vector<std::string>& refusals() const { return refusals_; }
    // True while a worksheet function runs: Excel then refuses commands and registration.
    void set_in_worksheet_call(bool in_call) { in_worksheet_call_ = in_call; }
    // Reports a refusal (this host's own, or one the caller makes for Excel).
    void refuse(const std::string& what);

    // Memory handed to the add-in and not yet given back with xlFree.
    std::size_t live_blocks() const { return blocks_.size(); }
    // Gives back a value this host handed out; false when the value holds none of its memory.
    bool release(const XLOPER12& value);

private:
    Excel() = default;
    struct Block {
        std::vector<XLOPER12> elements;
        std::u16string text;
    };
    void answer_text(LPXLOPER12 result, const std::u16string& text);
    int do_register(int count, LPXLOPER12* opers, LPXLOPER12 result);
    int do_coerce(int count, LPXLOPER12* opers, LPXLOPER12 result);
    int do_message(int count, LPXLOPER12* opers);
    int do_alert(int count, LPXLOPER12* opers);

    std::string file_name_;
    void* library_ = nullptr;
    std::size_t caller_rows_ = 1, caller_columns_ = 1;
    std::optional<int> coercion_answer_;
    std::vector<Registration> registrations_;
    std::vector<double> unregistered_;
    std::vector<std::string> deleted_names_;
    std::string status_bar_;
    std::vector<std::string> alerts_;
    std::vector<std::string> refusals_;
    bool in_worksheet_call_ = false;
    double next_number_ = 1001;
    std::map<const void*, std::unique_ptr<Block>> blocks_;
};

}  // namespace velquor::host

// Excel's callback entry, found by the add-in with dlsym.
VQ_EXPORT int MdCallBack12(int xlfn, int count, LPXLOPER12* opers, LPXLOPER12 result);
