/*
 * Converts a worksheet range into table forms that are not purely numeric: a mixed table split
 * into a numeric and a text block, a text matrix, matrices with row and column labels, and
 * per-column vectors that keep only usable cells. Row 0 holds text headers except in the labelled
 * matrices, whose labels may be any cell. The helpers in header_cells and cell_values do the
 * per-cell reading, and names_and_rows guards each function that needs at least one observation
 * row.
 */
#include "mixed_tables.h"

#include "cell_values.h"
#include "core/error.h"
#include "header_cells.h"
#include "core/matrix_utils.h"

namespace velquor {

namespace {

const char* const k_table_empty = "Input data table is empty";

void text_header_names(const CellMatrix& range, std::vector<std::string>& names) {
    header_line_names(range, false, true, names);
}

// Header names, then at least one observation row.
void names_and_rows(const CellMatrix& range, std::vector<std::string>& names) {
    text_header_names(range, names);
    // This check comes after the headers, so a bad header is reported before an empty body; a
    // range with only a header row throws here.
    if (range.RowsInStructure() < 2) throw velquor::error(k_table_empty);
}

// Each column split into what `keep` takes from its body cells, counting the cells it refuses.
// Read row by row, as the range lies in memory; each column still gets its cells in row order.
template <typename T, typename Keep>
void split_columns(const CellMatrix& range, std::vector<std::vector<T>>& columns, std::vector<int>& refused,
                   Keep keep) {
    std::size_t rows = range.RowsInStructure(), cols = range.ColumnsInStructure();
    columns.assign(cols, {});
    refused.assign(cols, 0);
    // rows - 1 cannot underflow because callers have already required two rows; it is the most
    // cells a column can keep.
    for (std::size_t j = 0; j < cols; ++j) columns[j].reserve(rows - 1);
    // Row 0 is skipped. A refused cell is counted instead of stored, so columns[j].size() +
    // refused[j] always equals rows - 1.
    for (std::size_t i = 1; i < rows; ++i)
        for (std::size_t j = 0; j < cols; ++j)
            if (!keep(range, i, j, columns[j])) ++refused[j];
}

}  // namespace

void range_to_mixed_table(const CellMatrix& range, std::vector<std::string>& names, mixedTable& table) {
    std::size_t rows = range.RowsInStructure(), cols = range.ColumnsInStructure();
    // Must run before rows - 1 is used, because it throws on fewer than two rows.
    names_and_rows(range, names);
    table.row_count = static_cast<int>(rows - 1);
    table.column_kinds.assign(cols, ' ');
    table.column_positions.assign(cols, 0);
    int numeric = 0, text = 0;
    for (std::size_t j = 0; j < cols; ++j) {
        // Only row 1 decides a column's kind: a column with 3.5 in row 1 and "abc" in row 2 is
        // 'N', and its later cells are read leniently.
        const CellValue first = range.CellAt(1, j);
        if (first.IsANumber()) {
            table.column_kinds[j] = 'N';
            // Positions count within each kind. For kinds N, C, N the positions are 0, 0, 1, so
            // the numeric block gets 2 columns and the text block 1.
            table.column_positions[j] = numeric++;
        } else if (first.IsText()) {
            table.column_kinds[j] = 'C';
            table.column_positions[j] = text++;
        } else {
            throw velquor::error("input data is bad");
        }
    }
    // A block is allocated only when some column has that kind; the other block is left untouched.
    if (numeric > 0) table.numeric_block = new_matrix(rows - 1, numeric);
    if (text > 0) table.text_block = new_string_matrix(rows - 1, text);
    for (std::size_t i = 1; i < rows; ++i)
        for (std::size_t j = 0; j < cols; ++j) {
            int position = table.column_positions[j];
            if (table.column_kinds[j] == 'N') table.numeric_block[i - 1][position] = lenient_number_at(range, i, j);
            else table.text_block[i - 1][position] = data_text(range.CellAt(i, j));
        }
}

void range_to_text_table(const CellMatrix& range, std::vector<std::string>& names, string_matrix& texts) {
    std::size_t rows = range.RowsInStructure(), cols = range.ColumnsInStructure();
    text_header_names(range, names);
    // A header-only range gives a 0 x cols matrix instead of underflowing rows - 1.
    texts = new_string_matrix(rows > 1 ? rows - 1 : 0, cols);
    for (std::size_t i = 1; i < rows; ++i)
        for (std::size_t j = 0; j < cols; ++j) texts[i - 1][j] = data_text(range.CellAt(i, j));
}

void range_to_labelled_matrix(const CellMatrix& range, std::vector<std::string>& row_labels,
                              std::vector<std::string>& column_labels, row_matrix& values) {
    std::size_t rows = range.RowsInStructure(), cols = range.ColumnsInStructure();
    // Cell (0, 0) is never read, and the labels may come from any kind of cell.
    if (rows < 2 || cols < 2)
        throw velquor::error("Input table must have the first row as column labels and the first column as row labels");
    row_labels.clear();
    column_labels.clear();
    for (std::size_t i = 1; i < rows; ++i) row_labels.push_back(any_header_name(range.CellAt(i, 0)));
    for (std::size_t j = 1; j < cols; ++j) column_labels.push_back(any_header_name(range.CellAt(0, j)));
    values = new_matrix(rows - 1, cols - 1);
    for (std::size_t i = 1; i < rows; ++i)
        for (std::size_t j = 1; j < cols; ++j) values[i - 1][j - 1] = lenient_number_at(range, i, j);
}

void range_to_row_labelled_matrix(const CellMatrix& range, std::vector<std::string>& row_labels, row_matrix& values) {
    std::size_t rows = range.RowsInStructure(), cols = range.ColumnsInStructure();
    row_labels.clear();
    // There is no header row, so every row is a labelled observation. A range with no columns
    // gives no labels and a rows x 0 matrix.
    values = new_matrix(rows, cols > 0 ? cols - 1 : 0);
    for (std::size_t i = 0; i < rows && cols > 0; ++i) {
        row_labels.push_back(any_header_name(range.CellAt(i, 0)));
        // Values are shifted one column left to drop the label column.
        for (std::size_t j = 1; j < cols; ++j) values[i][j - 1] = number_at(range, i, j);
    }
}

void range_to_numeric_columns(const CellMatrix& range, std::vector<std::string>& names,
                              std::vector<std::vector<double>>& columns, std::vector<int>& missing_counts) {
    names_and_rows(range, names);
    split_columns(range, columns, missing_counts,
                  [](const CellMatrix& r, std::size_t i, std::size_t j, std::vector<double>& column) {
                      double x;
                      // A cell that is not a number is refused and counted in missing_counts.
                      if (!r.NumberAt(i, j, x)) return false;
                      column.push_back(x);
                      return true;
                  });
}

void range_to_text_columns(const CellMatrix& range, std::vector<std::string>& names,
                           std::vector<std::vector<std::string>>& columns, std::vector<int>& empty_counts) {
    names_and_rows(range, names);
    split_columns(range, columns, empty_counts,
                  [](const CellMatrix& r, std::size_t i, std::size_t j, std::vector<std::string>& column) {
        std::string text = data_text(r.CellAt(i, j));
        // A text that is empty after trimming is counted in empty_counts rather than kept.
        if (text.empty()) return false;
        column.push_back(std::move(text));
        return true;
    });
}

}  // namespace velquor
