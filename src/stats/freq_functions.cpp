// The worksheet functions freq and freq_from_file.
#include "stats/stats_functions.h"

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/mixed_tables.h"
#include "addin/vector_converters.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "data/text_readers.h"
#include "stats/freq_report.h"
#include "stats/name_arguments.h"

namespace velquor {

CellMatrix freq(const CellMatrix& inputData, const CellMatrix& includeMissing) {
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> values;
    std::vector<int> missing;
    range_to_text_columns(inputData, names, values, missing);
    const int flag = read_include_missing(includeMissing);
    CellMatrix result;
    build_freq_report(names, values, missing, flag, result);
    return result;
}

CellMatrix freq_from_file(const std::string& filename, const CellMatrix& varNames, const CellMatrix& delimiter,
                          const CellMatrix& includeMissing) {
    const char delim = parse_delimiter(delimiter);
    const std::vector<std::string> names = names_in_row_or_column(
        varNames, "Error: variable names (varNames) are missing", "Error: varNames must be in one row or one column");
    std::vector<std::vector<std::string>> values;
    std::vector<int> missing;
    read_file_text_columns(filename, delim, names, values, missing);
    const int flag = read_include_missing(includeMissing);
    CellMatrix result;
    build_freq_report(names, values, missing, flag, result);
    return result;
}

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
