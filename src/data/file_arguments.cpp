/*
 * Checks the worksheet arguments of the _from_file functions and hands the resulting names to the
 * file readers. Each loader runs the x-names check first, then the y-name and weight-name checks
 * where it takes them, in that fixed order, so the first failing argument decides the error
 * message; only after all of them is a reader called. Names are trimmed for the x, y and weight
 * loaders and the numeric x loaders, but passed as entered for the categorical and text loaders. A
 * left-out weight becomes the name "weight" plus a no-weight flag that the reader receives.
 */
#include "data/file_arguments.h"

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "data/numeric_readers.h"
#include "data/text_readers.h"
#include "data/xyw_readers.h"

#include <utility>

namespace velquor {

namespace {

// The messages of the x-names checks: the model front ends name them "independent".
struct x_messages {
    // Text thrown when the names argument is empty.
    const char* missing;
    // Text thrown when the names span more than one row and more than one column.
    const char* shape;
};
// Messages for the loaders that also take a dependent variable or a weight.
constexpr x_messages independent{"Error: independent variable names (x_names) are missing",
                                 "Error: independent variable names must be in one row or one column"};
// Messages for the loaders that take only x names.
constexpr x_messages plain{"Error: variable names (x_names) are missing",
                           "Error: variable names must be in one row or one column"};

std::vector<std::string> x_names_of(const CellMatrix& range, const x_messages& messages) {
    return names_in_row_or_column(range, messages.missing, messages.shape);
}

// A range is one cell only when both structure dimensions are 1.
bool is_one_cell(const CellMatrix& range) { return range.RowsInStructure() == 1 && range.ColumnsInStructure() == 1; }

std::string y_name_of(const CellMatrix& range) {
    // The checks run empty, then shape, then cell type, so an empty argument is reported as
    // missing rather than as badly shaped.
    if (is_empty_argument(range)) throw velquor::error("Error: dependent variable name (y_name) is missing");
    if (!is_one_cell(range)) throw velquor::error("Error: only one dependent variable name (y_name) is allowed");
    if (!range(0, 0).IsText()) throw velquor::error("Error: dependent variable name (y_name) is not a string");
    return cell_text(range(0, 0));
}

// The weight name, or "weight" with no_weight set when the argument is left out.
std::string w_name_of(const CellMatrix& range, bool& no_weight) {
    no_weight = is_empty_argument(range);
    // The placeholder "weight" comes back unchecked; callers learn through no_weight that no
    // weight was named.
    if (no_weight) return "weight";
    if (!is_one_cell(range)) throw velquor::error("Error: only one weight variable name (w_name) is allowed");
    if (!range(0, 0).IsText()) throw velquor::error("Error: weight variable name (w_name) is not a string");
    return cell_text(range(0, 0));
}

void trim_all(std::vector<std::string>& names) {
    for (std::string& name : names) trim_string(name, 0);
}

// The checks of the x, y and weight front ends, in their order, names trimmed.
void xyw_names(const CellMatrix& x_range, const CellMatrix& y_range, const CellMatrix& w_range, xyw_table& t) {
    t.x_names = x_names_of(x_range, independent);
    t.y_name = y_name_of(y_range);
    bool no_weight;
    t.w_name = w_name_of(w_range, no_weight);
    // has_weight is the inverse of no_weight; the reader later receives !has_weight as its
    // no-weight argument.
    t.has_weight = !no_weight;
    // Trimming follows all the checks; trimming the placeholder "weight" leaves it unchanged.
    trim_all(t.x_names);
    trim_string(t.y_name, 0);
    trim_string(t.w_name, 0);
}

// The name checks, then the reader of every record (read_file_xyw) or of the complete ones.
using xyw_file_reader = void (*)(const std::string&, char, const std::vector<std::string>&, const std::string&,
                                 const std::string&, bool, row_matrix&, std::vector<double>&, std::vector<double>&);
// read is read_file_xyw or read_file_xyw_complete; either one fills t.x, t.y and t.w in place.
xyw_table load_xyw_by_names(const std::string& path, char delimiter, const CellMatrix& x_range,
                            const CellMatrix& y_range, const CellMatrix& w_range, xyw_file_reader read) {
    xyw_table t;
    xyw_names(x_range, y_range, w_range, t);
    read(path, delimiter, t.x_names, t.y_name, t.w_name, !t.has_weight, t.x, t.y, t.w);
    return t;
}

std::vector<std::string> trimmed_x_names(const CellMatrix& range) {
    std::vector<std::string> names = x_names_of(range, plain);
    trim_all(names);
    return names;
}

}  // namespace

std::vector<std::string> names_in_row_or_column(const CellMatrix& names, const char* missing_message,
                                                const char* shape_message) {
    if (is_empty_argument(names)) throw velquor::error(missing_message);
    std::vector<std::string> texts;
    // The column test comes first, so a single cell is read as a one-element column.
    if (names.ColumnsInStructure() == 1)
        column_to_string_vector(names, 0, texts);
    else if (names.RowsInStructure() == 1)
        row_to_string_vector(names, 0, texts);
    else
        throw velquor::error(shape_message);
    return texts;
}

char parse_delimiter(const CellMatrix& delimiter) {
    std::string text = ",";
    arg_to_string(delimiter, text, "delimiter must be a char");
    if (text.empty()) throw velquor::error("delimiter must be a char");
    // The tab and space escapes are mapped to plain letters so that the first-character test below
    // turns "\\tab" into '\t' and "\\Space" into ' '.
    if (text == "\\t" || text == "\\T" || text == "\\tab" || text == "\\Tab" || text == "\\TAB") text = "t";
    if (text == "\\s" || text == "\\S" || text == "\\space" || text == "\\Space" || text == "\\SPACE") text = "s";
    // Any text starting with a lower-case s or t reads as blank or tab, not only "s" and "t":
    // "semicolon" gives ' ', while "S" gives 'S' itself. Otherwise the first character is the
    // delimiter, so ";;" gives ';'.
    if (text[0] == 's') return ' ';
    if (text[0] == 't') return '\t';
    return text[0];
}

xyw_table load_xyw_from_file(const std::string& path, char delimiter, const CellMatrix& x_names_range,
                             const CellMatrix& y_name_range, const CellMatrix& w_name_range) {
    return load_xyw_by_names(path, delimiter, x_names_range, y_name_range, w_name_range, read_file_xyw);
}

masked_xyw_table load_xyw_masked_from_file(const std::string& path, char delimiter, const CellMatrix& x_names_range,
                                           const CellMatrix& y_name_range, const CellMatrix& w_name_range) {
    masked_xyw_table t;
    xyw_names(x_names_range, y_name_range, w_name_range, t);
    // The names are checked before the masked reader runs; its six arrays are then moved, not
    // copied, into the table.
    masked_xyw d = read_file_xyw_masked(path, delimiter, t.x_names, t.y_name, t.w_name, !t.has_weight);
    t.x = std::move(d.x);
    t.x_mask = std::move(d.x_mask);
    t.y = std::move(d.y);
    t.y_mask = std::move(d.y_mask);
    t.w = std::move(d.w);
    t.w_mask = std::move(d.w_mask);
    return t;
}

xyw_table load_xyw_complete_from_file(const std::string& path, char delimiter, const CellMatrix& x_names_range,
                                      const CellMatrix& y_name_range, const CellMatrix& w_name_range) {
    return load_xyw_by_names(path, delimiter, x_names_range, y_name_range, w_name_range, read_file_xyw_complete);
}

xyw_table load_xw_from_file(const std::string& path, char delimiter, const CellMatrix& x_names_range,
                            const CellMatrix& w_name_range) {
    xyw_table t;
    // These are the same x and weight checks as xyw_names without the y step, so y_name and y keep
    // their defaults.
    t.x_names = x_names_of(x_names_range, independent);
    bool no_weight;
    t.w_name = w_name_of(w_name_range, no_weight);
    t.has_weight = !no_weight;
    trim_all(t.x_names);
    trim_string(t.w_name, 0);
    // no_weight goes straight through in place of !has_weight.
    read_file_xw(path, delimiter, t.x_names, t.w_name, no_weight, t.x, t.w);
    return t;
}

void load_x_from_file(const std::string& path, char delimiter, const CellMatrix& x_names_range,
                      std::vector<std::string>& x_names, row_matrix& x) {
    // The x-only loaders use the plain messages, which do not call the names independent.
    x_names = trimmed_x_names(x_names_range);
    read_file_x(path, delimiter, x_names, x);
}

void load_x_flagged_from_file(const std::string& path, char delimiter, const CellMatrix& x_names_range,
                              std::vector<std::string>& x_names, row_matrix& x, std::vector<bool>& flags) {
    x_names = trimmed_x_names(x_names_range);
    read_file_x_flagged(path, delimiter, x_names, x, flags);
}

void load_x_masked_from_file(const std::string& path, char delimiter, const CellMatrix& x_names_range,
                             std::vector<std::string>& x_names, row_matrix& x, bool_matrix& mask) {
    x_names = trimmed_x_names(x_names_range);
    read_file_x_masked(path, delimiter, x_names, x, mask);
}

void load_x_columns_from_file(const std::string& path, char delimiter, const CellMatrix& x_names_range,
                              std::vector<std::string>& x_names, std::vector<std::vector<double>>& columns,
                              std::vector<int>& missing) {
    x_names = trimmed_x_names(x_names_range);
    read_file_x_columns(path, delimiter, x_names, columns, missing);
}

void load_xcat_y_from_file(const std::string& path, char delimiter, const CellMatrix& x_names_range,
                           const CellMatrix& y_name_range, std::vector<std::string>& x_names, string_matrix& x,
                           std::string& y_name, std::vector<double>& y) {
    // Unlike the loaders above, these names are not trimmed, so header matching uses them exactly
    // as entered.
    x_names = x_names_of(x_names_range, independent);
    y_name = y_name_of(y_name_range);
    read_file_xcat_y(path, delimiter, x_names, y_name, x, y);
}

void load_x_text_from_file(const std::string& path, char delimiter, const CellMatrix& x_names_range,
                           std::vector<std::string>& x_names, string_matrix& rows) {
    x_names = x_names_of(x_names_range, independent);
    // 2147483647, the largest 32-bit int, is the row limit, so every data line is taken.
    read_file_text_rows(path, delimiter, x_names, rows, 2147483647);
}

}  // namespace velquor
