/*
 * Turns ranges into vectors, named vectors, text lists and matrices. Most readers build a
 * cell_line, a view of one row or column of a range, and fill the output through its read, which
 * sends every cell through a converter, or read_numbers, which reads numbers in place and converts
 * the rest. The converter passed in decides whether reading is strict, lenient or direct. Named
 * readers add a text header at position 0, and the value-list readers walk all cells through
 * collect_texts.
 */
#include "vector_converters.h"

#include <algorithm>
#include <type_traits>

#include "cell_values.h"
#include "core/error.h"
#include "header_cells.h"
#include "core/matrix_utils.h"

namespace velquor {

namespace {

const char* const k_not_a_string = "non string cell asked to be a string";
const char* const k_header_not_string = "Header for variable name must be a string";
const char* const k_table_empty = "Input data table is empty";

// The cells of one line of a range: row `index` (across the columns) or column `index` (down
// the rows), from position `from` on.
struct cell_line {
    // A reference: a cell_line must not outlive the range it views.
    const CellMatrix& range;
    bool along_row;
    std::size_t index;

    // A line outside the range (or of a range without cells) holds no cells.
    std::size_t size() const {
        // An index past the range gives size 0, so the readers return empty outputs; a negative
        // int index from a caller converts to a huge size_t and lands here.
        if (along_row) return index < range.RowsInStructure() ? range.ColumnsInStructure() : 0;
        return index < range.ColumnsInStructure() ? range.RowsInStructure() : 0;
    }
    // Cells are copied out and numbers read in place, so the range makes no cells.
    CellValue operator[](std::size_t k) const { return along_row ? range.CellAt(index, k) : range.CellAt(k, index); }
    bool number(std::size_t k, double& x) const {
        return along_row ? range.NumberAt(index, k, x) : range.NumberAt(k, index, x);
    }

