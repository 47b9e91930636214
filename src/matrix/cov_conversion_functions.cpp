// matrix_corr_from_cov, matrix_cov_from_corr and matrix_stdev_from_cov.
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "matrix/covariance.h"
#include "matrix/matrix_functions.h"
#include "matrix/matrix_tables.h"

namespace velquor {

namespace {

// Compares the range structure, so the test comes before any cell is converted.
bool is_square(const CellMatrix& range) { return range.RowsInStructure() == range.ColumnsInStructure(); }

}  // namespace

CellMatrix matrix_corr_from_cov(const CellMatrix& matrix) {
    if (!is_square(matrix)) throw velquor::error("Input covariance matrix must be square matrix");
    return numbers_table(correlation_from_covariance(range_to_matrix(matrix)), false);
}

// The correlation range is tested for squareness before stdevs is read, so a shape error is
// reported first.
CellMatrix matrix_cov_from_corr(const CellMatrix& matrix, const CellMatrix& stdevs) {
    if (!is_square(matrix)) throw velquor::error("Input correlation matrix must be square matrix");
    const row_matrix R = range_to_matrix(matrix);
    const std::size_t n = R.size();
    std::vector<double> s;
    // stdevs must be a single row or column of n entries, each non-negative; a zero deviation is
    // accepted.
    range_to_vector(stdevs, s, "Input stdevs must be in one row or one column");
    if (s.size() != n) throw velquor::error("The size of stdevs must be the same as the size of matrix");
    for (double v : s)
        if (v < 0) throw velquor::error("All elements in stdevs must be non-negative");
    return numbers_table(covariance_from_correlation(R, s), false);
}

CellMatrix matrix_stdev_from_cov(const CellMatrix& matrix) {
    if (!is_square(matrix)) throw velquor::error("Input covariance matrix must be square matrix");
    const std::vector<double> s = deviations_from_covariance(range_to_matrix(matrix));
    const std::size_t n = s.size();
    // One column holding the deviations in the order they are returned.
    CellMatrix result(n, 1);
    for (std::size_t i = 0; i < n; ++i) result(i, 0) = s[i];
    result.set_widening(false);
    return result;
}

// Registers the three conversions, each with its help text and range arguments.
VELQUOR_FUNCTION(matrix_corr_from_cov, " Computes the correlation matrix from covariance matrix ",
                 range("matrix", " Input covariance matrix "))
VELQUOR_FUNCTION(matrix_cov_from_corr, " Computes the covariance matrix from a correlation matrix and a stdev vector ",
                 range("matrix", " Input correlation matrix "), range("stdevs", " Input standard deviation vector "))
VELQUOR_FUNCTION(matrix_stdev_from_cov, " Computes the standard deviation vector from a covariance matrix ",
                 range("matrix", " Covariance matrix "))

}  // namespace velquor
