/*
 * Wraps Excel's callback in one lazily made object that records the module file name, the creating
 * thread and Excel's major version, read at construction. Helpers build XLOPER12 arguments on the
 * stack or in an ExcelText buffer, call Excel through Call, and free Excel's answers with xlFree
 * after copying what they need. The Function Wizard test walks the recorded thread's windows with
 * check_window. DeleteInstance drops the object, and the next Instance builds a new one that reads
 * the version again.
 */
#include "XlfExcel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "XlfOper.h"
#include "core/text_codec.h"

namespace xlw {

namespace {
std::unique_ptr<XlfExcel>& instance_slot() {
    static std::unique_ptr<XlfExcel> instance;
    return instance;
}

// An XLOPER12 text in a buffer owned by the caller.
struct ExcelText {
    std::u16string buffer;
    XLOPER12 oper{};
    explicit ExcelText(const std::u16string& text) {
        // Text longer than xlMaxStringLength is cut to it, and unit 0 holds the kept length. oper
        // points into buffer, so it is usable only while this object lives.
        const std::size_t length = std::min(text.size(), static_cast<std::size_t>(xlMaxStringLength));
        buffer.assign(1, static_cast<char16_t>(length));
        buffer.append(text, 0, length);
        oper.xltype = xltypeStr;
        oper.val.str = buffer.data();
    }
};

int read_version(const XlfExcel& excel) {
    XLOPER12 which{};
    which.xltype = xltypeNum;
    which.val.num = 2;
    XLOPER12 answer{};
    LPXLOPER12 args[] = {&which};
    // Workspace item 2 is Excel's version text, and "16.0" parses to 16. A refused call, a text
    // that parses to 0 or less, or any other type leaves 12.
    if (excel.Call(xlfGetWorkspace, &answer, 1, args) != xlretSuccess) return 12;
    int version = 12;
    if (base_type(answer) == xltypeStr) {
        std::string text = text_from_excel(answer.val.str);
        int parsed = std::atoi(text.c_str());
        if (parsed > 0) version = parsed;
    } else if (base_type(answer) == xltypeNum) {
        version = static_cast<int>(answer.val.num);
    }
    LPXLOPER12 to_free[] = {&answer};
    excel.Call(xlFree, nullptr, 1, to_free);
    return version;
}
}  // namespace

XlfExcel& XlfExcel::Instance() {
    auto& slot = instance_slot();
    if (!slot) slot.reset(new XlfExcel());
    return *slot;
}

void XlfExcel::DeleteInstance() { instance_slot().reset(); }

XlfExcel::XlfExcel() : file_name_(win::module_file_name()), thread_(win::current_thread_id()) {
    // Reading the version already calls Excel through this object, so Excel must accept callbacks
    // when Instance first runs.
    version_ = read_version(*this);
}

int XlfExcel::Call(int xlfn, LPXLOPER12 result, int count, LPXLOPER12* opers) const {
    return Excel12v(xlfn, result, count, opers);
}

namespace {
struct WizardSearch {
    bool found = false;
};

int check_window(HWND window, LPARAM lparam) {
    auto* search = reinterpret_cast<WizardSearch*>(lparam);
    char class_name[257] = {0};
    int length = win::GetClassNameA(window, class_name, 256);
    if (length < 0) length = 0;
    int compared = length > 11 ? 11 : length;
    const char prefix[] = "bosa_sdm_XL";
    // Compares the first 11 characters of the class name with "bosa_sdm_XL", ignoring case; 2
    // means equal, and returning 1 keeps the walk going.
    if (win::CompareStringA(win::LOCALE_US_ENGLISH, true, class_name, compared, prefix, 11) != 2) return 1;
    char title[257] = {0};
    int title_length = win::GetWindowTextA(window, title, 256);
    // A matching window without a title is passed over; the first one with a title decides, and a
    // title holding "Replace" or "Paste" counts as not the wizard.
    if (title_length <= 0 || title[0] == '\0') return 1;
    search->found = !(std::strstr(title, "Replace") || std::strstr(title, "Paste"));
    return 0;  // stop: this window decides
}
}  // namespace

bool XlfExcel::IsCalledByFuncWiz() const {
    WizardSearch search;
    win::EnumThreadWindows(thread_, &check_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void XlfExcel::SendMessage(const std::string& text) const { SendMessage(velquor::text_codec::widen(text)); }

void XlfExcel::SendMessage(const std::u16string& text) const {
    XLOPER12 show{};
    show.xltype = xltypeBool;
    // TRUE shows the text in the status bar; ClearMessage's FALSE hands the bar back to Excel.
    show.val.xbool = 1;
    ExcelText message(text);
    LPXLOPER12 args[] = {&show, &message.oper};
    Call(xlcMessage, nullptr, 2, args);
}

void XlfExcel::ClearMessage() const {
    XLOPER12 hide{};
    hide.xltype = xltypeBool;
    hide.val.xbool = 0;
    LPXLOPER12 args[] = {&hide};
    Call(xlcMessage, nullptr, 1, args);
}

void XlfExcel::Alert(const std::string& text) const {
    ExcelText message(velquor::text_codec::widen(text));
    XLOPER12 type{};
    type.xltype = xltypeNum;
    type.val.num = 3;
    LPXLOPER12 args[] = {&message.oper, &type};
    Call(xlcAlert, nullptr, 2, args);
}

std::u16string XlfExcel::GetName() const {
    XLOPER12 answer{};
    if (Call(xlGetName, &answer, 0, nullptr) != xlretSuccess) return std::u16string();
    std::u16string name;
    // The counted text is copied out before xlFree releases Excel's buffer.
    if (base_type(answer) == xltypeStr && answer.val.str) name.assign(answer.val.str + 1, answer.val.str[0]);
    LPXLOPER12 args[] = {&answer};
    Call(xlFree, nullptr, 1, args);
    return name;
}

}  // namespace xlw
