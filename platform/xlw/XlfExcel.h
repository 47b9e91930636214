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
    const std::string& addin_file_name() const { return file_name_; }
    THREADID thread() const { return thread_; }

    // Status bar.
    void SendMessage(const std::string& text) const;
    void ClearMessage() const;
    // The add-in file's full name as Excel knows it (xlGetName); empty when Excel refuses.
    std::string GetName() const;

private:
    XlfExcel();
    int version_ = 12;
    std::string file_name_;
    THREADID thread_ = 0;
};

}  // namespace xlw
