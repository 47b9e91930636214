// Every function the shipped add-in registers must match its documented registration: Excel
// name, export name, function help, argument names, argument help texts and kinds. The
// documented table lists the built functions only, so it grows with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/text_codec.h"
#include "host/addin.h"
#include "registration_names.h"

namespace {

struct DocumentedArgument {
    std::string name, help, type;
};
struct DocumentedFunction {
    std::string help;
    std::vector<DocumentedArgument> arguments;
};

// Lines: "function<TAB>name<TAB>help" then one "argument<TAB>name<TAB>help<TAB>XLF_OPER|B" per argument.
void read_documented_file(const std::string& path, std::map<std::string, DocumentedFunction>& table) {
    std::ifstream in(path);
    std::string line, current;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream s(line);
        std::string field;
        while (std::getline(s, field, '\t')) fields.push_back(field);
        if (fields[0] == "function" && fields.size() == 3) {
            current = fields[1];
            table[current].help = fields[2];
        } else if (fields[0] == "argument" && fields.size() == 4) {
            table[current].arguments.push_back({fields[1], fields[2], fields[3]});
        } else {
            ADD_FAILURE() << "malformed line: " << line;
        }
    }
}

// One file per subsystem in the folder, so each part documents its own functions.
std::map<std::string, DocumentedFunction> read_documented(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::map<std::string, DocumentedFunction> table;
    for (const auto& file : files) read_documented_file(file.string(), table);
    return table;
}

class RegistrationTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        addin = new velquor::host::AddIn(VELQUOR_ADDIN_FILE);
        ASSERT_TRUE(addin->open());
    }
    static void TearDownTestSuite() {
        delete addin;
        addin = nullptr;
    }
    static velquor::host::AddIn* addin;
};
velquor::host::AddIn* RegistrationTable::addin = nullptr;

}  // namespace

TEST_F(RegistrationTable, EveryRegistrationIsDocumentedAndEveryDocumentedFunctionRegistered) {
    auto documented = read_documented(VELQUOR_DOCUMENTED_TABLE);
    ASSERT_FALSE(documented.empty());
    std::set<std::string> registered;
    for (const auto& r : addin->registrations()) {
        registered.insert(r.excel_name);
        auto it = documented.find(r.excel_name);
        if (it == documented.end()) {
            ADD_FAILURE() << r.excel_name << " is registered but not documented";
            continue;
        }
        const DocumentedFunction& d = it->second;
        EXPECT_EQ(r.export_name, "xl" + r.excel_name);
        EXPECT_EQ(r.function_help, d.help) << r.excel_name;
        EXPECT_EQ(r.category, "Velquor");
        EXPECT_EQ(r.macro_type, 1);
        std::string type = "Q", names;
        for (std::size_t i = 0; i < d.arguments.size(); ++i) {
            type += d.arguments[i].type == "B" ? "B" : "Q";
            names += (i ? ", " : "") + d.arguments[i].name;
        }
        EXPECT_EQ(r.type_text, type) << r.excel_name;
        EXPECT_EQ(r.argument_text, names) << r.excel_name;
        ASSERT_EQ(r.argument_help.size(), d.arguments.size()) << r.excel_name;
        for (std::size_t i = 0; i < d.arguments.size(); ++i) {
            // Excel takes at most 255 characters of each text (the documented texts are ASCII).
            std::string help = (d.arguments[i].help + (i + 1 == d.arguments.size() ? ". " : "")).substr(0, 255);
            EXPECT_EQ(r.argument_help[i], help) << r.excel_name << " " << d.arguments[i].name;
        }
    }
    for (const auto& [name, d] : documented) EXPECT_TRUE(registered.count(name)) << name << " is documented but not registered";
}

// Excel refuses a registration with a text over 255 characters, and so does the host: each text
// that reached it is within the limit, and none was refused.
TEST_F(RegistrationTable, EveryTextIsWithinExcelsLimit) {
    EXPECT_TRUE(velquor::host::Excel::instance().refusals().empty());
    EXPECT_EQ(addin->registrations().size(), velquor_test::registration_names.size());
    for (const auto& r : addin->registrations()) {
        std::vector<std::string> texts{r.file_name,    r.export_name, r.type_text,  r.excel_name,   r.argument_text,
                                       r.category,     r.shortcut,    r.help_topic, r.function_help};
        texts.insert(texts.end(), r.argument_help.begin(), r.argument_help.end());
        for (const std::string& text : texts)
            EXPECT_LE(velquor::text_codec::utf8_to_utf16(text).size(), 255u) << r.excel_name << ": " << text;
    }
}

TEST_F(RegistrationTable, NamesAreDocumentedOnesRegisteredInByteOrder) {
    std::vector<std::string> order;
    for (const auto& r : addin->registrations()) order.push_back(r.excel_name);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    std::set<std::string> known;
    for (auto name : velquor_test::registration_names) known.insert(std::string(name));
    for (const auto& name : order) EXPECT_TRUE(known.count(name)) << name;
}
