// Books of formulas that spill over what others read, in every order, evaluated in this process
// with the test add-in. Whatever the order, the written sheet is the book's evaluated row by row,
// left to right, with the refused formulas failing (#VALUE!, in the range of an array formula
// too): the same book with those formulas replaced by ones that fail so from the start is
// written the same, and has none refused. So no formula answers from a blank that a later
// formula fills, and every other answer is its function's on the written sheet.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>

#include "host/addin.h"
#include "host/arguments.h"
#include "host/sheet/evaluator.h"
#include "host/sheet/grid.h"
#include "host/sheet/references.h"
#include "tests/support/loaded_addin.h"

using namespace velquor::host;
using namespace velquor::host::sheet;

namespace {

loaded_addin* const g_loaded = loaded_addin::add(VELQUOR_TEST_ADDIN);
AddIn& addin() { return g_loaded->addin(); }

struct Evaluated {
    std::string sheet, messages;
    std::size_t peak_room, end_room;  // the cells the grid had room for, at most and at the end
    std::size_t allocated_room, cells_written;
};

Evaluated evaluate(const std::string& book) {
    Grid grid(parse_csv_rows(book));
    std::ostringstream messages;
    Evaluator evaluator(grid, "book.csv", addin(), messages);
    evaluator.run();
    return {grid.csv(), messages.str(), grid.peak_room(), grid.room(), grid.allocated_room(), grid.cells_written()};
}

constexpr int k_rows = 6, k_columns = 4;

std::string in_quotes(const std::string& text) { return "\"" + text + "\""; }

// A range of up to 2 by 3 cells, within and just beyond the book.
std::string random_range(std::mt19937& rng) {
    const std::size_t row = rng() % (k_rows + 1), column = rng() % (k_columns + 1);
    return cell_name(row, column) + ":" + cell_name(row + rng() % 2, column + rng() % 3);
}

// Empty cells, numbers, and formulas that spill (transposed ranges, identity matrices, a 2 by 2
// table), read one cell, or are array formulas over ranges of their own.
std::string random_book(std::mt19937& rng) {
    std::string book;
    for (std::size_t r = 0; r < k_rows; ++r) {
        for (std::size_t c = 0; c < k_columns; ++c) {
            if (c) book += ',';
            const unsigned roll = rng() % 10;
            if (roll < 5) continue;
            if (roll == 5) {
                book += std::to_string(1 + rng() % 9);
                continue;
            }
            switch (rng() % 5) {
                case 4: book += in_quotes("=test_table_widening()"); break;
                case 0: book += in_quotes("=matrix_t(" + random_range(rng) + ")"); break;
                case 1: book += in_quotes("=matrix_I(" + std::to_string(1 + rng() % 3) + ")"); break;
                case 2: book += in_quotes("=test_echo_text(" + cell_name(rng() % (k_rows + 1), rng() % k_columns) + ")"); break;
                default:
                    book += in_quotes("{=matrix_t(" + random_range(rng) + ")}@" + cell_name(r, c) + ":" +
                                   cell_name(r + rng() % 2, c + rng() % 2));
            }
        }
        book += '\n';
    }
    return book;
}

bool refusal(const std::string& line) {
    return line.find(", which the result of the later formula in ") != std::string::npos ||
           line.find(", where its own result from ") != std::string::npos;
}

// The cells of the refused formulas, from their lines ("velquor: cell A1: ...").
std::set<std::string> refused_cells(const std::string& messages) {
    std::set<std::string> cells;
    std::istringstream lines(messages);
    for (std::string line; std::getline(lines, line);)
        if (refusal(line)) {
            const std::size_t start = std::string("velquor: cell ").size();
            cells.insert(line.substr(start, line.find(':', start) - start));
        }
    return cells;
}

// The book with each refused formula replaced by one that fails with #VALUE! before reading
// anything (its ranges would hold too many cells), keeping an array formula's range.
std::string with_failing_formulas(const std::string& book, const std::set<std::string>& cells) {
    CsvRows rows = parse_csv_rows(book);
    std::string out;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (c) out += ',';
            const Cell& cell = rows[r][c];
            if (std::holds_alternative<std::monostate>(cell)) continue;
            if (auto* number = std::get_if<double>(&cell)) {
                out += std::to_string(static_cast<int>(*number));
                continue;
            }
            std::string text = std::get<std::string>(cell);
            if (cells.count(cell_name(r, c))) {
                const std::size_t range = text.find("}@");
                text = range == std::string::npos ? "=matrix_t(A:AH)" : "{=matrix_t(A:AH)" + text.substr(range);
            }
            out += in_quotes(text);
        }
        out += '\n';
    }
    return out;
}

}  // namespace

TEST(SheetRefusals, TheWrittenSheetIsTheBooksInOrderWithTheRefusedFormulasFailing) {
    std::mt19937 rng(20261216);
    int books_with_refusals = 0;
    for (int n = 0; n < 3000; ++n) {
        const std::string book = random_book(rng);
        const Evaluated first = evaluate(book);
        const std::set<std::string> refused = refused_cells(first.messages);
        if (refused.empty()) continue;
        ++books_with_refusals;
        const Evaluated failing = evaluate(with_failing_formulas(book, refused));
        ASSERT_EQ(first.sheet, failing.sheet) << book << first.messages;
        ASSERT_TRUE(refused_cells(failing.messages).empty()) << book << failing.messages;
    }
    // The books exercise the rule, not only its absence.
    EXPECT_GT(books_with_refusals, 300) << books_with_refusals;
}

