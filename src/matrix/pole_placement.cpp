/*
 * Turns A's eigenvalues and the wanted poles into polynomial coefficients through
 * poly_from_complex_roots. place_poles combines those coefficients with the controllability matrix
 * and moore_penrose_inverse to give the gains.
 */
#include "matrix/pole_placement.h"

#include "core/error.h"
#include "matrix/general_eigen.h"
#include "matrix/pinv.h"
#include "matrix/row_matrix_ops.h"

namespace velquor {

row_matrix poly_from_complex_roots(const std::vector<double>& re, const std::vector<double>& im) {
    if (re.size() != im.size())
        throw velquor::error("The length of real part and imaginary part of the roots must be the same");
    const std::size_t n = re.size();
    std::vector<double> pr(n, 0.0), pi(n, 0.0);
    // The array starts as the polynomial 1, and each root multiplies it by (s - root). The leading
    // 1 reaches index n only at the last root and falls off the array: roots {2, 3} give [-2, 1],
    // then [6, -5].
    pr[0] = 1.0;
    for (std::size_t m = 0; m < n; ++m) {
        const double x = re[m], y = im[m];
        // Running k downward reads pr[k - 1] before it is overwritten.
        for (std::size_t k = n - 1; k >= 1; --k) {
            const double r = pr[k - 1] - (pr[k] * x - y * pi[k]);
            const double i = pi[k - 1] - (y * pr[k] + x * pi[k]);
            pr[k] = r;
            pi[k] = i;
        }
        const double r = -(pr[0] * x - y * pi[0]);
        const double i = -(y * pr[0] + pi[0] * x);
        pr[0] = r;
        pi[0] = i;
    }
    return {pr, pi};
}

pole_placement_result place_poles(const row_matrix& A, const std::vector<double>& b,
                                  const std::vector<double>& poles_real, const std::vector<double>& poles_imag) {
    const std::size_t n = A.size();
    pole_placement_result result;
    row_matrix vectors;
    if (general_eigen(A, result.eigen_real, result.eigen_imag, vectors) != 0)
        throw velquor::error("eigenvalue routine failed");
    // Only row 0, the real parts of the coefficients, is kept.
    result.c = poly_from_complex_roots(result.eigen_real, result.eigen_imag)[0];
    result.a = poly_from_complex_roots(poles_real, poles_imag)[0];

    // Q column by column: b, A b, A^2 b, ...
    row_matrix Q(n, std::vector<double>(n));
    std::vector<double> column = b;
    for (std::size_t j = 0; j < n; ++j) {
        if (j > 0) column = matrix_vector_multiply(A, column);
        for (std::size_t i = 0; i < n; ++i) Q[i][j] = column[i];
    }
    row_matrix W(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 0; k + i < n; ++k) W[i][k] = i + k + 1 < n ? result.c[i + k + 1] : 1.0;
    const row_matrix T_plus = moore_penrose_inverse(matrix_multiply(Q, W));
    result.gains = vector_matrix_multiply(vector_subtract(result.a, result.c), T_plus);
    return result;
}

}  // namespace velquor
