// The kit's Excel object: callbacks into Excel, its version, the add-in's file name and the
// Function Wizard test.
#pragma once

#include <string>

#include "../windows.h"
#include "../xlcall.h"

namespace xlw {

class XlfExcel {
public:
    // Created on first use: binds the callback, reads the version, records the add-in's file
    // name and the creating thread.
    static XlfExcel& Instance();
    static void DeleteInstance();

    // Calls Excel; returns Excel's return code.
    int Call(int xlfn, LPXLOPER12 result, int count, LPXLOPER12* opers) const;

    // True while a window of Excel's Function Wizard belongs to the thread that created this
    // object.
    bool IsCalledByFuncWiz() const;

    int excel_version() const { return version_; }
    // The Excel-value type code: "Q" on Excel 12 and later, "P" before.
    const char* value_type_code() const { return version_ >= 12 ? "Q" : "P"; }
    // The add-in's own file name, as Windows gives it (UTF-16, never through a code page).
    const std::u16string& addin_file_name() const { return file_name_; }
    THREADID thread() const { return thread_; }

    // Status bar: a program text (widened through the code page) or a text as it is.
    void SendMessage(const std::string& text) const;
    void SendMessage(const std::u16string& text) const;
    void ClearMessage() const;
    // A dialog box that the user must close (Excel's ALERT, type 3: an error); only while a
    // command runs, as xlAutoOpen does.
    void Alert(const std::string& text) const;
    // The add-in file's full name as Excel knows it (xlGetName), untouched; empty when Excel
    // refuses.
    std::u16string GetName() const;

private:
    XlfExcel();
    int version_ = 12;
    std::u16string file_name_;
    THREADID thread_ = 0;
};

}  // namespace xlw