// The sheet's bound counts what the sheet holds: a refused formula's result, taken back, no longer
// stretches it. In the first two books A1's own result covers a cell it read (B1, A2), and the
// later result fits the sheet as it stands (1025 x 2, 1102 x 1101); in the third, A1 is refused by
// B2's result, and A5's range of 1096 rows under A4's row across the sheet does stretch it past
// the bound, as in the book with A1 failing from the start.
TEST(SheetRefusals, TheBoundCountsWhatTheSheetHoldsNow) {
    struct Case {
        std::string book, spill;  // the message of a result refused for the bound, if any
    };
    const Case cases[] = {
        {"\"=matrix_t(B1:B16384)\",\n\"=matrix_t(B2:AMK2)\",1\n", ""},
        {"\"=matrix_t(A2:XFD2)\",\n,\n,\"=matrix_I(1100)\"\n", ""},
        {"\"=matrix_t(C2)\",,\n,\"=matrix_I(2)\",\n,,\n{=test_table_fixed()}@A4:XFD4,,\n{=test_table_fixed()}@A5:A1100,,\n",
         "velquor: cell A5: {=test_table_fixed()}@A5:A1100: the result (1096x1) would stretch the sheet to "
         "1100x16384, more than 16777216 cells\n"},
    };
    for (const Case& c : cases) {
        const Evaluated first = evaluate(c.book);
        EXPECT_EQ(refused_cells(first.messages), std::set<std::string>{"A1"}) << c.book << first.messages;
        const Evaluated failing = evaluate(with_failing_formulas(c.book, {"A1"}));
        EXPECT_TRUE(first.sheet == failing.sheet) << c.book << first.messages;
        EXPECT_EQ(first.sheet.find("#SPILL!") != std::string::npos, !c.spill.empty()) << c.book << first.messages;
        if (!c.spill.empty()) {
            EXPECT_NE(first.messages.find(c.spill), std::string::npos) << first.messages;
            EXPECT_NE(failing.messages.find(c.spill), std::string::npos) << failing.messages;
        }
    }
}

// A staircase of formulas each refused by its own result (it reads the cells under it), each
// result twice as wide and half as tall as the one before: a result taken back gives its cells
// back, so the grid never has room for much more than one result, as when each formula is
// evaluated alone in its place, and in the end for little more than the written sheet.
TEST(SheetRefusals, AResultTakenBackGivesItsCellsBack) {
    constexpr std::size_t k_steps = 8, k_cells = 16384;
    std::string staircase;
    std::size_t largest_alone = 0;
    for (std::size_t i = 0; i < k_steps; ++i) {
        const std::size_t column = k_steps - 1 - i, width = std::size_t(8) << i, last_row = k_cells / width;
        const std::string step = std::string(column, ',') + in_quotes("=data_fill(" + cell_name(i + 1, column) + ":" +
                                                                      cell_name(last_row, width - 1) + ",1)") + "\n";
        staircase += step;
        const Evaluated alone = evaluate(std::string(i, '\n') + step);
        ASSERT_EQ(refused_cells(alone.messages).size(), 1u) << step << alone.messages;
        largest_alone = std::max(largest_alone, alone.peak_room);
    }
    EXPECT_GE(largest_alone, k_cells);
    const Evaluated whole = evaluate(staircase);
    EXPECT_EQ(refused_cells(whole.messages).size(), k_steps) << whole.messages;
    EXPECT_LE(whole.peak_room, largest_alone * 3 / 2) << largest_alone;
    EXPECT_LE(whole.end_room, 4 * k_steps * k_steps);
}

// m formulas each refused by a later result (A(j) reads E(m+1+j), which the =matrix_t(K1:K2) in
// D(m+1+j) covers); each refusal changes A1:Am, so the =data_fill(A1:Am,0) in row m + 1 of the
// far column runs again, and its m-row result is taken back and placed again beside rows of 4
// cells, m times. Placing it again costs the cells it writes: the grid's room is taken once, not
// once per refusal with each row's width.
TEST(SheetRefusals, AResultPlacedAgainCostsTheCellsItWrites) {
    constexpr std::size_t m = 40;
    for (const std::size_t far_column : {std::size_t(1000), k_max_columns - 1}) {
        std::string book;
        for (std::size_t j = 1; j <= m; ++j) {
            book += in_quotes("=data_fill(" + cell_name(m + j, 4) + ":" + cell_name(m + j, 5) + ",1)");
            if (j <= 2) book += std::string(10, ',') + (j == 1 ? "1,3" : "2,4");
            book += '\n';
        }
        book += std::string(far_column, ',') + in_quotes("=data_fill(A1:A" + std::to_string(m) + ",0)") + "\n";
        for (std::size_t j = 1; j <= m; ++j) book += ",,," + in_quotes("=matrix_t(K1:K2)") + "\n";
        const Evaluated whole = evaluate(book);
        ASSERT_EQ(refused_cells(whole.messages).size(), m) << whole.messages;
        // Placed for the last time, it holds the refused formulas' #VALUE!.
        EXPECT_NE(whole.sheet.find(std::string(far_column, ',') + "#VALUE!\n"), std::string::npos);
        // The result was written m times over, and its rows were lengthened to the far column once.
        EXPECT_GE(whole.cells_written, m * (m - 1));
        EXPECT_GE(whole.peak_room, (m - 1) * far_column);
        EXPECT_LE(whole.allocated_room, whole.peak_room + 4 * whole.cells_written)
            << whole.allocated_room << " " << whole.peak_room << " " << whole.cells_written;
    }
}
