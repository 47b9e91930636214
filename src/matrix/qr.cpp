#include "matrix/qr.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "matrix/nr_array.h"

namespace velquor {

// The sums of the reflection with each later column are formed row by row into a work vector:
// each still adds its terms in the same order, and the matrix is walked along its rows.
void qr_core(double** a, int n, double* c, double* d) {
    nr_dvector sums_block(1, n);
    double* sums = sums_block.get();
    for (int k = 1; k < n; ++k) {
        double scale = 0.0;
        for (int i = k; i <= n; ++i) scale = std::fmax(scale, std::fabs(a[i][k]));
        if (scale == 0.0) {
            c[k] = d[k] = 0.0;
            continue;
        }
        for (int i = k; i <= n; ++i) a[i][k] /= scale;
        double s = 0.0;
        for (int i = k; i <= n; ++i) s += a[i][k] * a[i][k];
        const double sigma = a[k][k] >= 0.0 ? std::sqrt(s) : -std::sqrt(s);
        a[k][k] += sigma;
        c[k] = sigma * a[k][k];
        d[k] = -scale * sigma;
        for (int j = k + 1; j <= n; ++j) sums[j] = 0.0;
        for (int i = k; i <= n; ++i) {
            const double aik = a[i][k];
            const double* row = a[i];
            for (int j = k + 1; j <= n; ++j) sums[j] += aik * row[j];
        }
        for (int j = k + 1; j <= n; ++j) sums[j] = sums[j] / c[k];
        for (int i = k; i <= n; ++i) {
            const double aik = a[i][k];
            double* row = a[i];
            for (int j = k + 1; j <= n; ++j) row[j] -= sums[j] * aik;
        }
    }
    d[n] = a[n][n];
}

void qr_decompose(const row_matrix& A, row_matrix& Q, row_matrix& R) {
    const int n = static_cast<int>(A.size());
    nr_matrix a(1, n, 1, n);
    nr_dvector c(1, n), d(1, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) a[i + 1][j + 1] = A[i][j];
    qr_core(a.get(), n, c.get(), d.get());

    row_matrix r(n, std::vector<double>(n, 0.0));
    for (int i = 0; i < n; ++i) {
        r[i][i] = d[i + 1];
        for (int j = i + 1; j < n; ++j) r[i][j] = a[i + 1][j + 1];
    }
    // Q = H_1 ... H_(n-1), each reflection applied as the rank-one update Q <- Q - (Q u) u^T / c:
    // the product with the dense I - u u^T / c in exact arithmetic. u_k is zero above row k, so
    // only columns k.. change.
    row_matrix q(n, std::vector<double>(n, 0.0));
    for (int i = 0; i < n; ++i) q[i][i] = 1.0;
    std::vector<double> u(n);
    for (int k = 1; k < n; ++k) {
        if (c[k] >= -2.220446049250313e-16 && c[k] <= 2.220446049250313e-16) continue;
        if (std::isnan(c[k])) {
            // Only an overflow in the reduction gives a NaN normaliser; I - u u^T / c is then NaN
            // in every entry, and so is Q from here on.
            for (auto& row : q) std::fill(row.begin(), row.end(), c[k]);
            continue;
        }
        const int first = k - 1;
        for (int i = k; i <= n; ++i) u[i - 1] = a[i][k];
        for (int i = 0; i < n; ++i) {
            double* qi = q[i].data();
            double w = 0.0;
            for (int j = first; j < n; ++j) w += qi[j] * u[j];
            const double t = w / c[k];
            for (int j = first; j < n; ++j) qi[j] -= t * u[j];
        }
    }
    Q = std::move(q);
    R = std::move(r);
}

}  // namespace velquor
