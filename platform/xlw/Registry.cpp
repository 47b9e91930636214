/*
 * Collects worksheet function descriptions in a map keyed by Excel name, hands each one to Excel
 * through xlfRegister, and at close removes them through xlfSetName and xlfUnregister. Static
 * XLRegisterFunction objects fill the single registry through Add before DoTheRegistrations runs.
 * DoTheRegistrations stores Excel's number, or -1, in each entry, and DoTheDeregistrations reads
 * that number and resets it. ArgumentList owns the XLOPER12 values of one call, and TypeText,
 * ArgumentText and HelpTopic build its texts.
 */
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

// An owned list of XLOPER12 arguments for one Excel call. Excel takes at most 255 characters in
// each text given to xlfRegister and refuses the whole registration otherwise: longer texts are
// cut there, never inside a surrogate pair, and named in cut().
class ArgumentList {
public:
    // Narrow texts are widened first, so the 255 limit counts UTF-16 units, not bytes.
    void add_text(const std::string& text, const std::string& what = "a text") {
        add_text(velquor::text_codec::widen(text), what);
    }
    void add_text(std::u16string text, const std::string& what = "a text") {
        if (text.size() > static_cast<std::size_t>(xlMaxRegisterTextLength)) {
            std::size_t length = xlMaxRegisterTextLength;
            // A high surrogate in the last kept unit would be half a pair, so it is dropped as
            // well: with 300 units and a high surrogate at index 254, 254 units remain.
            if (text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) --length;
            text.resize(length);
            if (!cut_.empty()) cut_ += ", ";
            cut_ += what;
        }
        // Excel reads a counted string, where unit 0 holds the length (5 for "hello") and the
        // units follow. Each buffer and each XLOPER12 sits on the heap behind a unique_ptr, so the
        // addresses in val.str and in pointers() stay put while the vectors grow.
        auto buffer = std::make_unique<std::u16string>(1, static_cast<char16_t>(text.size()));
        *buffer += text;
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
    // The pointers are valid only while this list lives, and they come in the order the values
    // were added, which is the order of xlfRegister's arguments.
    std::vector<LPXLOPER12> pointers() const {
        std::vector<LPXLOPER12> p;
        for (auto& o : opers_) p.push_back(o.get());
        return p;
    }
    // What add_text had to cut, joined by ", "; empty when nothing.
    const std::string& cut() const { return cut_; }

private:
    std::vector<std::unique_ptr<std::u16string>> texts_;
    std::vector<std::unique_ptr<XLOPER12>> opers_;
    std::string cut_;
};

std::u16string with_extension_chm(const std::u16string& path) {
    // Needs a dot four units from the end: "addin.xll" becomes "addin.chm", while "a.x" or a path
    // without a dot in that place gives an empty text.
    if (path.size() < 4 || path[path.size() - 4] != u'.') return std::u16string();
    return path.substr(0, path.size() - 3) + u"chm";
}

}  // namespace

ExcelFunctionRegistrationRegistry& ExcelFunctionRegistrationRegistry::Instance() {
    static ExcelFunctionRegistrationRegistry registry;
    return registry;
}

// A later description with the same Excel name replaces the earlier one.
void ExcelFunctionRegistrationRegistry::Add(const XlfFuncDesc& desc) { entries_[desc.excel_name] = desc; }

std::string ExcelFunctionRegistrationRegistry::TypeText(const XlfFuncDesc& desc, const char* value_code) {
    // The return code comes first, then one code per argument, with XLF_OPER replaced by the
    // version's value code: a default return type and arguments XLF_OPER and B give "QQB" on Excel
    // 12.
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
    // Names that join to 256 characters or more are replaced by a fixed message rather than cut.
    if (text.size() >= 256) return "Too many arguments for Function Wizard";
    return text;
}

