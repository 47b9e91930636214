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
};

Evaluated evaluate(const std::string& book) {
    Grid grid(parse_csv_rows(book));
    std::ostringstream messages;
    Evaluator evaluator(grid, "book.csv", addin(), messages);
    evaluator.run();
    return {grid.csv(), messages.str()};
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
    return line.find(", where the later formula in ") != std::string::npos ||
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