    template <typename T, typename Read>
    void read(std::vector<T>& out, std::size_t from, Read read_cell) const {
        std::size_t n = size();
        out.clear();
        // A `from` at or past the end reserves nothing and the loop never runs, leaving out empty.
        out.reserve(n > from ? n - from : 0);
        for (std::size_t k = from; k < n; ++k) out.push_back(read_cell((*this)[k]));
    }
    // Numbers as they are; read_other for the other cells.
    template <typename Read>
    void read_numbers(std::vector<double>& out, std::size_t from, Read read_other) const {
        std::size_t n = size();
        // resize, not clear: number cells are written straight into their slots, and read_other
        // fills the others.
        out.resize(n > from ? n - from : 0);
        for (std::size_t k = from; k < n; ++k)
            if (!number(k, out[k - from])) out[k - from] = read_other((*this)[k]);
    }
};

cell_line row_line(const CellMatrix& range, std::size_t i) { return {range, true, i}; }
cell_line column_line(const CellMatrix& range, std::size_t j) { return {range, false, j}; }

double direct(const CellValue& cell) { return cell.NumericValue(); }

std::string text_only(const CellValue& cell) { return cell_text(cell); }

// One row (a single cell too), else one column; null when neither.
bool one_row_or_column(const CellMatrix& range, bool& along_row) {
    // A 1 x 1 range counts as a row; one column of several rows is read down the column.
    along_row = range.RowsInStructure() == 1;
    return along_row || range.ColumnsInStructure() == 1;
}

void strict_line(const cell_line& line, std::vector<double>& values, const std::string& message) {
    // The first non-number cell throws the caller's message; number cells never reach the lambda.
    line.read_numbers(values, 0, [&](const CellValue&) -> double { throw velquor::error(message); });
}

// A named line: header at position 0, values after it.
template <typename T, typename Read>
void named_line(const cell_line& line, const char* header_failure, std::string& name, std::vector<T>& out,
                Read read_cell) {
    // A line with no cells has no header, so it fails with the header message.
    if (line.size() == 0) throw velquor::error(header_failure);
    name = text_header_name(line[0], header_failure);
    // For doubles, read_numbers reads number cells in place and passes only the others to
    // read_cell; any other element type sends every cell through read_cell. A header alone gives
    // an empty vector.
    if constexpr (std::is_same_v<T, double>) line.read_numbers(out, 1, read_cell);
    else line.read(out, 1, read_cell);
}

void masked_line(const cell_line& line, std::string& name, std::vector<double>& values, std::vector<bool>& present) {
    if (line.size() == 0) throw velquor::error(k_header_not_string);
    name = text_header_name(line[0], k_header_not_string);
    // Unlike named_line, a header with nothing after it throws the empty-table error. E.g. a
    // column "x", 1, "a" gives values {1, cell_to_double("a")} and present {true, false}.
    if (line.size() < 2) throw velquor::error(k_table_empty);
    present.assign(line.size() - 1, true);
    values.resize(line.size() - 1);
    for (std::size_t k = 1; k < line.size(); ++k)
        if (!line.number(k, values[k - 1])) {
            values[k - 1] = cell_to_double(line[k]);
            present[k - 1] = false;
        }
}

}  // namespace

void range_to_vector(const CellMatrix& range, std::vector<double>& values, const std::string& message) {
    bool along_row;
    // The shape failure has its own text; the caller's message is kept for non-number cells.
    if (!one_row_or_column(range, along_row)) throw velquor::error("Data must be in 1 row or 1 column");
    strict_line({range, along_row, 0}, values, message);
}

void range_to_vector_optional(const CellMatrix& range, std::vector<double>& values, const std::string& message) {
    bool along_row;
    if (!one_row_or_column(range, along_row)) throw velquor::error(message);
    // A single cell: a number gives a one-element vector, an empty cell returns with values
    // untouched, and anything else throws.
    if (range.RowsInStructure() == 1 && range.ColumnsInStructure() == 1) {
        const CellValue cell = range.CellAt(0, 0);
        if (cell.IsANumber()) values.assign(1, cell.NumericValue());
        else if (!cell.IsEmpty()) throw velquor::error(message);
        return;
    }
    strict_line({range, along_row, 0}, values, message);
}

std::vector<double> range_as_vector(const CellMatrix& range) {
    std::vector<double> values;
    // Columns are tested first, so a 1 x 1 range is read as a column, with the same result.
    if (range.ColumnsInStructure() == 1) column_line(range, 0).read_numbers(values, 0, direct);
    else if (range.RowsInStructure() == 1) row_line(range, 0).read_numbers(values, 0, direct);
    else throw velquor::error("A vector must be in one column or one row");
    return values;
}

void row_to_vector(const CellMatrix& range, std::vector<double>& values) {
    row_line(range, 0).read_numbers(values, 0, direct);
}

void column_to_vector(const CellMatrix& range, std::vector<double>& values) {
    column_j_to_vector(range, 0, values);
}

void column_j_to_vector(const CellMatrix& range, int j, std::vector<double>& values) {
    column_line(range, j).read_numbers(values, 0, direct);
}

void column_j_head_to_vector(const CellMatrix& range, int j, int n, std::vector<double>& values) {
    cell_line column = column_line(range, j);
    // A negative n reads nothing, and n is capped at the column length. E.g. n = 5 on a 3-row
    // column reads 3 cells, starting at row 0 with no header skipped.
    std::size_t count = std::min<std::size_t>(n > 0 ? n : 0, column.size());
    values.clear();
    values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        double x;
        // A non-number cell goes to NumericValue, the direct accessor, which throws for it.
        values.push_back(column.number(i, x) ? x : column[i].NumericValue());
    }
}

void range_to_string_vector(const CellMatrix& range, std::vector<std::string>& texts, const std::string& name) {
    bool along_row;
    if (!one_row_or_column(range, along_row)) throw velquor::error(name + " must be in 1 row or 1 column");
    cell_line{range, along_row, 0}.read(texts, 0, text_only);
}

void row_to_string_vector(const CellMatrix& range, int i, std::vector<std::string>& texts) {
    // An int index converts to size_t, so a negative one lies outside the range and gives an empty
    // list.
    row_line(range, i).read(texts, 0, text_only);
}

void column_to_string_vector(const CellMatrix& range, int j, std::vector<std::string>& texts) {
    column_line(range, j).read(texts, 0, text_only);
}

void row_i_to_text_vector(const CellMatrix& range, int i, std::vector<std::string>& texts) {
    // cell_to_string accepts any cell kind, so these two never reject a cell for its kind.
    row_line(range, i).read(texts, 0, cell_to_string);
}

void column_j_to_text_vector(const CellMatrix& range, int j, std::vector<std::string>& texts) {
    column_line(range, j).read(texts, 0, cell_to_string);
}

void range_to_named_vector(const CellMatrix& range, std::string& name, std::vector<double>& values) {
    // Column 0 read direct: a non-number value cell throws through NumericValue.
    named_line(column_line(range, 0), k_not_a_string, name, values, direct);
}

