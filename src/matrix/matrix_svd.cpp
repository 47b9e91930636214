/*
 * Decomposes a worksheet range with svd and lays U, the diagonal W and V out below a title and
 * their headings.
 */
#include <algorithm>

#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "matrix/decomposition_functions.h"
#include "matrix/svd.h"

namespace velquor {

CellMatrix matrix_svd(const CellMatrix& matrix) {
    row_matrix u = range_to_matrix(matrix);
    std::vector<double> w;
    row_matrix v;
    // u is read afterwards as the U block, with n, the count of singular values, setting every
    // block's width.
    svd(u, w, v);
    const std::size_t m = u.size();
    const std::size_t n = w.size();

    // U, W and V side by side below their headings, one empty column between neighbours.
    CellMatrix result(std::max(m, n) + 2, 3 * n + 2);
    result(0, 0) = "A = U W V^T";
    result(1, 0) = "U";
    // With n = 3 the blocks start at columns 0, 4 and 8.
    result(1, n + 1) = "W";
    result(1, 2 * n + 2) = "V";
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < n; ++j) result(i + 2, j) = u[i][j];
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            // W is written as an n x n block with zeros off the diagonal.
            result(i + 2, n + 1 + j) = i == j ? w[i] : 0.0;
            result(i + 2, 2 * n + 2 + j) = v[i][j];
        }
    return result;
}

VELQUOR_FUNCTION(matrix_svd, " Computes the singular value decomposition (SVD) of a matrix ",
                 range("matrix", " Input matrix "))

}  // namespace velquor
