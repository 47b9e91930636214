/*
 * Copies a row_matrix into a uBLAS matrix, hands it to expm_pad at Pade degree 6, and copies the
 * result back. The complex version first joins the real and imaginary parts into complex entries.
 */
#include "matrix/matrix_exponential.h"

#include <complex>

#include "matrix/expm.h"

namespace velquor {

namespace {
constexpr int k_pade_degree = 6;
}  // namespace

row_matrix matrix_exponential(const row_matrix& A) {
    // Only the row count sizes the copy, so each row must hold at least n entries.
    const std::size_t n = A.size();
    boost::numeric::ublas::matrix<double> H(n, n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) H(i, j) = A[i][j];
    const boost::numeric::ublas::matrix<double> E = expm_pad(H, k_pade_degree);
    row_matrix result(n, std::vector<double>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) result[i][j] = E(i, j);
    return result;
}

complex_row_matrix complex_matrix_exponential(const row_matrix& re, const row_matrix& im) {
    // re fixes n, and im is read at the same n x n.
    const std::size_t n = re.size();
    boost::numeric::ublas::matrix<std::complex<double>> H(n, n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) H(i, j) = {re[i][j], im[i][j]};
    const auto E = expm_pad(H, k_pade_degree);
    complex_row_matrix result(n, std::vector<std::complex<double>>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) result[i][j] = E(i, j);
    return result;
}

}  // namespace velquor
