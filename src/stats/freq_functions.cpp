// The worksheet functions freq_2d, freq_2d_from_file, freq and freq_from_file.
#include "core/error.h"
#include "stats/stats_functions.h"

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/mixed_tables.h"
#include "addin/vector_converters.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "data/text_readers.h"
#include "stats/freq_report.h"

namespace velquor {

namespace {

// Requires a header plus at least one data row, exactly one column, and a text header; each
// failure throws its own message.
void check_one_column(const CellMatrix& x, const char* no_data, const char* one_column, const char* header) {
    if (x.RowsInStructure() <= 1) throw velquor::error(no_data);
    if (x.ColumnsInStructure() >= 2) throw velquor::error(one_column);
    if (!x(0, 0).IsText()) throw velquor::error(header);
}

// Only the top-left cell is used, and it must be text; an empty range throws the same message.
std::string first_cell_name(const CellMatrix& name, const char* message) {
    if (name.RowsInStructure() == 0 || name.ColumnsInStructure() == 0 || !name(0, 0).IsText())
        throw velquor::error(message);
    return cell_text(name(0, 0));
}

}  // namespace

CellMatrix freq_2d(const CellMatrix& x1, const CellMatrix& x2, const CellMatrix& format, const CellMatrix& output) {
    check_one_column(x1, "there is no input data for x1", "Input data for x1 must be in one column",
                     "Header for variable name x1 must be a string");
    check_one_column(x2, "there is no input data for x2", "Input data for x2 must be in one column",
                     "Header for variable name x2 must be a string");
    // range_to_mixed_table fills the names and the typed columns; only the first name of each is
    // used below.
    std::vector<std::string> names1, names2;
    mixedTable t1, t2;
    range_to_mixed_table(x1, names1, t1);
    range_to_mixed_table(x2, names2, t2);
    CellMatrix result;
    // The size check, the format and output parsing, and the counting all happen inside
    // build_two_way_table.
    build_two_way_table(names1[0], t1, names2[0], t2, format, output, result);
    return result;
}

CellMatrix freq_2d_from_file(const std::string& filename, const CellMatrix& x1Name, const CellMatrix& x2Name,
                             const CellMatrix& format, const CellMatrix& output, const CellMatrix& delimiter) {
    // The delimiter is parsed before the names, so a bad delimiter fails first.
    const char delim = parse_delimiter(delimiter);
    std::vector<std::string> names1{first_cell_name(x1Name, "Error: x1Name must be a string")};
    std::vector<std::string> names2{first_cell_name(x2Name, "Error: x2Name must be a string")};
    mixedTable t1, t2;
    // The file is read once for each variable, each time for a single named column.
    read_file_mixed_table(filename, delim, names1, t1);
    read_file_mixed_table(filename, delim, names2, t2);
    CellMatrix result;
    build_two_way_table(names1[0], t1, names2[0], t2, format, output, result);
    return result;
}

// Each VELQUOR_FUNCTION pairs a function with its help text and one description per argument, in
// argument order.
VELQUOR_FUNCTION(freq_2d, " Creates a frequency cross-table for two variables given a data table ",
                 range("x1", " One column input for the 1st variable with header in the first row. The variable "
                             "can be numerical or categorical "),
                 range("x2", " One column input for the 2nd variable with header in the first row. The variable "
                             "can be numerical or categorical "),
                 range("format", " Optional: format of output, TABLE or LIST. Default: TABLE "),
                 range("output", " Optional: control output for Freq, Percent, RowPct, ColPct. Y/N for yes/no. "
                                 "Default: YYYY for output all "))

VELQUOR_FUNCTION(freq_2d_from_file, " Creates a frequency cross-table for two variables given a data file ",
                 text("filename", " Input data file name, The first line of the file is the header line with "
                                  "variable names "),
                 range("x1Name", " 1st variable name. The variable can be numerical or categorical "),
                 range("x2Name", " 2nd variable name. The variable can be numerical or categorical "),
                 range("format", " Optional: format of output, TABLE or LIST. Default: TABLE "),
                 range("output", " Optional: control output for Freq, Percent, RowPct, ColPct. Y/N for yes/no. "
                                 "Default: YYYY for output all "),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the "
                                    "input is a string, its first character is used. Default: comma for "
                                    "comma-separated-value (.csv) file "))

CellMatrix freq(const CellMatrix& inputData, const CellMatrix& includeMissing) {
    // Each column of the range becomes text values under its header name, with missing[v] counting
    // the missing entries of column v.
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> values;
    std::vector<int> missing;
    range_to_text_columns(inputData, names, values, missing);
    // Only 0 and 1 pass; anything else throws.
    const int flag = read_include_missing(includeMissing);
    CellMatrix result;
    // Builds one frequency block per variable, stacked under a title row.
    build_freq_report(names, values, missing, flag, result);
    return result;
}

CellMatrix freq_from_file(const std::string& filename, const CellMatrix& varNames, const CellMatrix& delimiter,
                          const CellMatrix& includeMissing) {
    const char delim = parse_delimiter(delimiter);
    // Names may lie in one row or one column; an empty range or a two-dimensional one throws the
    // matching message.
    const std::vector<std::string> names = names_in_row_or_column(
        varNames, "Error: variable names (varNames) are missing", "Error: varNames must be in one row or one column");
    std::vector<std::vector<std::string>> values;
    std::vector<int> missing;
    // Fills values and missing in the same order as names, which build_freq_report relies on when
    // it pairs them by index.
    read_file_text_columns(filename, delim, names, values, missing);
    const int flag = read_include_missing(includeMissing);
    CellMatrix result;
    build_freq_report(names, values, missing, flag, result);
    return result;
}

// These entries document freq and freq_from_file for the worksheet.
VELQUOR_FUNCTION(freq, " Creates frequency tables given a data table ",
                 range("inputData", " Input data with headers in the first row. Each variable can be either "
                                    "numerical or categorical "),
                 range("includeMissing", " Optional: binary flag 0 or 1 to indicate if the missings are included "
                                         "(when it is 1) or excluded (when it is 0) in frequency table. Default: 0 "))

VELQUOR_FUNCTION(freq_from_file, " Creates frequency tables given a data file ",
                 text("filename", " Input data file name. The first line of the file is the header line with "
                                  "variable names "),
                 range("varNames", " Variable names in one row or one column. Each variable can be either "
                                   "numerical or categorical "),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the "
                                    "input is a string, its first character is used. Default: comma for "
                                    "comma-separated-value (.csv) file "),
                 range("includeMissing", " Optional: binary flag 0 or 1 to indicate if the missings are included "
                                         "(when it is 1) or excluded (when it is 0) in frequency table. Default: 0 "))

}  // namespace velquor
