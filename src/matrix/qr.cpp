#include "matrix/qr.h"

#include <cmath>

#include "matrix/matrix_c.h"
#include "matrix/nr_array.h"

void qr_core(double** a, int n, double* c, double* d) {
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
        for (int j = k + 1; j <= n; ++j) {
            double sum = 0.0;
            for (int i = k; i <= n; ++i) sum += a[i][k] * a[i][j];
            const double t = sum / c[k];
            for (int i = k; i <= n; ++i) a[i][j] -= t * a[i][k];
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
    matrix_c q = identity_matrix(n);
    for (int k = 1; k < n; ++k) {
        if (c[k] >= -2.220446049250313e-16 && c[k] <= 2.220446049250313e-16) continue;
        matrix_c u(n, 1);
        for (int i = k; i <= n; ++i) u(i - 1, 0) = a[i][k];
        const matrix_c H = identity_matrix(n) - (u * transpose(u)) / c[k];
        q = q * H;
    }
    Q = q.rows();
    R = std::move(r);
}
