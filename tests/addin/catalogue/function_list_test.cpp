/*
 * Checks the sheet that function_list() returns, plus the version() text and two registry entries.
 * The sheet is a heading row, a blank row, then 25 categories, each a title row followed by its
 * entry rows, with a blank row between categories. The FunctionList fixture builds the sheet once
 * per suite, and walk() checks the layout and returns the entry rows to the tests that need them.
 * Entry names are checked against registration_names in registration order, except for the nine
 * names in left_out and the cell texts in odd_entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <regex>

#include "addin/function_list.h"
#include "addin/version.h"
#include "platform/xlw/Registry.h"
#include "registration_names.h"

using namespace velquor;

namespace {

// One category: its numeral goes in column 0 and its title in column 1, and entries is how many
// entry rows follow its title row.
struct category_case {
    const char* numeral;
    const char* title;
    std::size_t entries;
};

// Numerals, titles and sizes of the 25 categories, in order.
const category_case categories[] = {
    {"I", "Utility Functions", 2},
    {"II", "Data Manipulation Functions", 12},
    {"III", "Basic Statistical Functions", 24},
    {"IV", "Modeling Functions for All Models", 9},
    {"V", "Weight of Evidence (WOE) Functions", 10},
    {"VI", "Principal Component Analysis and Factor Analysis Functions", 2},
    {"VII", "Linear Regression Functions", 8},
    {"VIII", "Partial Least Square Regression Functions", 2},
    {"IX", "Logistic Regression Functions", 5},
    {"X", "Time Series Analysis Functions", 25},
    {"XI", "Linear and Quadratic Discriminant Analysis Functions", 2},
    {"XII", "Survival Analysis Functions", 1},
    {"XIII", "Correspondence Analysis Functions", 1},
    {"XIV", "Naive Bayes Classifier Functions", 2},
    {"XV", "Tree-based Model Functions", 6},
    {"XVI", "Clustering and Segmentation Functions", 4},
    {"XVII", "Neural Network Model Functions", 2},
    {"XVIII", "Support Vector Machine (SVM) Model Functions", 2},
    {"XIX", "Optimization Functions", 12},
    {"XX", "Portfolio Optimization Functions", 2},
    {"XXI", "Control Theory Functions", 1},
    {"XXII", "Matrix Functions", 42},
    {"XXIII", "Fast Fourier Transform Functions", 2},
    {"XXIV", "Numerical Integration Functions", 9},
    {"XXV", "Probability Functions", 13},
};

// Registered functions the catalogue leaves out.
const std::vector<std::string> left_out = {
    "data_info",           "split_str",                     "model_score_node",
    "linear_reg_nz",       "linear_reg_envelope",           "linear_reg_envelope_from_file",
    "ddacf_of_arma",       "detect_outlier",                "matrix_Sylvester_solver"};

// Cell texts that are not a registered name followed by "()", and the registered name each stands for
// (empty: none).
const std::map<std::string, std::string> odd_entries = {
    {"stochastic_processs_simulate()", "stochastic_process_simulate"},
    {"tree_boosting_ls()", "tree_boosting_ls_reg"},
    {"tree_boosting_ls_from_file()", "tree_boosting_ls_reg_from_file"},
    {"data_save_tex()", ""},
};

// One entry row: its running number from column 0 (a double, as cells hold it), a name text such
// as "version()" from column 1, and a description from column 2.
struct entry_row {
    double number;
    std::string name;
    std::string description;
};

// Fixture for the catalogue tests; the sheet lives in a static pointer so that every TEST_F of the
// suite reads the same table.
class FunctionList : public ::testing::Test {
protected:
    // Built once before the suite's first test; the tests only read it, so sharing it keeps them
    // independent of their order.
    static void SetUpTestSuite() { table = new CellMatrix(function_list()); }
    static void TearDownTestSuite() {
        delete table;
        table = nullptr;
    }
    // Reads a cell of the shared table by row and column.
    static const CellValue& cell(std::size_t r, std::size_t c) { return (*table)(r, c); }

    // Walks the layout, checking category and separator rows on the way; returns the entry rows.
    static std::vector<entry_row> walk() {
        std::vector<entry_row> entries;
        // Row 0 is the heading and row 1 is blank, so the first category title row is row 2.
        std::size_t row = 2;
        for (std::size_t k = 0; k < std::size(categories); ++k) {
            const category_case& c = categories[k];
            // Adds the category numeral to every failure inside this iteration, so a broken row
            // shows which category it fell in.
            SCOPED_TRACE(c.numeral);
            EXPECT_EQ(cell(row, 0), CellValue(c.numeral));
            EXPECT_EQ(cell(row, 1), CellValue(c.title));
            EXPECT_TRUE(cell(row, 2).IsEmpty());
            ++row;
            for (std::size_t i = 0; i < c.entries; ++i, ++row) {
                EXPECT_TRUE(cell(row, 0).IsANumber()) << "row " << row;
                EXPECT_TRUE(cell(row, 1).IsAString()) << "row " << row;
                EXPECT_TRUE(cell(row, 2).IsAString()) << "row " << row;
                // A row with a wrong cell kind is left out of the result, but row still advances,
                // so the later categories stay aligned; the callers' count checks then report the
                // shortfall.
                if (!cell(row, 0).IsANumber() || !cell(row, 1).IsAString() || !cell(row, 2).IsAString()) continue;
                entries.push_back({cell(row, 0).NumericValue(), cell(row, 1).StringValue(), cell(row, 2).StringValue()});
            }
            // Separators sit only between categories, so the last category's final entry row is
            // the table's last row.
            if (k + 1 < std::size(categories)) {
                for (std::size_t j = 0; j < 3; ++j) EXPECT_TRUE(cell(row, j).IsEmpty()) << "row " << row;
                ++row;
            }
        }
        // Worked: 2 heading rows + 25 title rows + 200 entries + 24 separators = 251, the row
        // count the tests assert.
        EXPECT_EQ(row, table->RowsInStructure());
        return entries;
    }

    static CellMatrix* table;
};

CellMatrix* FunctionList::table = nullptr;

// The heading row holds the product name and version, then "Function List", and its third cell is
// empty; the row after it is fully blank.
TEST_F(FunctionList, HeadingAndShape) {
    ASSERT_EQ(table->RowsInStructure(), 251u);
    ASSERT_EQ(table->ColumnsInStructure(), 3u);
    EXPECT_TRUE(table->widening());
    EXPECT_EQ(cell(0, 0), CellValue("Velquor " + velquor_version));
    // Pins velquor_version to "2.00", the same version text that the version() test's pattern
    // requires.
    EXPECT_EQ(cell(0, 0), CellValue("Velquor 2.00"));
    EXPECT_EQ(cell(0, 1), CellValue("Function List"));
    EXPECT_TRUE(cell(0, 2).IsEmpty());
    for (std::size_t j = 0; j < 3; ++j) EXPECT_TRUE(cell(1, j).IsEmpty());
}

TEST_F(FunctionList, CategoriesAndNumbersWithoutGaps) {
    ASSERT_EQ(table->RowsInStructure(), 251u);
    const std::vector<entry_row> entries = walk();
    // 200 is the sum of the entries column of categories: 2 + 12 + 24 + ... + 13.
    ASSERT_EQ(entries.size(), 200u);
    // Numbering runs on across categories without restarting, so the k-th entry row carries k
    // (first entry 1, last 200).
    for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].number, static_cast<double>(i + 1));
}

TEST_F(FunctionList, NamesFollowTheRegistrationsExceptTheOddOnes) {
    ASSERT_EQ(table->RowsInStructure(), 251u);
    // In catalogue order: the registered names without the nine left out, and the TEX save after data_save.
    std::vector<std::string> expected;
    // registration_names is in catalogue order, so dropping the left-out names gives the entry
    // order directly.
    for (std::string_view n : velquor_test::registration_names) {
        if (std::find(left_out.begin(), left_out.end(), n) != left_out.end()) continue;
        expected.emplace_back(n);
        // The empty placeholder takes the position of the TEX save entry; odd_entries maps
        // "data_save_tex()" to "", so the comparison below matches it.
        if (n == "data_save") expected.emplace_back("");
    }
    // Worked: 208 registered names - 9 left out + 1 placeholder = 200, matching the catalogue's
    // entry count.
    ASSERT_EQ(expected.size(), 200u);

    const std::vector<entry_row> entries = walk();
    ASSERT_EQ(entries.size(), expected.size());
    std::size_t odd_seen = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& text = entries[i].name;
        // An odd text is compared through the registered name it stands for; every other text must
        // be exactly the expected name plus "()".
        auto odd = odd_entries.find(text);
        if (odd != odd_entries.end()) {
            ++odd_seen;
            EXPECT_EQ(odd->second, expected[i]) << text;
        } else {
            EXPECT_EQ(text, expected[i] + "()");
        }
    }
    // odd_seen must reach the map's size of 4, so an odd text that stops appearing fails here.
    EXPECT_EQ(odd_seen, odd_entries.size());

    // No left-out name may appear anywhere in the catalogue, whatever its position.
    for (const std::string& name : left_out)
        for (const entry_row& e : entries) EXPECT_NE(e.name, name + "()");
}

TEST_F(FunctionList, DescriptionsGivenWordForWord) {
    // Exact expected descriptions for a sample of entries, keyed by their cell text.
    const std::map<std::string, std::string> given = {
        {"version()", "Displays the version number and build date/time of Velquor software"},
        {"function_list()", "Lists all functions in Velquor software"},
        {"variable_list()", "Lists the variable names in an input data file"},
        {"data_save_tex()", "Saves a data table into a file in TEX format"},
        {"tree()", "Builds a regression or classification tree model given a data table"},
        {"tree_from_file()", "Builds a regression or classification tree model given a data file"},
        {"mds()", "Performs multi-dimensional scaling by Sammon's non-linear mapping"},
        // The en dash is the single Windows-1252 byte 0x96.
        {"HP_filter()", "Performs the Hodrick\x96Prescott filter for a time-series data"},
        {"k_means()", "Performs K-means clustering analysis"},
    };
    std::size_t found = 0;
    // Each test calls walk() itself, so the layout checks run again here.
    for (const entry_row& e : walk()) {
        auto g = given.find(e.name);
        if (g == given.end()) continue;
        ++found;
        EXPECT_EQ(e.description, g->second);
    }
    // found must equal the map's size of 9, so a sample entry that is missing or renamed fails
    // instead of passing silently.
    EXPECT_EQ(found, given.size());
}

TEST_F(FunctionList, DescriptionsAreOneSentenceWithoutFullStop) {
    for (const entry_row& e : walk()) {
        // ASSERT ends the test at the first empty description, before back() reads from an empty
        // string.
        ASSERT_FALSE(e.description.empty()) << e.name;
        EXPECT_NE(e.description.back(), '.') << e.name;
        EXPECT_EQ(e.description.find('\n'), std::string::npos) << e.name;
        // The first word runs up to the first blank, or is the whole text if there is no blank;
        // "Lists all functions..." gives "Lists", which passes, while "List" or "lists" would
        // fail.
        const std::string verb = e.description.substr(0, e.description.find(' '));
        EXPECT_TRUE(verb.size() > 1 && verb.back() == 's' && verb[0] >= 'A' && verb[0] <= 'Z')
            << e.name << ": " << e.description;
        // A twin read from a file says so.
        const std::string suffix = "_from_file()";
        // The length check keeps compare's start inside the name and requires a stem before the
        // suffix; "tree_from_file()" must then say "given a data file".
        if (e.name.size() > suffix.size() &&
            e.name.compare(e.name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            EXPECT_NE(e.description.find("given a data file"), std::string::npos) << e.name;
        }
    }
}

// version() returns a 1x1 sheet holding one text that names the version and the build time.
TEST(Version, OneTextWithTheBuildStampsInTheToolsForm) {
    const CellMatrix v = version();
    ASSERT_EQ(v.RowsInStructure(), 1u);
    ASSERT_EQ(v.ColumnsInStructure(), 1u);
    EXPECT_TRUE(v.widening());
    ASSERT_TRUE(v(0, 0).IsAString());
    // "Mmm dd yyyy hh:mm:ss", the day padded with a blank ("Oct  3 2022").
    const std::regex form("Velquor 2\\.00 is built on (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                          "( [1-9]|[12][0-9]|3[01]) [0-9]{4} ([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]");
    // regex_match must match the whole text, so any trailing or leading characters fail the check.
    EXPECT_TRUE(std::regex_match(v(0, 0).StringValue(), form)) << v(0, 0).StringValue();
    // The registry is keyed by Excel name. The registered help for version has a blank at each end
    // and a full stop, unlike its catalogue description.
    const auto& entries = xlw::ExcelFunctionRegistrationRegistry::Instance().entries();
    ASSERT_NE(entries.find("version"), entries.end());
    EXPECT_EQ(entries.at("version").help, " Displays the version number and build date/time of Velquor software. ");
    EXPECT_TRUE(entries.at("version").arguments.empty());
}

// function_list is exported under the "xl"-prefixed name in library "Velquor", takes no arguments,
// and its help has blanks at both ends and no full stop.
TEST(FunctionListRegistration, NoArgumentsAndItsHelpText) {
    const auto& entries = xlw::ExcelFunctionRegistrationRegistry::Instance().entries();
    const auto it = entries.find("function_list");
    ASSERT_NE(it, entries.end());
    EXPECT_EQ(it->second.export_name, "xlfunction_list");
    EXPECT_EQ(it->second.help, " Lists all functions in Velquor software ");
    EXPECT_EQ(it->second.library, "Velquor");
    EXPECT_TRUE(it->second.arguments.empty());
}

}  // namespace
