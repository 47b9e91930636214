/*
 * Solves P = F P F' + Q for the stationary covariance of the ARMA state as one dense linear system
 * on vec(P). F and G are built from the coefficient lists, and I - F (x) F is written element by
 * element, inverted and applied to vec(Q). The result is then unstacked column by column into P.
 * The dimension check comes first, so an oversized order allocates nothing.
 */
#include "timeseries/arima/arma_state_covariance.h"

#include <algorithm>

#include "core/matrix_utils.h"
#include "core/error.h"
#include "matrix/gauss_jordan.h"
#include "matrix/row_matrix_ops.h"

namespace velquor {

// The number 107 is written into this text, so a change to max_state_dimension needs this message
// changed with it.
const char* const state_dimension_message = "The orders of ar and ma are too large: max(p, q + 1) must be at most 107";

matrix_c solve_arma_autocovariances(const std::vector<double>& ar, const std::vector<double>& ma, double sigma) {
    const std::size_t p = ar.size(), q = ma.size();
    const std::size_t m = std::max(p, q + 1);
    if (m > max_state_dimension) throw velquor::error(state_dimension_message);

    // Example p = 1, q = 0: m = 1, F = [phi] and G = [1]. The system is then 1 - phi^2, so P =
    // sigma^2 / (1 - phi^2).
    row_matrix F = new_matrix(m, m);
    for (std::size_t i = 0; i < p; ++i) F[i][0] = ar[i];
    for (std::size_t i = 0; i + 1 < m; ++i) F[i][i + 1] = 1.0;
    std::vector<double> G(m, 0.0);
    G[0] = 1.0;
    for (std::size_t j = 1; j <= q; ++j) G[j] = ma[j - 1];

    // vec(Q), Q = (G sigma^2) G', stacked column by column.
    const double variance = sigma * sigma;
    const std::size_t order = m * m;
    std::vector<double> vecQ(order);
    for (std::size_t j = 0; j < m; ++j)
        for (std::size_t i = 0; i < m; ++i) vecQ[m * j + i] = (G[i] * variance) * G[j];

    // I - F (x) F, written straight into one matrix: the Kronecker element F[i][j] F[k][l]
    // sits at row m i + k, column m j + l.
    row_matrix system = new_matrix(order, order);
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t k = 0; k < m; ++k) {
            std::vector<double>& row = system[m * i + k];
            for (std::size_t j = 0; j < m; ++j)
                for (std::size_t l = 0; l < m; ++l) {
                    const std::size_t column = m * j + l;
                    row[column] = (m * i + k == column ? 1.0 : 0.0) - F[i][j] * F[k][l];
                }
        }
    const std::vector<double> vecP = matrix_vector_multiply(gauss_jordan_inverse(system), vecQ);

    matrix_c P(m, m);
    for (std::size_t j = 0; j < m; ++j)
        for (std::size_t i = 0; i < m; ++i) P(i, j) = vecP[m * j + i];
    return P;
}

}  // namespace velquor
