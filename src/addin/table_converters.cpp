/*
 * Builds variable tables from worksheet ranges. Each public reader reads the names from the header
 * line, checks that an observation follows, then fills a row_matrix through read_body. The masked
 * variants differ only in the callback that read_body calls for a non-number cell, which clears a
 * per-cell present flag or a per-observation complete flag. range_to_table_any_orientation picks
 * the orientation by testing which header line is all text. detect_header and is_numeric_column
 * inspect a range without building a table.
 */
#include "table_converters.h"

#include <cmath>

#include "cell_values.h"
#include "core/error.h"
#include "header_cells.h"
#include "core/matrix_utils.h"

namespace velquor {

namespace {

const char* const k_headers_not_strings = "Headers for variable names must be strings";
const char* const k_table_empty = "Input data table is empty";

// Names first, then the size test, so that a header failure is reported before an empty table.
void read_names(const CellMatrix& range, bool transposed, bool text_only, std::vector<std::string>& names) {
    header_line_names(range, transposed, text_only, names);
    // Transposed needs two columns, otherwise two rows (the header line plus one observation);
    // e.g. a 1 x 5 range read by rows throws the empty-table error.
    if ((transposed ? range.ColumnsInStructure() : range.RowsInStructure()) < 2) throw velquor::error(k_table_empty);
}

// The body, one row per observation; mark(observation, variable) is called for every cell that
// does not hold a number.
template <typename Mark>
void read_body(const CellMatrix& range, bool transposed, row_matrix& values, Mark mark) {
    std::size_t rows = range.RowsInStructure(), cols = range.ColumnsInStructure();
    if (!transposed) {
        // Not transposed, row 0 is the header, so observation i-1 comes from range row i, and the
        // matrix has rows-1 rows of cols values.
        values = new_matrix(rows - 1, cols);
        for (std::size_t i = 1; i < rows; ++i) {
            double* row = values[i - 1].data();
            for (std::size_t j = 0; j < cols; ++j) {
                // NumberAt fills row[j] for a number cell; any other cell gets cell_to_double's
                // value and is reported to mark, so every entry is written.
                if (range.NumberAt(i, j, row[j])) continue;
                row[j] = cell_to_double(range.CellAt(i, j));
                mark(i - 1, j);
            }
        }
    } else {
        // Transposed, column 0 holds the names and column k becomes observation k-1 with one value
        // per range row; e.g. a 3 x 4 range gives 3 observations of 3 variables.
        values = new_matrix(cols - 1, rows);
        for (std::size_t i = 0; i < rows; ++i)
            for (std::size_t k = 1; k < cols; ++k) {
                if (range.NumberAt(i, k, values[k - 1][i])) continue;
                values[k - 1][i] = cell_to_double(range.CellAt(i, k));
                mark(k - 1, i);
            }
    }
}

void read_row_masked(const CellMatrix& range, bool transposed, std::vector<std::string>& names, row_matrix& values,
                     std::vector<bool>& complete) {
    read_names(range, transposed, true, names);
    std::size_t observations = (transposed ? range.ColumnsInStructure() : range.RowsInStructure()) - 1;
    // All true until read_body marks an observation with any non-number cell as incomplete.
    complete.assign(observations, true);
    read_body(range, transposed, values, [&](std::size_t obs, std::size_t) { complete[obs] = false; });
}

// Every cell of row 0 (or of column 0) is a text; true when there is no such cell.
bool all_text(const CellMatrix& range, bool row) {
    std::size_t n = row ? range.ColumnsInStructure() : range.RowsInStructure();
    std::size_t lines = row ? range.RowsInStructure() : range.ColumnsInStructure();
    // With no line to test the answer is true, so an empty range takes the row-wise reader.
    if (lines == 0) return true;
    for (std::size_t k = 0; k < n; ++k)
        if (!(row ? range.CellAt(0, k) : range.CellAt(k, 0)).IsText()) return false;
    return true;
}

}  // namespace

void range_to_table(const CellMatrix& range, std::vector<std::string>& names, row_matrix& values) {
    // The false flag accepts any header kind, unlike the masked readers; the empty callback leaves
    // non-number cells with their cell_to_double value.
    read_names(range, false, false, names);
    read_body(range, false, values, [](std::size_t, std::size_t) {});
}

void range_to_table_with_mask(const CellMatrix& range, std::vector<std::string>& names, row_matrix& values,
                              bool_matrix& present) {
    read_names(range, false, true, names);
    // Same shape as values; read_names has already ensured at least 2 rows, so rows - 1 cannot
    // wrap.
    present = bool_matrix(range.RowsInStructure() - 1, std::vector<bool>(range.ColumnsInStructure(), true));
    read_body(range, false, values, [&](std::size_t obs, std::size_t var) { present[obs][var] = false; });
}

void range_to_table_row_mask(const CellMatrix& range, std::vector<std::string>& names, row_matrix& values,
                             std::vector<bool>& complete) {
    read_row_masked(range, false, names, values, complete);
}

void range_to_table_transposed_row_mask(const CellMatrix& range, std::vector<std::string>& names,
                                        row_matrix& values, std::vector<bool>& complete) {
    read_row_masked(range, true, names, values, complete);
}

void range_to_table_any_orientation(const CellMatrix& range, std::vector<std::string>& names, row_matrix& values,
                                    std::vector<bool>& complete) {
    // Row 0 is tested first, so a range whose first row and first column are both all text is read
    // with variables in columns.
    if (all_text(range, true)) range_to_table_row_mask(range, names, values, complete);
    else if (all_text(range, false)) range_to_table_transposed_row_mask(range, names, values, complete);
    else throw velquor::error(k_headers_not_strings);
}

void range_header_names(const CellMatrix& range, std::vector<std::string>& names) {
    if (range.RowsInStructure() < 1) throw velquor::error(k_table_empty);
    names.clear();
    for (std::size_t j = 0; j < range.ColumnsInStructure(); ++j) names.push_back(any_header_name(range.CellAt(0, j)));
}

int detect_header(const CellMatrix& range) {
    if (range.RowsInStructure() < 1) throw velquor::error(k_table_empty);
    std::size_t cols = range.ColumnsInStructure(), texts = 0, numbers = 0;
    for (std::size_t j = 0; j < cols; ++j) {
        const CellValue cell = range.CellAt(0, j);
        if (cell.IsText()) ++texts;
        else if (cell.IsANumber()) ++numbers;
    }
    // The all-numbers test comes first, so a range with no columns gives 0. Empty cells count as
    // neither text nor number: "x", 3 and a blank give 1 text and 1 number of 3 columns, so 2.
    if (numbers == cols) return 0;
    return texts == cols ? 1 : 2;
}

bool is_numeric_column(const CellMatrix& range, int c) {
    // A column outside the range has no cells to fail, like the other line readers.
    if (c < 0 || static_cast<std::size_t>(c) >= range.ColumnsInStructure()) return true;
    // Row 0 is the header and is skipped, so a range of only a header row passes.
    for (std::size_t i = 1; i < range.RowsInStructure(); ++i) {
        // A finite number's text always reads back as a number; skip writing it.
        double x;
        if (range.NumberAt(i, c, x) && std::isfinite(x)) continue;
        // Infinite or NaN numbers and every non-number cell are judged by their text.
        if (!is_number_string(cell_to_string(range.CellAt(i, c)))) return false;
    }
    return true;
}

}  // namespace velquor
