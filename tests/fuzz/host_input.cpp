// What a user types for the host: a book of cells (CSV) whose formulas are parsed with their
// references resolved against the book, and each cell's text and each line of the input as
// a command-line argument, handed over as Excel values.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arguments.h"
#include "core/text_codec.h"
#include "fuzz_check.h"
#include "opers.h"
#include "sheet/formula.h"
#include "sheet/grid.h"

using namespace velquor::host;
using namespace velquor::host::sheet;

namespace {

// The most cells one reference is read for here (the evaluator allows more; this keeps the
// fuzzer fast).
constexpr std::size_t k_max_read_cells = std::size_t(1) << 16;

// The argument as the add-in receives it, and back: the shape must survive.
void hand_over(const Argument& argument) {
    OperArguments opers({&argument});
    const XLOPER12& top = *opers.at(0);
    if (argument.kind == Argument::Kind::Missing) {
        FUZZ_CHECK(base_type(top) == xltypeMissing);
        return;
    }
    const Table back = table_from_oper(top);
    FUZZ_CHECK(back.rows == argument.table.rows + argument.blank_rows && back.columns == argument.table.columns);
}

void command_line_argument(std::string_view text) {
    // What is written of a text reads as the text itself did, and is written as it reads.
    const std::string bytes(text);
    const std::string written = velquor::text_codec::well_formed_utf8(bytes);
    FUZZ_CHECK(velquor::text_codec::utf8_to_utf16(written) == velquor::text_codec::utf8_to_utf16(bytes));
    FUZZ_CHECK(velquor::text_codec::utf16_to_utf8(velquor::text_codec::utf8_to_utf16(written)) == written);
    // "@name" reads a file; the book's own CSV reader covers its contents.
    if (!text.empty() && text[0] == '@') return;
    try {
        hand_over(parse_argument(text));
    } catch (const UsageError&) {
    }
}

void formula_cell(const Grid& grid, const std::string& text) {
    Formula formula;
    try {
        formula = parse_formula(text);
    } catch (const FormulaError&) {
        return;
    }
    FUZZ_CHECK(!formula.function.empty());
    for (const FormulaArgument& a : formula.arguments) {
        if (!a.is_reference) {
            hand_over(a.literal);
            continue;
        }
        const Area& area = a.reference.area;
        FUZZ_CHECK(area.first_row <= area.last_row && area.first_column <= area.last_column);
        FUZZ_CHECK(area.last_row < k_max_rows && area.last_column < k_max_columns);
        std::size_t r = 0, c = 0;
        grid.find_formula(area, r, c);
        // The range holds its used rows as cells, whatever its height (a whole column is a million).
        const std::size_t used = std::min(grid.used_rows(area.first_column, area.last_column), area.last_row + 1);
        if (used > area.first_row && (used - area.first_row) * area.columns() <= k_max_read_cells) {
            const Argument range = grid.range(area);
            FUZZ_CHECK(range.table.rows + range.blank_rows == area.rows() && range.table.columns == area.columns());
            FUZZ_CHECK(range.table.rows == used - area.first_row);
        }
        if (area.rows() * area.columns() > k_max_read_cells) continue;
        const Table cells = grid.read(area);
        FUZZ_CHECK(cells.rows == area.rows() && cells.columns == area.columns());
    }
    if (formula.array_range) FUZZ_CHECK(!formula.array_range->whole_columns);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const CsvRows book = parse_csv_rows(text);
        FUZZ_CHECK(!book.empty());
        const std::size_t widest = widest_row(book);
        const Grid grid{CsvRows(book)};
        FUZZ_CHECK(grid.rows() == book.size() && grid.columns() == widest);
        for (std::size_t r = 0; r < book.size(); ++r) {
            // Beyond its own end a row reads as free, empty cells.
            FUZZ_CHECK(grid.width(r) == book[r].size());
            FUZZ_CHECK(grid.state(r, book[r].size()) == Grid::State::Free);
            FUZZ_CHECK(std::holds_alternative<std::monostate>(grid.at(r, book[r].size())));
            for (const Cell& cell : book[r]) {
                if (is_formula(cell)) formula_cell(grid, std::get<std::string>(cell));
                else if (auto* s = std::get_if<std::string>(&cell)) command_line_argument(*s);
            }
        }
        if (book.size() * widest <= k_max_read_cells) {
            // The written sheet reads back as the book, every row padded to the widest, its texts
            // in UTF-8.
            const Table table = parse_csv(text);
            Table well_formed = table;
            for (Cell& cell : well_formed.cells)
                if (auto* s = std::get_if<std::string>(&cell)) *s = velquor::text_codec::well_formed_utf8(*s);
            FUZZ_CHECK(parse_csv(grid.csv()) == well_formed);
            // As an @file range, kept as text, it reaches the add-in as the table would.
            const Argument file = Argument::range(std::make_shared<const CsvRange>(std::string(text)));
            const Argument array = Argument::array(table);
            OperArguments from_file({&file}), from_table({&array});
            FUZZ_CHECK(table_from_oper(*from_file.at(0)) == table_from_oper(*from_table.at(0)));
        }
    } catch (const UsageError&) {
    }
    // Every line alone, as one argument on the command line.
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos) stop = text.size();
        const std::string_view line = text.substr(start, stop - start);
        command_line_argument(line);
        // And as a formula typed into an empty sheet.
        if (is_formula(Cell(std::string(line)))) formula_cell(Grid(CsvRows()), std::string(line));
        start = stop + 1;
    }
    return 0;
}