std::u16string ExcelFunctionRegistrationRegistry::HelpTopic(const std::u16string& addin_path, int number) {
    const std::u16string chm = with_extension_chm(addin_path);
    if (chm.empty()) return std::u16string();
    namespace fs = std::filesystem;
    std::u16string found;
    // The help file is looked for beside the add-in, then under the same file name in the folder
    // above the add-in's folder. If it is in neither place, no topic is given.
    if (win::file_exists(chm)) {
        found = chm;
    } else {
        const fs::path p(chm);
        const std::u16string above = (p.parent_path().parent_path() / p.filename()).u16string();
        if (win::file_exists(above)) found = above;
    }
    if (found.empty()) return std::u16string();
    // The topic is the file, "!" and the entry's number, for example "C:\x\addin.chm!3".
    return found + u"!" + velquor::text_codec::widen(std::to_string(number));
}

int ExcelFunctionRegistrationRegistry::DoTheRegistrations() {
    const XlfExcel& excel = XlfExcel::Instance();
    // Excel's own name of the add-in goes back exactly as it came: it may hold any character.
    const std::u16string addin = excel.GetName();
    const bool excel12 = excel.excel_version() >= 12;
    // Ten fixed values come before the argument helps, so 245 helps reach Excel 12's 255
    // arguments, and 20 reach the older limit of 30.
    const std::size_t max_helps = excel12 ? 245 : 20;
    int number = 0, failed = 0;
    for (auto& [name, desc] : entries_) {
        // The number counts every entry in map order, refused ones included, so a topic number is
        // the entry's place in the registry.
        ++number;
        ArgumentList args;
        args.add_text(addin, "the add-in's file name");
        args.add_text(desc.export_name, "the export name");
        args.add_text(TypeText(desc, excel.value_type_code()), "the type text");
        args.add_text(desc.excel_name, "the name");
        args.add_text(ArgumentText(desc), "the argument names");
        args.add_number(1);  // a worksheet function
        args.add_text(desc.library, "the category");
        // The shortcut text, left empty.
        args.add_text("");
        desc.help_topic = HelpTopic(addin, number);
        args.add_text(desc.help_topic, "the help topic");
        args.add_text(desc.help, "the function help");
        std::size_t helps = desc.arguments.size() < max_helps ? desc.arguments.size() : max_helps;
        for (std::size_t i = 0; i < helps; ++i) {
            std::string help = desc.arguments[i].help;
            // Only the help of the very last argument gets ". " added; when max_helps drops
            // arguments, no help gets it.
            if (i + 1 == desc.arguments.size()) help += ". ";
            args.add_text(help, std::string("the help of ") + desc.arguments[i].name);
        }
        if (!args.cut().empty())
            std::cerr << "Registering " << desc.excel_name << ": " << args.cut() << " cut to Excel's "
                      << xlMaxRegisterTextLength << " characters" << std::endl;
        std::vector<LPXLOPER12> pointers = args.pointers();
        XLOPER12 answer{};
        int code = excel.Call(xlfRegister, &answer, static_cast<int>(pointers.size()), pointers.data());
        // Excel answers with the registration number as a number; any other answer or return code
        // counts as a refusal and leaves -1.
        if (code == xlretSuccess && base_type(answer) == xltypeNum) {
            desc.registration_number = static_cast<int>(answer.val.num);
        } else {
            desc.registration_number = -1;
            ++failed;
            std::cerr << "Error " << code << " while registering " << desc.export_name << std::endl;
        }
        LPXLOPER12 to_free[] = {&answer};
        excel.Call(xlFree, nullptr, 1, to_free);
    }
    return failed;
}

void ExcelFunctionRegistrationRegistry::DoTheDeregistrations() {
    const XlfExcel& excel = XlfExcel::Instance();
    for (auto& [name, desc] : entries_) {
        // Entries that Excel refused, or that are already removed, are skipped.
        if (desc.registration_number == -1) continue;
        ArgumentList set_name;
        set_name.add_text(desc.excel_name);
        std::vector<LPXLOPER12> p = set_name.pointers();
        // The name alone, with no value, removes the name Excel defined at registration; then the
        // number itself is unregistered, and the -1 keeps a second call from repeating both steps.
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
    // argument_count descriptions are copied, but the texts their pointers name are not, so those
    // texts must outlive the registry.
    desc.arguments.assign(arguments, arguments + argument_count);
    ExcelFunctionRegistrationRegistry::Instance().Add(desc);
}

}  // namespace xlw
