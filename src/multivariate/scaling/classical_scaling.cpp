#include "multivariate/scaling/classical_scaling.h"

#include <cmath>
#include <vector>

#include "core/matrix_utils.h"
#include "core/error.h"
#include "matrix/sym_eigen.h"

namespace velquor {

row_matrix do_cmds(const row_matrix& D, std::size_t d) {
    const std::size_t n = D.size();
    // B = J A J with A = -D o D / 2 and J = I - 11'/n, formed in O(n^2): J A subtracts the
    // column means of A, the product with J then the row means of that.
    row_matrix B = new_matrix(n, n);
    std::vector<double> column_mean(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            const double a = -0.5 * (D[i][j] * D[i][j]);
            B[i][j] = a;
            column_mean[j] += a;
        }
    const double inv_n = 1.0 / static_cast<double>(n);
    for (double& m : column_mean) m *= inv_n;
    for (std::size_t i = 0; i < n; ++i) {
        double row_sum = 0.0;
        for (std::size_t j = 0; j < n; ++j) {
            B[i][j] -= column_mean[j];
            row_sum += B[i][j];
        }
        const double row_mean = row_sum * inv_n;
        for (std::size_t j = 0; j < n; ++j) B[i][j] -= row_mean;
    }
    // Exactly symmetric from the upper triangle, so that the symmetry test always passes.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) B[j][i] = B[i][j];

    std::vector<double> lambda;
    row_matrix V;
    symmetric_eigen(B, lambda, V);
    for (std::size_t k = 0; k < d; ++k)
        if (lambda[k] < 0.0) throw velquor::error("There is no solution in cmds()");

    row_matrix X = new_matrix(n, d);
    for (std::size_t k = 0; k < d; ++k) {
        const double root = std::sqrt(lambda[k]);
        for (std::size_t i = 0; i < n; ++i) X[i][k] = V[i][k] * root;
    }
    return X;
}

}  // namespace velquor
