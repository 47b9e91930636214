// Books evaluated by `velquor sheet` with the test add-in; every expected sheet is worked out
// from what the test functions return: test_table_widening and test_table_fixed give
// {1,"b";TRUE,#DIV/0!} (the first widens, the second does not), test_mixed_kinds names each
// cell's kind above a row of its three numbers, test_echo_text gives its argument as a text.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "tests/support/program_run.h"

using program_test::Folder;
using program_test::Outcome;
using program_test::read_file;
using program_test::write_file;

namespace {

using Words = std::vector<std::string>;

// velquor sheet with the words after "sheet", run in the folder with the test add-in.
Outcome sheet(const Folder& folder, const Words& words) {
    Words command{VELQUOR_PROGRAM, "sheet"};
    command.insert(command.end(), words.begin(), words.end());
    return program_test::run_program(command, {folder.path(), {{"VELQUOR_ADDIN", VELQUOR_TEST_ADDIN}}});
}

// Writes book.csv into the folder and evaluates it.
Outcome evaluate(const Folder& folder, const std::string& book, const Words& options = {}) {
    write_file(folder / "book.csv", book);
    Words words{"book.csv"};
    words.insert(words.end(), options.begin(), options.end());
    return sheet(folder, words);
}

#ifndef _WIN32
const std::string k_sheet =
    std::string("VELQUOR_ADDIN='") + VELQUOR_TEST_ADDIN + "' '" + VELQUOR_PROGRAM + "' sheet ";
#endif

// The test add-in in the folder, with 100 MB of address space where that can be set.
program_test::Options within_100_megabytes(const Folder& folder) {
    program_test::Options options{folder.path(), {{"VELQUOR_ADDIN", VELQUOR_TEST_ADDIN}}};
    options.address_space_megabytes = 100;
    return options;
}

bool mentions(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(Sheet, SpillsAndSpillsBlockedByValuesOrEarlierSpills) {
    Folder folder;
    // B1 spills B1:C2; A2's result would cover B2, already spilled; C3's would cover D4.
    Outcome r = evaluate(folder,
                         ",=test_table_fixed(),,\n"
                         "=test_table_widening(),,,\n"
                         ",,=test_table_widening(),\n"
                         ",,,x\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              ",1,\"b\",\n"
              "#SPILL!,TRUE,#DIV/0!,\n"
              ",,#SPILL!,\n"
              ",,,\"x\"\n");
    EXPECT_TRUE(mentions(r.err, "cell A2:") && mentions(r.err, "would cover B2")) << r.err;
    EXPECT_TRUE(mentions(r.err, "cell C3:") && mentions(r.err, "would cover D4")) << r.err;
}

TEST(Sheet, FormulasReadCellsSpilledByEarlierFormulasAndTheSheetGrows) {
    Folder folder;
    Outcome r = evaluate(folder,
                         "=test_table_widening(),,\"=test_mixed_kinds(A1:B2,1,2,3)\"\n"
                         ",,\n"
                         "=test_echo_text(B1),=test_echo_text(D2),\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "1,\"b\",\"number\",\"wide text\",\"\"\n"
              "TRUE,#DIV/0!,\"boolean\",\"error\",\"\"\n"
              "\"b\",\"error\",1,2,3\n");
    EXPECT_EQ(r.err.find("velquor: cell"), std::string::npos) << r.err;
}

// test_range_census gives a range's rows, columns and counts of number, wide text, text,
// boolean, error and empty cells.
const std::string k_census_head = "\"rows\",\"columns\",\"number\",\"wide text\",\"text\",\"boolean\",\"error\",\"empty\"";

TEST(Sheet, WholeColumnsReachAFunctionAtFullHeightWithErrorsAndBooleansAsTheyAre) {
    Folder folder;
    // As Excel hands them, whatever rows the book uses: A:B is 1,048,576 rows of two columns, its
    // cells below the used rows blank; "true" reads as a boolean in any case. The kinds of A:A's
    // cells and a row of numbers would be one row more than a sheet holds.
    Outcome r = evaluate(folder,
                         "1,x,=test_range_census(A:B)\n"
                         "true,,\n"
                         ",#N/A,=test_range_census($A:$A),,,,,,,,\"=test_mixed_kinds($A:$A,0,0,0)\"\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "1,\"x\"," + k_census_head + ",\n"
              "TRUE,,1048576,2,1,1,0,1,1,2097148,\n"
              ",#N/A," + k_census_head + ",\"The result has 1048577 rows and 3 columns, more than Excel's sheet holds "
              "(1048576 rows, 16384 columns)\"\n"
              ",,1048576,1,1,0,0,1,0,1048574,\n");
}

// A text argument given a whole column reads its top-left cell: a file name opens that file, an
// empty column is the empty name (before, both gave #VALUE!: Excel was asked to coerce the range).
TEST(Sheet, ATextArgumentGivenAWholeColumnReadsItsFirstCell) {
    Folder folder;
    write_file(folder / "data.csv", "a,b\n1,2\n3,4\n");
    Outcome r = evaluate(folder, "data.csv,=data_info(A:A),,=data_info(G:G)\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "\"data.csv\",\"Filename\",\"data.csv\",\"Error: cannot open file \"\n"
              ",\"Number of records\",2,\n"
              ",\"Number of variables\",2,\n"
              ",\"\",\"\",\n"
              ",\"Variable\",\"Variable name\",\n"
              ",1,\"a\",\n"
              ",2,\"b\",\n");
}

TEST(Sheet, CellValuesAndLiteralArgumentsKeepTheirKinds) {
    Folder folder;
    // Quoted fields are texts even when they read as numbers; left-out "B" arguments are 0.
    Outcome r = evaluate(folder,
                         "\"=test_mixed_kinds(A3:D3,,2.5,)\",,,\n"
                         ",,,\n"
                         "#DIV/0!,FALSE,\"7\",\n"
                         "=test_echo_text(B3),=test_echo_text(#N/A),\"=test_echo_text(\"\"say \"\"\"\"hi\"\"\"\"\"\")\","
                         "\"=test_mixed_kinds({1,\"\"a\"\"},TRUE,\"\"4\"\",#N/A)\"\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "\"error\",\"boolean\",\"wide text\",\"empty\"\n"
              "0,2.5,0,\"\"\n"
              "#DIV/0!,FALSE,\"7\",\n"
              "\"FALSE\",\"command failed, inputText Conversion to String\",\"say \"\"hi\"\"\",#VALUE!\n");
    EXPECT_TRUE(mentions(r.err, "cell D4:")) << r.err;  // #N/A is not a number: not called
}

TEST(Sheet, AnotherCsvFileBesideTheBookIsASheet) {
    Folder folder;
    std::filesystem::create_directory(folder / "work");
    write_file(folder / "work" / "other data.csv", "5,\"t\"\nFALSE,\n");
    write_file(folder / "work" / "b.csv", "\"=test_mixed_kinds('other data.csv'!A1:B2,1,2,3)\",,,"
                                          "=test_echo_text(b.csv!A4),\"=test_range_census('other data.csv'!A:B)\"\n"
                                          ",,,,\n,,,,\nbook's own\n");
    // Run from the folder above: sheets are found beside the book, not in the working folder.
    Outcome r = sheet(folder, {"work/b.csv"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "\"number\",\"wide text\",\"\",\"book's own\"," + k_census_head + "\n"
              "\"boolean\",\"empty\",\"\",,1048576,2,1,1,0,1,0,2097149\n"
              "1,2,3,,,,,,,,,\n"
              "\"book's own\",,,,,,,,,,,\n");
}

// Excel opens no sheet larger than its grid: such a CSV beside the book is refused in the cell
// that reads it (as an @file range is refused), such a book before anything is evaluated.
TEST(Sheet, ASheetLargerThanExcelsGridIsRefused) {
    Folder folder;
    std::string tall;
    for (int r = 0; r <= 1048576; ++r) tall += "1\n";
    write_file(folder / "tall.csv", tall);
    write_file(folder / "wide.csv", std::string(16384, ',') + "\n");
    Outcome r = evaluate(folder, "=test_echo_text('tall.csv'!A1),=test_echo_text('wide.csv'!A1),=test_echo_text(7)\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "#REF!,#REF!,\"7\"\n");
    EXPECT_TRUE(mentions(r.err, "cell A1:") && mentions(r.err, "tall.csv spans 1048577x1 cells, more than Excel's sheet "
                                                                "of 1048576 rows by 16384 columns"))
        << r.err;
    EXPECT_TRUE(mentions(r.err, "cell B1:") && mentions(r.err, "wide.csv spans 1x16385 cells")) << r.err;

    Outcome book = sheet(folder, {"tall.csv"});
    EXPECT_EQ(book.status, 2);
    EXPECT_EQ(book.out, "");
    EXPECT_TRUE(mentions(book.err, "tall.csv spans 1048577x1 cells, more than Excel's sheet")) << book.err;
}

// What a formula hands the next is what Excel stores: an infinity or NaN is #NUM!, a subnormal
// number 0, no value at all #NUM!. univariate counts the three #NUM! cells missing (before: none
// missing, six values, its sums #NUM!).
TEST(Sheet, ResultsAreStoredAsExcelStoresThem) {
    Folder folder;
    Outcome r = evaluate(folder,
                         "\"v\",=test_no_value(),\"=test_mixed_kinds(B1,0,0,0)\"\n"
                         "=test_special_numbers()\n\n\n\n\n\n"
                         "\"{=univariate(A1:A7)}@A8:D9\"\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "\"v\",#NUM!,\"error\",\"\",\"\"\n"
              "#NUM!,,0,0,0\n"
              "#NUM!,,,,\n#NUM!,,,,\n0,,,,\n0,,,,\n2.2250738585072014e-308,,,,\n"
              "\"Variable\",\"Nmiss\",\"Freq\",\"Sum\",\n"
              "\"v\",3,3,2.2250738585072014e-308,\n");
    EXPECT_TRUE(mentions(r.err, "cell B1: test_no_value returned no value (#NUM!)")) << r.err;
}

TEST(Sheet, MissingSheetFileGivesRefWithAClearMessage) {
    Folder folder;
    Outcome r = evaluate(folder, "=test_echo_text('absent.csv'!A1),=test_table_fixed()\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "#REF!,1,\"b\"\n,TRUE,#DIV/0!\n");
    EXPECT_TRUE(mentions(r.err, "cell A1:") && mentions(r.err, "cannot read") && mentions(r.err, "absent.csv"))
        << r.err;
}

TEST(Sheet, ArrayFormulasCutOrPadTheirResultToTheirRange) {
    Folder folder;
    // A failure's message is one value, and Excel shows a single value in every cell of the range.
    Outcome r = evaluate(folder,
                         "{=test_table_fixed()}@A1:C3,,,,{=test_table_widening()}@E1:G3,,\n"
                         ",,,,,,\n"
                         ",,,,,,\n"
                         "{=test_table_widening()}@A4,{=test_table_fixed()}@B4:C4,,{=test_table_fixed()}@D4:E4,x,,"
                         "{=test_table_fixed()}@F5:F5\n"
                         "{=test_throw_message()}@A5:B6,,,,,,\"{=test_echo_text(\"\"a\"\")}@G5:G6\"\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "1,\"b\",#N/A,,1,\"b\",\"\"\n"
              "TRUE,#DIV/0!,#N/A,,TRUE,#DIV/0!,\"\"\n"
              "#N/A,#N/A,#N/A,,\"\",\"\",\"\"\n"
              "1,1,\"b\",#SPILL!,\"x\",,#VALUE!\n"
              "\"thrown as a standard string\",\"thrown as a standard string\",,,,,\"a\"\n"
              "\"thrown as a standard string\",\"thrown as a standard string\",,,,,\"\"\n");
    EXPECT_TRUE(mentions(r.err, "cell D4:") && mentions(r.err, "would cover E4")) << r.err;
    EXPECT_TRUE(mentions(r.err, "cell G4:") && mentions(r.err, "own cell G4")) << r.err;
}

TEST(Sheet, MalformedFormulasGiveValueAndNameTheirCell) {
    const char* formulas[] = {
        "\"=test_echo_text(\"\"abc)\"",                  // a text not closed
        "=test_echo_text(abc)",                          // a bare word
        "\"=test_echo_text(\"\"a\"\"b)\"",               // text after the closing quote
        "=test_echo_text(test_echo_text(1))",            // a call inside a call
        "=test_echo_text",                               // no parentheses
        "=",                                             // no function
        "\"=test_mixed_kinds({1,2,A1)\"",                // an array constant not closed
        "{=test_table_fixed()}",                         // an array formula without its range
        "{=test_table_fixed()}@B2:XFE3",                 // beyond the last column
        "=test_echo_text(B2)",                           // a formula not evaluated yet
        "=test_echo_text(A2)",                           // itself
        "\"=test_echo_text(1,2)\"",                      // too many arguments
    };
    for (const char* formula : formulas) {
        Folder folder;
        Outcome r = evaluate(folder, "x,y\n" + std::string(formula) + ",=test_echo_text(1)\n");
        EXPECT_EQ(r.status, 0) << formula;
        EXPECT_EQ(r.out, "\"x\",\"y\"\n#VALUE!,\"1\"\n") << formula;
        EXPECT_TRUE(mentions(r.err, "velquor: cell A2: ")) << formula << "\n" << r.err;
    }
}

// Formulas run row by row, left to right: one that read a cell which a later formula's result
// then covers would answer from a blank (before, A1 of the first book gave "Input matrix is
// empty" where Excel shows 0). It gives #VALUE! and names the later formula and the cell, saying
// what that formula's result covered when it was evaluated: true whatever that formula gives in
// the end (in the last book, evaluated again, it answers in one cell); a formula that read the refused one's
// result is evaluated again, one that read nothing that changed keeps what it gave, and a formula
// after the filling one reads the value.
TEST(Sheet, NoFormulaAnswersFromACellThatALaterResultFills) {
    const std::string later = " covered when it was evaluated (formulas are evaluated row by row, left to right)\n";
    // A chain: each formula's transposed pair spills over the first cell its predecessor read.
    auto chain = [](int n) {
        std::string book;
        for (int k = 1; k <= n; ++k)
            book += "\"=matrix_t(B" + std::to_string(k + 1) + ":B" + std::to_string(k + 2) + ")\",\n";
        return book + ",5\n,6\n";
    };
    // Every formula but the last is refused by the next, which is refused in turn: the written
    // sheet leaves the cell each message names empty, and no message says it is filled.
    auto chain_messages = [&](int n) {
        std::string lines;
        for (int k = 1; k < n; ++k)
            lines += "velquor: cell A" + std::to_string(k) + ": =matrix_t(B" + std::to_string(k + 1) + ":B" +
                     std::to_string(k + 2) + "): reads B" + std::to_string(k + 1) +
                     ", which the result of the later formula in A" + std::to_string(k + 1) + later;
        return lines;
    };
    struct Case {
        std::string book, sheet, messages;
    };
    std::string sheet_of_50;
    for (int k = 1; k < 50; ++k) sheet_of_50 += "#VALUE!,\n";
    const Case cases[] = {
        {"\"=matrix_t(C2)\",,\n"
         ",\"=matrix_I(2)\",\n",
         "#VALUE!,,\n"
         ",1,0\n"
         ",0,1\n",
         "velquor: cell A1: =matrix_t(C2): reads C2, which the result of the later formula in B2" + later},
        {"\"=matrix_t(C3)\",=test_echo_text(A1),=test_echo_text(1)\n"
         ",,\n"
         ",\"=matrix_I(2)\",\n"
         "\"=matrix_t(C3)\",,\n",
         "#VALUE!,\"command failed, inputText Conversion to String\",\"1\"\n"
         ",,\n"
         ",1,0\n"
         "0,0,1\n",
         "velquor: cell A1: =matrix_t(C3): reads C3, which the result of the later formula in B3" + later},
        // A result that covers a cell its own formula read.
        {"\"=test_mixed_kinds(B2:B3,1,2,3)\",,\n",
         "#VALUE!,,\n",
         "velquor: cell A1: =test_mixed_kinds(B2:B3,1,2,3): reads B2, where its own result from A1 would go, which "
         "it cannot read\n"},
        {chain(3), "#VALUE!,\n#VALUE!,\n5,6\n,5\n,6\n", chain_messages(3)},
        {chain(50), sheet_of_50 + "5,6\n,5\n,6\n", chain_messages(50)},
        // B2, evaluated again once A1 is refused, answers in one cell (matrix_I's message for
        // #VALUE!): C2 stays empty, and the message says what B2's result covered then.
        {"\"=data_fill(C2,2)\",,\n"
         ",\"=matrix_I(A1)\",\n",
         "#VALUE!,,\n"
         ",\"Input dim must be a positive integer\",\n",
         "velquor: cell A1: =data_fill(C2,2): reads C2, which the result of the later formula in B2" + later},
        // Both read A3, which the second one's result covers: each is refused, naming A3.
        {"\"=matrix_t(A3)\"\n\"=matrix_t(A3:B3)\"\n",
         "#VALUE!\n#VALUE!\n",
         "velquor: cell A1: =matrix_t(A3): reads A3, which the result of the later formula in A2" + later +
             "velquor: cell A2: =matrix_t(A3:B3): reads A3, where its own result from A2 would go, which it cannot "
             "read\n"},
    };
    for (const Case& c : cases) {
        Folder folder;
        Outcome r = evaluate(folder, c.book);
        EXPECT_EQ(r.status, 0) << c.book;
        EXPECT_EQ(r.out, c.sheet) << c.book;
        EXPECT_EQ(r.err, c.messages) << c.book;
    }
}

// A2 copies a label and the model's handle into A2:A3; A1, before it, read A3 as blank and would
// have scored no model. The model is built once: its formula read nothing that changed. A formula
// that reads the cell of the formula that builds a model, before it, is refused too.
TEST(Sheet, AModelHandleReadBeforeTheFormulaThatBuildsItIsNotReadAsBlank) {
    struct Case {
        std::string book, sheet, messages;
    };
    const Case cases[] = {
        {"\"=model_score(A3,'new.csv'!A1:A2)\",model,\"{=linear_reg('train.csv'!A1:A5,'train.csv'!B1:B5)}@C1:C1\"\n"
         "\"=matrix_t(B1:C1)\",,\n"
         ",\"=model_score(A3,'new.csv'!A1:A2)\",\n",
         "#VALUE!,\"model\",\"linearRegModel->1\"\n"
         "\"model\",,\n"
         "\"linearRegModel->1\",\"Y Predicted\",\n"
         ",21,\n",
         "velquor: cell A1: =model_score(A3,'new.csv'!A1:A2): reads A3, which the result of the later formula in "
         "A2 covered when it was evaluated (formulas are evaluated row by row, left to right)\n"},
        {"\"=model_score(A2,'new.csv'!A1:A2)\"\n"
         "\"{=linear_reg('train.csv'!A1:A5,'train.csv'!B1:B5)}@A2:A2\"\n"
         "\"=model_score(A2,'new.csv'!A1:A2)\"\n",
         "#VALUE!\n"
         "\"linearRegModel->1\"\n"
         "\"Y Predicted\"\n"
         "21\n",
         "velquor: cell A1: =model_score(A2,'new.csv'!A1:A2): A2 holds a formula not evaluated yet (formulas are "
         "evaluated row by row, left to right)\n"},
    };
    for (const Case& c : cases) {
        Folder folder;
        write_file(folder / "train.csv", "x,y\n1,3\n2,5\n3,7\n4,9\n");  // y = 2x + 1
        write_file(folder / "new.csv", "x\n10\n");
        write_file(folder / "book.csv", c.book);
        Outcome r = program_test::run_program(
            {VELQUOR_PROGRAM, "sheet", "book.csv"},
            {folder.path(), {{"VELQUOR_ADDIN", VELQUOR_TEST_ADDIN}, {"VELQUOR_FIRST_HANDLE", "1"}}});
        EXPECT_EQ(r.status, 0) << c.book;
        EXPECT_EQ(r.out, c.sheet) << c.book;
        EXPECT_EQ(r.err, c.messages) << c.book;
    }
}

// A book saved in another code page: its bytes that are not UTF-8 are written as U+FFFD, as the
// formulas that read them see them (matrix_t hands its text back untouched; before, the cell was
// written back as its raw byte), and so are the formula texts the messages quote.
TEST(Sheet, OutputAndMessagesAreUtf8WhateverTheBookHolds) {
    Folder folder;
    Outcome r = evaluate(folder, "caf\xE9,=matrix_t(A1),\"=no_such_function(\"\"\xE9t\xE9\"\")\"\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "\"caf\xEF\xBF\xBD\",\"caf\xEF\xBF\xBD\",#NAME?\n");
    EXPECT_EQ(r.err,
              "velquor: cell C1: =no_such_function(\"\xEF\xBF\xBDt\xEF\xBF\xBD\"): no function named no_such_function "
              "is registered\n");
}

TEST(Sheet, UnknownFunctionGivesName) {
    Folder folder;
    Outcome r = evaluate(folder, "=no_such_function(1),=TEST_ECHO_TEXT(2),=no_such_function('absent.csv'!A1)\n");
    EXPECT_EQ(r.out, "#NAME?,\"2\",#NAME?\n");
    EXPECT_TRUE(mentions(r.err, "cell A1:") && mentions(r.err, "no_such_function")) << r.err;
    EXPECT_FALSE(mentions(r.err, "cannot read")) << r.err;
}

TEST(Sheet, AnArrayFormulasErrorFillsItsRange) {
    Folder folder;
    // Excel shows the error in every cell of the range; a range already filled keeps its cells.
    Outcome r = evaluate(folder,
                         "{=no_such_function()}@A1:B2,,{=test_echo_text('absent.csv'!A1)}@C1:D1,\n"
                         ",,{=no_such_function()}@C2:D2,x\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "#NAME?,#NAME?,#REF!,#REF!\n"
              "#NAME?,#NAME?,#NAME?,\"x\"\n");
}

TEST(Sheet, OutputFileAndBookFilesAreNeverWritten) {
    Folder folder;
    const std::string book = "=test_table_fixed(),,\"=test_echo_text('data.csv'!A1)\"\n";
    write_file(folder / "data.csv", "abc\n");
    Outcome written = evaluate(folder, book, {"--out", "result.csv"});
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(read_file(folder / "result.csv"), "1,\"b\",\"abc\"\nTRUE,#DIV/0!,\n");
    // An existing output file is replaced (through a rename, which Windows refuses by default).
    write_file(folder / "result.csv", "earlier\n");
    EXPECT_EQ(evaluate(folder, book, {"--out", "result.csv"}).status, 0);
    EXPECT_EQ(read_file(folder / "result.csv"), "1,\"b\",\"abc\"\nTRUE,#DIV/0!,\n");

    EXPECT_EQ(sheet(folder, {"book.csv", "--out", "./book.csv"}).status, 2);
    EXPECT_EQ(sheet(folder, {"book.csv", "--out", "data.csv"}).status, 2);
    EXPECT_EQ(read_file(folder / "book.csv"), book);
    EXPECT_EQ(read_file(folder / "data.csv"), "abc\n");

    EXPECT_EQ(sheet(folder, {"absent.csv"}).status, 2);
    EXPECT_EQ(sheet(folder, {}).status, 2);
    EXPECT_EQ(sheet(folder, {"book.csv", "--bad"}).status, 2);
}

TEST(Sheet, HugeRangesFailTheirOwnCellOnly) {
    Folder folder;
    // A1 hands over the whole sheet; B1 asks the add-in to fill the whole sheet; A2 spreads row 1
    // over every column, so A3's column of a million rows would stretch the written sheet to
    // 17 billion cells; D3 still runs.
    Outcome r = evaluate(folder,
                         "=test_echo_text(B2:XFD1048576),{=test_table_widening()}@B1:XFD1048576,,\n"
                         "{=test_table_fixed()}@A2:XFD2,,,\n"
                         "{=test_table_fixed()}@A3:A1048576,,,=test_echo_text(7)\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::string expected = "#VALUE!,#VALUE!" + std::string(16382, ',') + "\n1,\"b\"";
    for (int c = 2; c < 16384; ++c) expected += ",#N/A";
    expected += "\n#SPILL!,,,\"7\"" + std::string(16380, ',') + "\n";
    EXPECT_TRUE(r.out == expected) << r.out.substr(0, 200);
    EXPECT_TRUE(mentions(r.err, "cell A1:") && mentions(r.err, "B2:XFD1048576 holds 17178804225 cells")) << r.err;
    EXPECT_TRUE(mentions(r.err, "cell B1:") && mentions(r.err, "the array range B1:XFD1048576 holds")) << r.err;
    EXPECT_TRUE(mentions(r.err, "cell A3:") && mentions(r.err, "would stretch the sheet to 1048576x16384")) << r.err;
}

// Tables of whole columns wider than eight columns answer, as in Excel (before: #VALUE!, "the
// ranges of one formula hold at most 8388608 cells together"): a look-up into 13 whole columns
// of a sheet beside the book and the set of nine. The rows looked up, worked out from cars.csv:
// the header's key "k" finds the header, P9 nothing.
TEST(Sheet, WholeColumnTablesWiderThanEightColumnsAnswer) {
    Folder folder;
    write_file(folder / "cars.csv",
               "\"k\",\"c2\",\"c3\",\"c4\",\"c5\",\"c6\",\"c7\",\"c8\",\"c9\",\"c10\",\"c11\",\"c12\",\"c13\"\n"
               "\"P1\",3,2,5,2,8,8,8,7,4,2,8,1\n"
               "\"P3\",1,7,4,7,1,9,4,8,8,9,4,6\n");
    Outcome r = evaluate(folder,
                         "\"k\",1,2,3,4,5,6,7,8,\"=set(A:I)\",\"=data_lookup(A1:A3,'cars.csv'!A:M,{3,4})\"\n"
                         "\"P3\",9,,,,,,,,,\n"
                         "\"P9\",,,,,,,,,,\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // set lists texts before numbers, then the empty text it always ends with.
    EXPECT_EQ(r.out,
              "\"k\",1,2,3,4,5,6,7,8,\"Set Elements:\",\"c3\",\"c4\"\n"
              "\"P3\",9,,,,,,,,\"P3\",7,4\n"
              "\"P9\",,,,,,,,,\"P9\",\"\",\"\"\n"
              ",,,,,,,,,\"k\",,\n"
              ",,,,,,,,,1,,\n,,,,,,,,,2,,\n,,,,,,,,,3,,\n,,,,,,,,,4,,\n,,,,,,,,,5,,\n,,,,,,,,,6,,\n"
              ",,,,,,,,,7,,\n,,,,,,,,,8,,\n,,,,,,,,,9,,\n,,,,,,,,,\"\",,\n");
}

// One formula's ranges reach 33 whole columns together, and no more; an array range the sheet
// has no room for is refused before the function widens a result to it. Within 100 MB: A1
// stops at its argument that is not a number, before any cell is made Excel's value.
TEST(Sheet, OneFormulasRangesReach33WholeColumnsTogether) {
    Folder folder;
    write_file(folder / "w.csv", "1,2\n3,4\n");
    write_file(folder / "book.csv",
               "\"=test_mixed_kinds(1,'w.csv'!A:AG,0,0)\"\n"
               "\"=test_mixed_kinds(1,'w.csv'!A1,'w.csv'!A:AG,0)\",=test_echo_text(7)\n"
               "{=test_table_widening()}@A3:AF1048576\n");
    Outcome r = program_test::run_program({VELQUOR_PROGRAM, "sheet", "book.csv"}, within_100_megabytes(folder));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "#VALUE!,\n#VALUE!,\"7\"\n#SPILL!,\n");
    EXPECT_EQ(r.err,
              "velquor: cell A1: test_mixed_kinds: argument 2 is not a number; the function is not called\n"
              "velquor: cell A2: =test_mixed_kinds(1,'w.csv'!A1,'w.csv'!A:AG,0): 'w.csv'!A1:AG1048576 holds 34603008 "
              "cells; the ranges of one formula hold at most 34603008 cells together\n"
              "velquor: cell A3: {=test_table_widening()}@A3:AF1048576: the result (1048574x32) would stretch the "
              "sheet to 1048576x32, more than 16777216 cells\n");
}

TEST(Sheet, AFolderOrAPipeIsNoSheet) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFOs (mkfifo)";
#else
    Folder folder;
    std::filesystem::create_directory(folder / "dir.csv");
    ASSERT_EQ(mkfifo((folder / "pipe.csv").c_str(), 0600), 0);
    // Reading the pipe would wait for a writer forever: the timeout turns that into a failure.
    write_file(folder / "book.csv", "=test_echo_text('dir.csv'!A1),=test_echo_text('pipe.csv'!A1),=test_echo_text(1)\n");
    Outcome r = program_test::run(std::string("VELQUOR_ADDIN='") + VELQUOR_TEST_ADDIN + "' timeout 60 '" +
                                      VELQUOR_PROGRAM + "' sheet book.csv",
                                  folder);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "#REF!,#REF!,\"1\"\n");
    EXPECT_TRUE(mentions(r.err, "cell A1:") && mentions(r.err, "dir.csv: not a regular file")) << r.err;
    EXPECT_TRUE(mentions(r.err, "cell B1:") && mentions(r.err, "pipe.csv: not a regular file")) << r.err;
#endif
}

TEST(Sheet, OutputNeverReplacesASheetThatFailedToRead) {
    Folder folder;
    const std::string damaged = "1,\"not closed\n";
    write_file(folder / "data.csv", damaged);
    Outcome r = evaluate(folder, "=test_echo_text('data.csv'!A1)\n", {"--out", "data.csv"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(mentions(r.err, "cell A1:") && mentions(r.err, "a quoted field is not closed")) << r.err;
    EXPECT_EQ(read_file(folder / "data.csv"), damaged);
}

TEST(Sheet, OutputFileGetsTheUsualModeOrKeepsItsOwn) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows files have no POSIX mode bits or umask";
#else
    Folder folder;
    write_file(folder / "book.csv", "=test_echo_text(1)\n");
    const std::string line = "umask 027 && " + k_sheet + "book.csv --out ";
    ASSERT_EQ(program_test::run(line + "new.csv", folder).status, 0);
    struct stat made;
    ASSERT_EQ(stat((folder / "new.csv").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0640u);

    write_file(folder / "old.csv", "earlier\n");
    ASSERT_EQ(chmod((folder / "old.csv").c_str(), 0604), 0);
    ASSERT_EQ(program_test::run(line + "old.csv", folder).status, 0);
    struct stat kept;
    ASSERT_EQ(stat((folder / "old.csv").c_str(), &kept), 0);
    EXPECT_EQ(kept.st_mode & 0777, 0604u);
    EXPECT_EQ(read_file(folder / "old.csv"), "\"1\"\n");
#endif
}

TEST(Sheet, OutputToAPipeIsWrittenThroughIt) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFOs (mkfifo)";
#else
    Folder folder;
    write_file(folder / "book.csv", "=test_echo_text(1)\n");
    ASSERT_EQ(mkfifo((folder / "pipe.csv").c_str(), 0600), 0);
    Outcome r = program_test::run("{ timeout 60 cat pipe.csv > got.csv & P=$!; " + k_sheet +
                                      "book.csv --out pipe.csv; S=$?; wait $P; exit $S; }",
                                  folder);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(folder / "got.csv"), "\"1\"\n");
    struct stat still;
    ASSERT_EQ(stat((folder / "pipe.csv").c_str(), &still), 0);
    EXPECT_TRUE(S_ISFIFO(still.st_mode));
#endif
}

// About 100 KB of jagged book: a first row of 4096 fields over 4000 rows of one field. Padded to
// its widest row that is 16.4 million cells, more than 100 MB as a grid of cells; kept at their
// own lengths the rows cost what they hold. The formulas read a cell far along the long row, a
// cell beyond a short row's end and two columns of every row.
TEST(Sheet, AJaggedBookIsEvaluatedWithinItsMemory) {
    Folder folder;
    std::string book = "7,=test_echo_text(FAN1),\"=test_mixed_kinds(A1:B4001,1,2,3)\",,,,=test_echo_text(B3)" +
                       std::string(4096 - 7, ',') + "far\n";
    auto text_of_row = [](int row) { return "\"one short row of the jagged book, " + std::to_string(row) + "\""; };
    for (int row = 2; row <= 4001; ++row) book += text_of_row(row) + "\n";
    ASSERT_GT(book.size(), 100000u);
    write_file(folder / "book.csv", book);
    Outcome r = program_test::run_program({VELQUOR_PROGRAM, "sheet", "book.csv"}, within_100_megabytes(folder));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // C1 spills the kinds of A1:B4001 over C1:E4002; G1 reads B3, empty; every row is written
    // 4096 fields wide, the sheet one row longer for the spill.
    std::string expected = "7,\"far\",\"number\",\"wide text\",\"\",,\"\"" + std::string(4096 - 7, ',') + "\"far\"\n";
    for (int row = 2; row <= 4001; ++row)
        expected += text_of_row(row) + ",,\"wide text\",\"empty\",\"\"" + std::string(4096 - 5, ',') + "\n";
    expected += ",,1,2,3" + std::string(4096 - 5, ',') + "\n";
    EXPECT_TRUE(r.out == expected) << r.out.substr(0, 300);
}

// 33001 rows by a widest row of 33001 fields in 99 KB: a billion cells written whole or handed
// over as one range. Refused, with the sizes, before anything of that size is made.
TEST(Sheet, AJaggedBookOrRangeTooLargeWhenPaddedIsRefusedWithinItsMemory) {
    Folder folder;
    std::string huge;
    for (int r = 0; r < 33000; ++r) huge += "1\n";
    huge += std::string(33000, ',') + "\n";
    write_file(folder / "huge.csv", huge);
    const struct {
        Words command;
        std::string message;
    } cases[] = {
        {{VELQUOR_PROGRAM, "sheet", "huge.csv"},
         "velquor: huge.csv would be written as 33001x33001 cells (its rows by its widest row), more than "
         "16777216 cells\n"},
        {{VELQUOR_PROGRAM, "call", "test_mixed_kinds", "@huge.csv", "1", "2", "3"},
         "velquor: huge.csv spans 33001x33001 cells (its rows by its widest row) for 66001 fields; a range read "
         "from a file holds at most twice its fields or 4194304 cells, whichever is more\n"},
    };
    for (const auto& c : cases) {
        Outcome r = program_test::run_program(c.command, within_100_megabytes(folder));
        EXPECT_EQ(r.status, 2) << c.command[1] << "\n" << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message) << c.command[1];  // a refused file: no usage text after it
    }
}
