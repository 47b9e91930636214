// matrix_cov_from_file and matrix_corr_from_file: named variables of a delimited data file.
#include "addin/frame.h"
#include "core/error.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "matrix/matrix_ii_functions.h"
#include "matrix/covariance.h"
#include "matrix/covariance_tables.h"

namespace velquor {

namespace {

// Shared body of matrix_cov_from_file and matrix_corr_from_file. The delimiter is parsed before
// the file is read. load_x_from_file then fills names and data. kernel, which is covariance_matrix
// or correlation_matrix, turns data into a p x p result laid out under title.
CellMatrix cov_or_corr_from_file(const std::string& filename, const CellMatrix& varNames,
                                 const CellMatrix& delimiter, row_matrix (*kernel)(const row_matrix&),
                                 const char* title) {
    const char delim = parse_delimiter(delimiter);
    std::vector<std::string> names;
    row_matrix data;
    load_x_from_file(filename, delim, varNames, names, data);
    // A header line with no data line below it has nothing to average.
    if (data.empty()) throw velquor::error("Input data table is empty");
    // The table is (p + 1) x (p + 1). With names a, b and c it is 4 x 4: the title sits at (0, 0),
    // the names run along row 0 and column 0, and element (i, j) sits at (i + 1, j + 1).
    return named_square_table(title, names, kernel(data));
}

// Help strings shared by the two registrations below.
const char* const k_filename_help =
    " Input data file name. The first line of the file is the header line with variable names ";
const char* const k_names_help = " Variable names in one row or one column ";
const char* const k_delimiter_help =
    " Optional: one character delimiter. 't' for a tab and 's' for a space. If the input is a string, its first "
    "character is used. Default: comma for comma-separated-value (.csv) file ";

}  // namespace

// Covariances divided by n, titled "Cov".
CellMatrix matrix_cov_from_file(const std::string& filename, const CellMatrix& varNames,
                                const CellMatrix& delimiter) {
    return cov_or_corr_from_file(filename, varNames, delimiter, covariance_matrix, "Cov");
}

CellMatrix matrix_corr_from_file(const std::string& filename, const CellMatrix& varNames,
                                 const CellMatrix& delimiter) {
    // Correlations titled "Corr", with a diagonal of exactly 1.
    return cov_or_corr_from_file(filename, varNames, delimiter, correlation_matrix, "Corr");
}

// Each function takes one text argument and two range arguments, described by the shared help
// strings.
VELQUOR_FUNCTION(matrix_cov_from_file, " Computes the covariance matrix given a data file ",
                 text("filename", k_filename_help), range("varNames", k_names_help),
                 range("delimiter", k_delimiter_help))
VELQUOR_FUNCTION(matrix_corr_from_file, " Computes the correlation matrix given a data file ",
                 text("filename", k_filename_help), range("varNames", k_names_help),
                 range("delimiter", k_delimiter_help))

}  // namespace velquor
