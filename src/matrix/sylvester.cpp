#include "matrix/sylvester.h"

#include "core/error.h"
#include "matrix/pinv.h"
#include "matrix/row_matrix_ops.h"

namespace velquor {

row_matrix sylvester_solve(const row_matrix& A, const row_matrix& B, const row_matrix& C) {
    const std::size_t m = A.size(), n = B.size(), order = m * n;
    if (order > k_sylvester_max_order)
        throw velquor::error(
            "The Sylvester system is too large: the number of rows of C times the number of columns of C must be "
            "at most 8000");
    // K built in place: (I_n (x) A)[j m + i][j m + k] = A[i][k] and (B^T (x) I_m)[j m + i][l m + i]
    // = B[l][j]. Each entry is the sum of the two Kronecker terms, one of which may be 0, so
    // filling one matrix gives the same numbers as adding two, with a quarter of the memory.
    row_matrix K(order, std::vector<double>(order, 0.0));
    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t i = 0; i < m; ++i) {
            std::vector<double>& row = K[j * m + i];
            for (std::size_t k = 0; k < m; ++k) row[j * m + k] = A[i][k];
            for (std::size_t l = 0; l < n; ++l) row[l * m + i] += B[l][j];
        }
    std::vector<double> c(order);
    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t i = 0; i < m; ++i) c[j * m + i] = C[i][j];
    const std::vector<double> x = matrix_vector_multiply(moore_penrose_inverse(K), c);
    row_matrix X(m, std::vector<double>(n));
    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t i = 0; i < m; ++i) X[i][j] = x[j * m + i];
    return X;
}

}  // namespace velquor
