#include "matrix/general_eigen.h"

#include "core/matrix_utils.h"
#include "matrix/general_eigen_work.h"

namespace velquor {

int general_eigen_solve(int n, double** mat, double** eivec, double* wr, double* wi, int* cnt) {
    if (n < 1 || !wr || !wi || !mat || !cnt) return 1;
    for (int i = 0; i < n; ++i)
        if (!mat[i]) return 1;
    for (int i = 0; i < n; ++i) cnt[i] = 0;
    if (!eivec) return 1;
    for (int i = 0; i < n; ++i)
        if (!eivec[i]) return 1;
    if (n == 1) {
        eivec[0][0] = 1.0;
        wr[0] = mat[0][0];
        wi[0] = 0.0;
        return 0;
    }

    work_block_list work;
    double* scal = work.doubles(n);
    if (!scal) return 2;
    int low = 0, high = 0;
    if (int r = balance_matrix(n, mat, scal, low, high)) return 100 + r;
    if (int r = reduce_to_hessenberg(n, low, high, mat, cnt)) return 200 + r;
    if (int r = accumulate_hessenberg_transform(n, low, high, mat, cnt, eivec)) return 300 + r;
    if (int r = hessenberg_qr(n, low, high, mat, wr, wi, eivec, cnt)) return 400 + r;
    if (int r = unbalance_eigenvectors(n, low, high, scal, eivec)) return 500 + r;
    if (int r = normalize_eigenvectors(n, eivec, wi)) return 600 + r;
    return 0;
}

int general_eigen(const row_matrix& matrix, std::vector<double>& real_parts, std::vector<double>& imag_parts,
                  row_matrix& eigenvectors) {
    const std::size_t size = matrix.size();
    real_parts.assign(size, 0.0);
    imag_parts.assign(size, 0.0);
    eigenvectors = new_matrix(size, size);
    if (size == 0 || size > 0x7fffffff) return 1;
    for (const std::vector<double>& row : matrix)
        if (row.size() < size) return 1;
    const int n = static_cast<int>(size);

    work_block_list work;
    double** copy = work.matrix(size, size);
    double** eivec = work.matrix(size, size);
    double* wr = work.doubles(size);
    double* wi = work.doubles(size);
    int* cnt = work.ints(size);
    if (work.failed()) return 1;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) copy[i][j] = matrix[i][j];
    if (general_eigen_solve(n, copy, eivec, wr, wi, cnt) != 0) return 1;

    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) eigenvectors[i][j] = eivec[i][j];
        real_parts[i] = wr[i];
        imag_parts[i] = wi[i];
    }
    return 0;
}

}  // namespace velquor
