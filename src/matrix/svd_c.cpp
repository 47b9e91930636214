/*
 * Runs svd on a copy of a's rows and stores U, the singular values and V into u, w and v.
 */
#include "matrix/matrix_c.h"
#include "matrix/svd.h"

namespace velquor {

void svd_c(const matrix_c& a, matrix_c& u, matrix_c& w, matrix_c& v) {
    row_matrix rows = a.rows();
    std::vector<double> values;
    row_matrix right;
    svd(rows, values, right);
    u = rows;
    w = values;
    v = right;
}

}  // namespace velquor
