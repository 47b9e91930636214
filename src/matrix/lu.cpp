#include "matrix/lu.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "matrix/nr_array.h"

const char* const k_ludcmp_singular = "Singular matrix in routine ludcmp";

std::string ludcmp(double** a, int n, int* indx, double* d) {
    nr_dvector vv(1, n);
    *d = 1.0;
    for (int i = 1; i <= n; ++i) {
        double big = 0.0;
        for (int j = 1; j <= n; ++j) {
            double temp = std::fabs(a[i][j]);
            if (temp > big) big = temp;
        }
        if (big == 0.0) return k_ludcmp_singular;
        vv[i] = 1.0 / big;
    }
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i < j; ++i) {
            double sum = a[i][j];
            for (int k = 1; k < i; ++k) sum = sum - a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        double big = 0.0;
        int imax = j;
        for (int i = j; i <= n; ++i) {
            double sum = a[i][j];
            for (int k = 1; k < j; ++k) sum = sum - a[i][k] * a[k][j];
            a[i][j] = sum;
            double dum = vv[i] * std::fabs(sum);
            if (dum >= big) {
                big = dum;
                imax = i;
            }
        }
        if (j != imax) {
            for (int k = 1; k <= n; ++k) std::swap(a[imax][k], a[j][k]);
            *d = -(*d);
            vv[imax] = vv[j];
        }
        indx[j] = imax;
        if (a[j][j] == 0.0) a[j][j] = 1e-20;
        if (j != n) {
            double dum = 1.0 / a[j][j];
            for (int i = j + 1; i <= n; ++i) a[i][j] = a[i][j] * dum;
        }
    }
    return "";
}

std::string lu_decompose(row_matrix& A, std::vector<int>& indx, double& d) {
    const int n = static_cast<int>(A.size());
    for (const auto& row : A)
        if (row.size() < static_cast<std::size_t>(n)) throw "Row-matrix operands are not conformable";
    nr_matrix a(1, n, 1, n);
    nr_ivector record(1, n);
    indx.assign(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) a[i + 1][j + 1] = A[i][j];
    double parity = 1.0;
    std::string message = ludcmp(a.get(), n, record.get(), &parity);
    if (message.empty()) {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) A[i][j] = a[i + 1][j + 1];
            indx[i] = record[i + 1] - 1;
        }
    }
    d = parity;
    return message;
}

double determinant(const row_matrix& A) {
    row_matrix copy = A;
    double maxabs = 0.0;
    for (const auto& row : copy)
        for (double v : row)
            if (std::fabs(v) > maxabs) maxabs = std::fabs(v);
    const double tol = maxabs * 2.220446049250313e-14;
    std::vector<int> indx;
    double d = 1.0;
    std::string message = lu_decompose(copy, indx, d);
    double det = 0.0;
    if (message.empty()) {
        det = d;
        for (std::size_t i = 0; i < copy.size(); ++i) det = det * copy[i][i];
    }
    if (tol >= std::fabs(det)) det = 0.0;
    return det;
}
