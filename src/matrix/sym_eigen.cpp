#include "matrix/sym_eigen.h"

#include "core/matrix_utils.h"
#include "core/error.h"
#include "matrix/decomposition_helpers.h"
#include "matrix/matrix_c.h"
#include "matrix/nr_array.h"

namespace velquor {

void symmetric_eigen(const row_matrix& matrix, std::vector<double>& eigenvalues, row_matrix& eigenvectors) {
    const int n = static_cast<int>(matrix.size());
    if (n == 0) {  // nothing to decompose; the work arrays would have no element 1
        eigenvalues.clear();
        eigenvectors.clear();
        return;
    }
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const double delta = matrix[i][j] - matrix[j][i];
            if (!(delta >= -2.220446049250313e-16 && 2.220446049250313e-16 >= delta))
                throw velquor::error("The matrix must be symmetric");
        }

    nr_matrix a(1, n, 1, n);
    nr_dvector d(1, n), e(1, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) a[i + 1][j + 1] = matrix[i][j];
    householder_tridiagonalize(a.get(), n, d.get(), e.get());
    tqli(d.get(), e.get(), n, a.get());

    const std::vector<int> order = descending_order(d.get(), n);
    std::vector<double> values(n, 0.0);
    row_matrix vectors = new_matrix(n, n);
    for (int j = 0; j < n; ++j) values[j] = d[order[j] + 1];
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) vectors[i][j] = a[i + 1][order[j] + 1];
    eigenvalues.swap(values);
    eigenvectors.swap(vectors);
}

void symmetric_eigen_c(const matrix_c& matrix, matrix_c& eigenvalues, matrix_c& eigenvectors) {
    std::vector<double> values;
    row_matrix vectors;
    symmetric_eigen(matrix.rows(), values, vectors);
    eigenvalues = values;
    eigenvectors = vectors;
}

}  // namespace velquor
