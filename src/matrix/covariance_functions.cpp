// The covariance worksheet functions: matrix_cov, matrix_corr and matrix_distance on a range with
// or without a header row, the same of the named variables of a delimited data file, and the
// conversions between covariances, correlations and standard deviations.
#include <cmath>
#include <string>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/table_converters.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "matrix/covariance.h"
#include "matrix/matrix_functions.h"
#include "matrix/matrix_ii_functions.h"
#include "matrix/matrix_tables.h"

namespace velquor {

namespace {

const char* const k_data_help = " Input data with or without headers ";

// Shared body of matrix_cov and matrix_corr. detect_header returns 0 for an all-number first row,
// which means a bare block. It returns 1 for an all-string first row, which holds the variable
// names. Any other value is rejected.
CellMatrix cov_or_corr(const CellMatrix& inputData, row_matrix (*kernel)(const row_matrix&), const char* title) {
    // Checked before detect_header, so a range with no cells fails with its own message.
    if (inputData.RowsInStructure() == 0 && inputData.ColumnsInStructure() == 0)
        throw velquor::error("Input data is empty");
    switch (detect_header(inputData)) {
        case 0:
            // Without names the result is the bare p x p block.
            return numbers_table(kernel(range_to_matrix(inputData)), false);
        case 1: {
            std::vector<std::string> names;
            row_matrix values;
            range_to_table(inputData, names, values);
            // The named result is (p + 1) x (p + 1), so its size is checked before the kernel
            // runs.
            check_named_square_fits(names.size());
            return named_square_table(title, names, kernel(values));
        }
        default:
            throw velquor::error("The first row must be all numbers or all strings");
    }
}

const char* const k_distance_name_message =
    "Input p is a number for the power of the Minkowski distance or a name of distance (\"Euclidean\", "
    "\"Manhattan\", or \"Chebyshev\")";

// Reads p from at most one cell. An empty argument means Euclidean (2). A number must be at least
// 1. Text is matched against the three distance names without regard to case.
double distance_power(const CellMatrix& p) {
    if (p.RowsInStructure() > 1 || p.ColumnsInStructure() > 1) throw velquor::error("Input p must be in a cell");
    if (is_empty_argument(p)) return 2.0;
    const CellValue& cell = p(0, 0);
    if (cell.IsANumber()) {
        const double r = cell.NumericValue();
        // The negated test also rejects NaN, since NaN >= 1.0 is false.
        if (!(r >= 1.0))
            throw velquor::error("Input p of the power of the Minkowski must be larger than or equal to 1");
        return r;
    }
    if (!cell.IsText()) throw velquor::error(k_distance_name_message);
    std::string name = cell_text(cell);
    // Upper-casing lets "euclidean" or "Euclidean" match.
    for (char& ch : name) ch = ascii_toupper(ch);
    if (name == "EUCLIDEAN") return 2.0;
    if (name == "MANHATTAN") return 1.0;
    // The marker power that distance_matrix compares exactly to choose the largest difference.
    if (name == "CHEBYSHEV") return k_chebyshev_power;
    throw velquor::error(k_distance_name_message);
}

}  // namespace

CellMatrix matrix_cov(const CellMatrix& inputData) { return cov_or_corr(inputData, covariance_matrix, "Cov"); }

CellMatrix matrix_corr(const CellMatrix& inputData) { return cov_or_corr(inputData, correlation_matrix, "Corr"); }

// A header is assumed whenever the top-left cell is not a number. The names read with it are then
// dropped.
CellMatrix matrix_distance(const CellMatrix& inputData, const CellMatrix& p) {
    if (is_empty_argument(inputData)) throw velquor::error("Input data is empty");
    const bool header = !inputData(0, 0).IsANumber();
    row_matrix data;
    if (header) {
        std::vector<std::string> names;
        range_to_table(inputData, names, data);
    } else {
        data = range_to_matrix(inputData);
    }
    // p is parsed after the data is converted, so a fault in the data is reported first.
    const double power = distance_power(p);
    // One row and one column per row of data, held to the sheet before the distances.
    check_result_fits_sheet(data.size(), data.size());
    return numbers_table(distance_matrix(data, power), header);
}

VELQUOR_FUNCTION(matrix_cov, " Computes the covariance matrix ", range("inputData", k_data_help))
VELQUOR_FUNCTION(matrix_corr, " Computes the correlation matrix ", range("inputData", k_data_help))
VELQUOR_FUNCTION(matrix_distance, " Computes the distance matrix given a data table ", range("inputData", k_data_help),
                 range("p", " Optional: The power of the Minkowski distance or the name of distance (\"Euclidean\", "
                            "\"Manhattan\", or \"Chebyshev\"). Default: p = 2 for Euclidean distance "))

namespace {

// Same flow as matrix_cov and matrix_corr on a named range, but the names and rows come from
// load_x_from_file. The (p + 1)-square table is checked against the sheet before the kernel runs.
CellMatrix cov_or_corr_from_file(const std::string& filename, const CellMatrix& varNames,
                                 const CellMatrix& delimiter, row_matrix (*kernel)(const row_matrix&),
                                 const char* title) {
    const char delim = parse_delimiter(delimiter);
    std::vector<std::string> names;
    row_matrix data;
    load_x_from_file(filename, delim, varNames, names, data);
    // A header line with no data line below it has nothing to average.
    if (data.empty()) throw velquor::error("Input data table is empty");
    check_named_square_fits(names.size());
    return named_square_table(title, names, kernel(data));
}

const char* const k_filename_help =
    " Input data file name. The first line of the file is the header line with variable names ";
const char* const k_names_help = " Variable names in one row or one column ";
const char* const k_delimiter_help =
    " Optional: one character delimiter. 't' for a tab and 's' for a space. If the input is a string, its first "
    "character is used. Default: comma for comma-separated-value (.csv) file ";

}  // namespace

CellMatrix matrix_cov_from_file(const std::string& filename, const CellMatrix& varNames,
                                const CellMatrix& delimiter) {
    return cov_or_corr_from_file(filename, varNames, delimiter, covariance_matrix, "Cov");
}

CellMatrix matrix_corr_from_file(const std::string& filename, const CellMatrix& varNames,
                                 const CellMatrix& delimiter) {
    return cov_or_corr_from_file(filename, varNames, delimiter, correlation_matrix, "Corr");
}

VELQUOR_FUNCTION(matrix_cov_from_file, " Computes the covariance matrix given a data file ",
                 text("filename", k_filename_help), range("varNames", k_names_help),
                 range("delimiter", k_delimiter_help))
VELQUOR_FUNCTION(matrix_corr_from_file, " Computes the correlation matrix given a data file ",
                 text("filename", k_filename_help), range("varNames", k_names_help),
                 range("delimiter", k_delimiter_help))

namespace {

// Compares the structure's row and column counts, so a 0 x 0 range also counts as square.
bool is_square(const CellMatrix& range) { return range.RowsInStructure() == range.ColumnsInStructure(); }

}  // namespace

CellMatrix matrix_corr_from_cov(const CellMatrix& matrix) {
    if (!is_square(matrix)) throw velquor::error("Input covariance matrix must be square matrix");
    // A zero diagonal entry makes that row and column of the result 0.
    return numbers_table(correlation_from_covariance(range_to_matrix(matrix)), false);
}

// Checks, in order: the matrix is square, stdevs is one row or one column of the same length n,
// and no entry of stdevs is negative.
CellMatrix matrix_cov_from_corr(const CellMatrix& matrix, const CellMatrix& stdevs) {
    if (!is_square(matrix)) throw velquor::error("Input correlation matrix must be square matrix");
    const row_matrix R = range_to_matrix(matrix);
    const std::size_t n = R.size();
    std::vector<double> s;
    range_to_vector(stdevs, s, "Input stdevs must be in one row or one column");
    if (s.size() != n) throw velquor::error("The size of stdevs must be the same as the size of matrix");
    for (double v : s)
        if (v < 0) throw velquor::error("All elements in stdevs must be non-negative");
    return numbers_table(covariance_from_correlation(R, s), false);
}

// Returns the standard deviations as an n x 1 column, one per diagonal entry.
CellMatrix matrix_stdev_from_cov(const CellMatrix& matrix) {
    if (!is_square(matrix)) throw velquor::error("Input covariance matrix must be square matrix");
    const std::vector<double> s = deviations_from_covariance(range_to_matrix(matrix));
    const std::size_t n = s.size();
    CellMatrix result(n, 1);
    for (std::size_t i = 0; i < n; ++i) result(i, 0) = s[i];
    result.set_widening(false);
    return result;
}

// Registers the three conversion functions.
VELQUOR_FUNCTION(matrix_corr_from_cov, " Computes the correlation matrix from covariance matrix ",
                 range("matrix", " Input covariance matrix "))
VELQUOR_FUNCTION(matrix_cov_from_corr, " Computes the covariance matrix from a correlation matrix and a stdev vector ",
                 range("matrix", " Input correlation matrix "), range("stdevs", " Input standard deviation vector "))
VELQUOR_FUNCTION(matrix_stdev_from_cov, " Computes the standard deviation vector from a covariance matrix ",
                 range("matrix", " Covariance matrix "))

}  // namespace velquor
