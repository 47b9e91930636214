// model_bin_eval, model_cont_eval and their file variants called through the loaded add-in:
// report sizes, the rows of "Total" and of the end marker, and every message in its order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/addin.h"
#include "host/arguments.h"
#include "tests/support/loaded_addin.h"
#include "tests/support/scratch_folder.h"

using namespace velquor::host;

namespace {

loaded_addin* const g_loaded = loaded_addin::add(VELQUOR_ADDIN_FILE);
AddIn& addin() { return g_loaded->addin(); }

// Parses each word with parse_argument and calls the add-in by name with an empty third argument.
// A non-Value outcome is only a non-fatal failure tagged with the function name: the table is
// still returned, so the caller's own comparison also runs and shows what came back.
Table call(const std::string& name, const std::vector<std::string>& words) {
    std::vector<Argument> arguments;
    for (const std::string& w : words) arguments.push_back(parse_argument(w));
    const CallResult r = addin().call(name, arguments, {});
    EXPECT_EQ(r.outcome, CallResult::Outcome::Value) << name;
    return r.table;
}

// Out-of-range indices and non-text cells come back as marker strings instead of an error. A wrong
// report layout then shows as a readable mismatch in the expectation rather than stopping the
// test.
std::string text_at(const Table& t, std::size_t r, std::size_t c) {
    if (r >= t.rows || c >= t.columns) return "(outside)";
    const std::string* s = std::get_if<std::string>(&t.at(r, c));
    return s ? *s : "(not a text)";
}

// Six records: six distinct scores give exactly as many bins as asked for, up to six.
const std::string Y = R"({"y";1;0;1;0;1;0})", P = R"({"p";0.9;0.8;0.7;0.6;0.5;0.4})";
// Each sheet array starts with a header name, so every array holds six values. ones is the
// all-ones weight column. short_y has five values against six in P, which brings out the
// unequal-count message.
const std::string ones = R"({"w";1;1;1;1;1;1})", short_y = R"({"y";1;0;1;0;1})";
// The header fields carry blanks around y and p, which the trimming case below relies on. The six
// rows repeat Y, P and ones, so a file variant can be checked against its sheet twin.
const std::string data_file = " y , p ,one\n1,0.9,1\n0,0.8,1\n1,0.7,1\n0,0.6,1\n1,0.5,1\n0,0.4,1\n";

// folder is declared before file and header_only, so it is built first. Their initialisers write
// into it, and reordering the members would make them use a folder not yet constructed.
class EvalFunctions : public testing::Test {
protected:
    scratch_folder folder;
    const std::string file = folder.write("scores.csv", data_file);
    // A header line with no records, used for the zero-record message of both file variants.
    const std::string header_only = folder.write("empty.csv", "y,p\n");
};

}  // namespace

// For model_bin_eval, 2 groups give 13 rows with Total at row 10, and 3 give 14 and 11: each extra
// group adds one row before Total. "2.9" behaves as 2. model_cont_eval with num_vars 2 gives 27
// rows for 2 groups and 28 for 3. The file variant of model_cont_eval ends with the sheet
// function's name, while the file variant of model_bin_eval ends with its own.
TEST_F(EvalFunctions, ReportSizesAndEndMarkers) {
    struct test_case {
        std::string function;
        std::vector<std::string> words;
        std::size_t rows, total_row;
        std::string end;
    };
    const std::vector<test_case> cases = {
        {"model_bin_eval", {Y, P, "2"}, 13, 10, "model_bin_eval"},
        {"model_bin_eval", {Y, P, "3"}, 14, 11, "model_bin_eval"},
        {"model_bin_eval", {Y, P, "2.9"}, 13, 10, "model_bin_eval"},
        {"model_bin_eval_from_file", {file, "y", "p", "2"}, 13, 10, "model_bin_eval_from_file"},
        {"model_cont_eval", {Y, P, "2", "2"}, 27, 24, "model_cont_eval"},
        {"model_cont_eval", {Y, P, "2", "3"}, 28, 25, "model_cont_eval"},
        {"model_cont_eval_from_file", {file, "y", "p", "2", "3"}, 28, 25, "model_cont_eval"},
    };
    for (const test_case& c : cases) {
        const Table t = call(c.function, c.words);
        EXPECT_EQ(t.rows, c.rows) << c.function << " " << c.words[2];
        EXPECT_EQ(text_at(t, c.total_row, 0), "Total") << c.function;
        // The end marker is always the last row, at rows - 1.
        EXPECT_EQ(text_at(t, c.rows - 1, 0), "End of output: " + c.end) << c.function;
    }
}

