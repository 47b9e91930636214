// The kit's registry of worksheet functions. Entries are keyed by Excel name, so Excel sees
// the registrations in byte order of the names whatever order the objects were linked in.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace xlw {

struct XlfArgDesc {
    const char* name;
    const char* help;
    const char* type;  // "XLF_OPER" or "B"
};

struct XlfFuncDesc {
    std::string export_name;
    std::string excel_name;
    std::string help;
    std::string library;
    std::vector<XlfArgDesc> arguments;
    bool is_volatile = false;
    bool thread_safe = false;
    std::string return_type;  // empty: the Excel-value type
    std::u16string help_topic;  // set at registration: the help file beside the add-in, if any
    bool asynchronous = false;
    bool macro_sheet_equivalent = false;
    bool cluster_safe = false;
    int registration_number = -1;  // Excel's, -1 when not registered
};

class ExcelFunctionRegistrationRegistry {
public:
    static ExcelFunctionRegistrationRegistry& Instance();

    void Add(const XlfFuncDesc& desc);
    const std::map<std::string, XlfFuncDesc>& entries() const { return entries_; }

    // Registers every entry with Excel (xlfRegister), numbered from 1 in registry order; returns
    // how many Excel refused.
    int DoTheRegistrations();
    // Removes every registered entry (xlfSetName with the name alone, then xlfUnregister).
    void DoTheDeregistrations();

    // The texts handed to xlfRegister, exposed for tests.
    static std::string TypeText(const XlfFuncDesc& desc, const char* value_code);
    static std::string ArgumentText(const XlfFuncDesc& desc);
    static std::u16string HelpTopic(const std::u16string& addin_path, int number);

private:
    std::map<std::string, XlfFuncDesc> entries_;
};

// A static object that adds its entry to the registry when the library loads.
struct XLRegisterFunction {
    XLRegisterFunction(const char* export_name, const char* excel_name, const char* help, const char* library,
                       const XlfArgDesc* arguments, int argument_count);
};

}  // namespace xlw
