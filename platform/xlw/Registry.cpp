#include "Registry.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "core/text_codec.h"
#include "../windows.h"
#include "../xlcall.h"
#include "XlfExcel.h"

namespace xlw {

namespace {

// An owned list of XLOPER12 arguments for one Excel call.
class ArgumentList {
public:
    void add_text(const std::string& text) {
        std::u16string wide = velquor::text_codec::cp1252_to_utf16(text);
        if (wide.size() > static_cast<std::size_t>(xlMaxStringLength)) wide.resize(xlMaxStringLength);
        auto buffer = std::make_unique<std::u16string>(1, static_cast<char16_t>(wide.size()));
        *buffer += wide;
        auto oper = std::make_unique<XLOPER12>();
        oper->xltype = xltypeStr;
        oper->val.str = buffer->data();
        texts_.push_back(std::move(buffer));
        opers_.push_back(std::move(oper));
    }
    void add_number(double x) {
        auto oper = std::make_unique<XLOPER12>();
        oper->xltype = xltypeNum;
        oper->val.num = x;
        opers_.push_back(std::move(oper));
    }
    std::vector<LPXLOPER12> pointers() const {
        std::vector<LPXLOPER12> p;
        for (auto& o : opers_) p.push_back(o.get());
        return p;
    }

private:
    std::vector<std::unique_ptr<std::u16string>> texts_;
    std::vector<std::unique_ptr<XLOPER12>> opers_;
};

std::string with_extension_chm(const std::string& path) {
    if (path.size() < 4 || path[path.size() - 4] != '.') return std::string();
    return path.substr(0, path.size() - 3) + "chm";
}

}  // namespace

ExcelFunctionRegistrationRegistry& ExcelFunctionRegistrationRegistry::Instance() {
    static ExcelFunctionRegistrationRegistry registry;
    return registry;
}

void ExcelFunctionRegistrationRegistry::Add(const XlfFuncDesc& desc) { entries_[desc.excel_name] = desc; }

std::string ExcelFunctionRegistrationRegistry::TypeText(const XlfFuncDesc& desc, const char* value_code) {
    std::string text = desc.return_type.empty() ? std::string(value_code) : desc.return_type;
    for (const XlfArgDesc& arg : desc.arguments)
        text += (std::string(arg.type) == "XLF_OPER") ? std::string(value_code) : std::string(arg.type);
    return text;
}

std::string ExcelFunctionRegistrationRegistry::ArgumentText(const XlfFuncDesc& desc) {
    std::string text;
    for (std::size_t i = 0; i < desc.arguments.size(); ++i) {
        if (i) text += ", ";
        text += desc.arguments[i].name;
    }
    if (text.size() >= 256) return "Too many arguments for Function Wizard";
    return text;
}

std::string ExcelFunctionRegistrationRegistry::HelpTopic(const std::string& addin_path, int number) {
    std::string chm = with_extension_chm(addin_path);
    if (chm.empty()) return std::string();
    namespace fs = std::filesystem;
    std::string found;
    if (win::file_exists(chm)) {
        found = chm;
    } else {
        fs::path p(chm);
        fs::path above = p.parent_path().parent_path() / p.filename();
        if (win::file_exists(above.string())) found = above.string();
    }
    if (found.empty()) return std::string();
    return found + "!" + std::to_string(number);
}

void ExcelFunctionRegistrationRegistry::DoTheRegistrations() {
    const XlfExcel& excel = XlfExcel::Instance();
    const std::string addin = excel.GetName();
    const bool excel12 = excel.excel_version() >= 12;
    const std::size_t max_helps = excel12 ? 245 : 20;
    int number = 0;
    for (auto& [name, desc] : entries_) {
        ++number;
        ArgumentList args;
        args.add_text(addin);
        args.add_text(desc.export_name);
        args.add_text(TypeText(desc, excel.value_type_code()));
        args.add_text(desc.excel_name);
        args.add_text(ArgumentText(desc));
        args.add_number(1);  // a worksheet function
        args.add_text(desc.library);
        args.add_text("");
        desc.help_topic = HelpTopic(addin, number);
        args.add_text(desc.help_topic);
        args.add_text(desc.help);
        std::size_t helps = desc.arguments.size() < max_helps ? desc.arguments.size() : max_helps;
        for (std::size_t i = 0; i < helps; ++i) {
            std::string help = desc.arguments[i].help;
            if (i + 1 == desc.arguments.size()) help += ". ";
            args.add_text(help);
        }
        std::vector<LPXLOPER12> pointers = args.pointers();
        XLOPER12 answer{};
        int code = excel.Call(xlfRegister, &answer, static_cast<int>(pointers.size()), pointers.data());
        if (code == xlretSuccess && base_type(answer) == xltypeNum) {
            desc.registration_number = static_cast<int>(answer.val.num);
        } else {
            desc.registration_number = -1;
            std::cerr << "Error " << code << " while registering " << desc.export_name << std::endl;
        }
        LPXLOPER12 to_free[] = {&answer};
        excel.Call(xlFree, nullptr, 1, to_free);
    }
}

void ExcelFunctionRegistrationRegistry::DoTheDeregistrations() {
    const XlfExcel& excel = XlfExcel::Instance();
    for (auto& [name, desc] : entries_) {
        if (desc.registration_number == -1) continue;
        ArgumentList set_name;
        set_name.add_text(desc.excel_name);
        std::vector<LPXLOPER12> p = set_name.pointers();
        excel.Call(xlfSetName, nullptr, 1, p.data());
        ArgumentList unregister;
        unregister.add_number(desc.registration_number);
        p = unregister.pointers();
        excel.Call(xlfUnregister, nullptr, 1, p.data());
        desc.registration_number = -1;
    }
}

XLRegisterFunction::XLRegisterFunction(const char* export_name, const char* excel_name, const char* help,
                                       const char* library, const XlfArgDesc* arguments, int argument_count) {
    XlfFuncDesc desc;
    desc.export_name = export_name;
    desc.excel_name = excel_name;
    desc.help = help;
    desc.library = library;
    desc.arguments.assign(arguments, arguments + argument_count);
    ExcelFunctionRegistrationRegistry::Instance().Add(desc);
}

}  // namespace xlw