// The cases show the order of checks. Short y with a non-number group count still gives the
// unequal-count message, so counts are checked before groups. For model_cont_eval the count check
// also comes before num_vars. The wording differs by function: the sheet model_cont_eval answers
// "bins", "" and 0.5 with lower-case "groups". Its file variant answers "bins" with the non-number
// message and 0.5 with capital "Groups".
TEST_F(EvalFunctions, MessagesInTheirOrder) {
    const std::string groups = "Groups must be a positive integer", lower_groups = "groups must be a positive integer",
                      not_number = "non number cell asked to be a number",
                      num_vars = "num_vars must be larger than or equal to 2",
                      no_records = "Number of non-missing records in input data is 0",
                      unequal = "The numbers of observations of y_actual and y_predicted must be the same",
                      weight_count = "The numbers of observations of y_actual must be the same as weight",
                      only_one = "Error: only one dependent variable name is allowed",
                      not_text = "Error: dependent variable name is not a string";
    struct test_case {
        std::string function;
        std::vector<std::string> words;
        std::string message;
    };
    // 1e10 is refused as a group count, and 3e9, an array and 1 are all refused as num_vars.
    // Variable names are matched case-sensitively: "Y" is not found. A name given as an array,
    // number or TRUE is refused before any lookup.
    const std::vector<test_case> cases = {
        {"model_bin_eval", {Y, P, "0.5"}, groups},
        {"model_bin_eval", {Y, P, "bins"}, not_number},
        {"model_bin_eval", {Y, P, "1e10"}, groups},
        {"model_bin_eval", {short_y, P, "bins"}, unequal},
        {"model_bin_eval", {Y, P, "bins", R"({"w";1;1;1;1;1})"}, weight_count},
        {"model_bin_eval", {R"({"y"})", R"({"p"})", "2"}, no_records},
        {"model_cont_eval", {Y, P, "2", "0.5"}, lower_groups},
        {"model_cont_eval", {Y, P, "2", "bins"}, lower_groups},
        {"model_cont_eval", {Y, P, "2", ""}, lower_groups},
        {"model_cont_eval", {Y, P, "1", "2"}, num_vars},
        {"model_cont_eval", {Y, P, "{2,3}", "2"}, num_vars},
        {"model_cont_eval", {Y, P, "3e9", "2"}, num_vars},
        {"model_cont_eval", {short_y, P, "1", "0"}, unequal},
        {"model_cont_eval", {Y, P, "2", "3", R"({"w";1;1;1;1;1;1;1})"}, weight_count},
        {"model_bin_eval_from_file", {file, "y", "p", "bins"}, not_number},
        {"model_bin_eval_from_file", {file, "y", "p", "0"}, groups},
        {"model_cont_eval_from_file", {file, "y", "p", "2", "bins"}, not_number},
        {"model_cont_eval_from_file", {file, "y", "p", "2", "0.5"}, groups},
        {"model_cont_eval_from_file", {file, "y", "p", "1", "2"}, num_vars},
        {"model_bin_eval_from_file", {file, "", "p", "2"}, "Error: dependent variable name is missing"},
        {"model_bin_eval_from_file", {file, R"({"y","p"})", "p", "2"}, only_one},
        {"model_bin_eval_from_file", {file, "5", "p", "2"}, not_text},
        {"model_bin_eval_from_file", {file, "y", "", "2"}, "Error: dependent variable name (y_name) is missing"},
        {"model_cont_eval_from_file", {file, "y", R"({"p";"y"})", "2", "2"}, only_one},
        {"model_cont_eval_from_file", {file, "y", "TRUE", "2", "2"}, not_text},
        {"model_bin_eval_from_file", {file, "y", "p", "2", R"({"one","one"})"},
         "Error: only one weight variable name is allowed"},
        {"model_bin_eval_from_file", {file, "y", "p", "2", "1"}, "Error: weight variable name is not a string"},
        {"model_bin_eval_from_file", {file, "Y", "p", "2"}, "Error: cannot find the variable (Y) in data file"},
        {"model_bin_eval_from_file", {header_only, "y", "p", "2"}, no_records},
        {"model_cont_eval_from_file", {header_only, "y", "p", "2", "2"}, no_records},
    };
    for (const test_case& c : cases) {
        std::string shown;
        // Brackets around each word make empty words visible in the failure text.
        for (const std::string& w : c.words) shown += "[" + w + "]";
        // The whole result must be exactly one cell holding the message, so any extra report rows
        // fail the case.
        EXPECT_EQ(call(c.function, c.words), Table(Cell(c.message))) << c.function << " " << shown;
    }
}

// Each pair must give identical tables. An empty weight argument equals an all-ones weight column
// (or the "one" column in a file). A group count of 2.9 equals 2. Names with a blank or a tab
// around them match the trimmed header fields of the file.
TEST_F(EvalFunctions, EquivalentArgumentsGiveTheSameReport) {
    struct test_case {
        std::string function;
        std::vector<std::string> words, same_as;
    };
    const std::vector<test_case> cases = {
        {"model_bin_eval", {Y, P, "2", ""}, {Y, P, "2", ones}},
        {"model_bin_eval", {Y, P, "2.9"}, {Y, P, "2"}},
        {"model_cont_eval", {Y, P, "2", "2", ""}, {Y, P, "2", "2", ones}},
        {"model_bin_eval_from_file", {file, "y", "p", "2", ""}, {file, "y", "p", "2", "one"}},
        // Names and header fields match after trimming.
        {"model_cont_eval_from_file",
         {file, R"({" y "})", R"({"p	"})", "3", "2", ""},
         {file, "y", "p", "3", "2", "one"}},
    };
    for (const test_case& c : cases) EXPECT_EQ(call(c.function, c.words), call(c.function, c.same_as)) << c.function;
    // The file variant of model_cont_eval gives its sheet twin's report, end line included.
    EXPECT_EQ(call("model_cont_eval_from_file", {file, "y", "p", "2", "3"}),
              call("model_cont_eval", {Y, P, "2", "3"}));
}