void column_to_named_vector(const CellMatrix& range, int c, std::string& name, std::vector<double>& values) {
    // Column c read leniently: cell_to_double turns non-number cells into values without failing.
    named_line(column_line(range, c), k_header_not_string, name, values, cell_to_double);
}

void range_to_named_vector_masked(const CellMatrix& range, std::string& name, std::vector<double>& values,
                                  std::vector<bool>& present) {
    std::size_t rows = range.RowsInStructure(), cols = range.ColumnsInStructure();
    // Fewer than 2 rows with several columns is a row; several columns with 2 or more rows is
    // refused; a single column, or a range with no columns, is read as column 0.
    if (rows < 2 && cols > 1) row_to_named_vector_masked(range, name, values, present);
    else if (cols > 1) throw velquor::error("Input data table must be in one column or one row");
    else column_to_named_vector_masked(range, name, values, present);
}

void column_to_named_vector_masked(const CellMatrix& range, std::string& name, std::vector<double>& values,
                                   std::vector<bool>& present) {
    masked_line(column_line(range, 0), name, values, present);
}

void row_to_named_vector_masked(const CellMatrix& range, std::string& name, std::vector<double>& values,
                                std::vector<bool>& present) {
    masked_line(row_line(range, 0), name, values, present);
}

void column_to_named_text_vector(const CellMatrix& range, std::string& name, std::vector<std::string>& texts) {
    // Each value cell after the header goes through data_text.
    named_line(column_line(range, 0), k_not_a_string, name, texts, data_text);
}

void column_c_to_named_text_vector(const CellMatrix& range, int c, std::string& name,
                                   std::vector<std::string>& texts) {
    named_line(column_line(range, c), k_header_not_string, name, texts, data_text);
}

namespace {
// All cells row by row; a cell that `take_number` keeps is done, any other becomes a data text,
// counted when empty.
template <typename TakeNumber>
void collect_texts(const CellMatrix& range, std::vector<std::string>& texts, int& empty_count,
                   TakeNumber take_number) {
    texts.clear();
    // Both outputs are reset before the walk, so a range with no cells gives no texts and a count
    // of 0.
    empty_count = 0;
    for (std::size_t i = 0; i < range.RowsInStructure(); ++i)
        for (std::size_t j = 0; j < range.ColumnsInStructure(); ++j) {
            // A cell the predicate accepts is neither converted nor counted.
            if (take_number(i, j)) continue;
            std::string text = data_text(range.CellAt(i, j));
            // A cell whose data text is empty is only counted, never stored.
            if (text.empty()) ++empty_count;
            else texts.push_back(std::move(text));
        }
}
}  // namespace

void range_to_value_lists(const CellMatrix& range, std::vector<std::string>& texts, std::vector<double>& numbers,
                          int& empty_count) {
    numbers.clear();
    collect_texts(range, texts, empty_count, [&](std::size_t i, std::size_t j) {
        double x;
        // A number cell is appended to numbers and skipped by the text walk; every other cell
        // falls through to data_text.
        if (!range.NumberAt(i, j, x)) return false;
        numbers.push_back(x);
        return true;
    });
}

void range_to_text_list(const CellMatrix& range, std::vector<std::string>& texts, int& empty_count) {
    // Rejecting every cell sends number cells through data_text too.
    collect_texts(range, texts, empty_count, [](std::size_t, std::size_t) { return false; });
}

row_matrix range_to_matrix(const CellMatrix& range) {
    std::size_t rows = range.RowsInStructure(), cols = range.ColumnsInStructure();
    // Every cell is read through number_at, with no header row or column skipped.
    row_matrix m = new_matrix(rows, cols);
    for (std::size_t i = 0; i < rows; ++i) {
        double* row = m[i].data();
        for (std::size_t j = 0; j < cols; ++j) row[j] = number_at(range, i, j);
    }
    return m;
}

void arg_to_matrix(const CellMatrix& range, row_matrix& matrix, const std::string& message) {
    std::size_t rows = range.RowsInStructure(), cols = range.ColumnsInStructure();
    // No cells leaves the matrix as it was, as a single empty cell does below.
    if (rows == 0 || cols == 0) return;
    if (rows == 1 && cols == 1) {
        const CellValue cell = range.CellAt(0, 0);
        // assign replaces the whole matrix with a 1 x 1 holding the number.
        if (cell.IsANumber()) matrix.assign(1, std::vector<double>(1, cell.NumericValue()));
        else if (!cell.IsEmpty()) throw velquor::error(message);
        return;
    }
    matrix = range_to_matrix(range);
}

}  // namespace velquor
