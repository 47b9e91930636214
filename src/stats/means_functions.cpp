// The worksheet functions means and univariate with their file twins.
#include "stats/stats_functions.h"

#include "addin/frame.h"
#include "addin/mixed_tables.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "stats/means_report.h"
#include "stats/univariate_stats.h"

namespace velquor {

namespace {

using report_writer = void (*)(const std::vector<std::string>&, const std::vector<std::vector<double>>&,
                               const std::vector<int>&, CellMatrix&);

// The range is split into variable names, numeric columns and per-column missing counts, which the
// writer turns into the table. result starts as 1 by 1 and the writer sizes it.
CellMatrix report_of_range(const CellMatrix& inputData, report_writer write) {
    std::vector<std::string> names;
    std::vector<std::vector<double>> values;
    std::vector<int> missing;
    range_to_numeric_columns(inputData, names, values, missing);
    CellMatrix result(1, 1);
    write(names, values, missing, result);
    return result;
}

// The delimiter is parsed before the file is read, so a bad delimiter fails without touching the
// file. varNames picks the columns that are loaded.
CellMatrix report_of_file(const std::string& filename, const CellMatrix& varNames, const CellMatrix& delimiter,
                          report_writer write) {
    const char delim = parse_delimiter(delimiter);
    std::vector<std::string> names;
    std::vector<std::vector<double>> values;
    std::vector<int> missing;
    load_x_columns_from_file(filename, delim, varNames, names, values, missing);
    CellMatrix result(1, 1);
    write(names, values, missing, result);
    return result;
}

}  // namespace

// means and univariate share both paths and differ only in the writer. A change to input handling
// in report_of_range or report_of_file therefore affects all four functions.
CellMatrix means(const CellMatrix& inputData) { return report_of_range(inputData, build_means_table); }

CellMatrix means_from_file(const std::string& filename, const CellMatrix& varNames, const CellMatrix& delimiter) {
    return report_of_file(filename, varNames, delimiter, build_means_table);
}

CellMatrix univariate(const CellMatrix& inputData) { return report_of_range(inputData, build_univariate_table); }

CellMatrix univariate_from_file(const std::string& filename, const CellMatrix& varNames,
                                const CellMatrix& delimiter) {
    return report_of_file(filename, varNames, delimiter, build_univariate_table);
}

// These help texts are shared by both file functions, so their argument descriptions stay
// identical.
#define VQ_STATS_DELIMITER_HELP                                                                              \
    " Optional: one character delimiter. 't' for a tab and 's' for a space. If the input is a string, its " \
    "first character is used. Default: comma for comma-separated-value (.csv) file "
#define VQ_STATS_FILENAME_HELP \
    " Input data file name. The first line of the file is the header line with variable names "

// Each registration lists the arguments in the order of the function's parameters, each with the
// description shown for it.
VELQUOR_FUNCTION(means, " Generates basic statistics: sum, average, standard deviation, minimum, and maximum given "
                        "a data table ",
                 range("inputData", " Input data of numerical variables with headers in the first row "))

VELQUOR_FUNCTION(means_from_file,
                 " Generates basic statistics: sum, average, standard deviation, minimum, and maximum ",
                 text("filename", VQ_STATS_FILENAME_HELP),
                 range("varNames", " Variable names in one row or one column. All variables must be numerical "),
                 range("delimiter", VQ_STATS_DELIMITER_HELP))

VELQUOR_FUNCTION(univariate, " Generates univariate statistics given a data table ",
                 range("inputData", " Input data of numerical variables with headers in the first row "))

VELQUOR_FUNCTION(univariate_from_file, " Generates univariate statistics given a data file ",
                 text("filename", VQ_STATS_FILENAME_HELP),
                 range("varNames", " Variable names in one row or one column. All variables must be numerical "),
                 range("delimiter", VQ_STATS_DELIMITER_HELP))

}  // namespace velquor
