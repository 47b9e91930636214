// The former accumulation of Q, kept as the reference for the kernels' rank-one updates: each
// reflection H = I - u u^H / c is formed as a dense matrix and Q multiplied by it, O(n^4) in all.
// The reduction itself (qr_core, complex_qr_core) and R are the library's, so only Q is given.
#pragma once

#include <cmath>
#include <complex>
#include <vector>

#include "matrix/complex_qr.h"
#include "matrix/matrix_c.h"
#include "matrix/nr_array.h"
#include "matrix/qr.h"

using namespace velquor;

// The reduction runs on a 1-based copy, as qr_core takes it. Reflection k is skipped when c[k]
// lies within one double epsilon of 0. Q is the product H_1 H_2 ... H_{n-1}, so for n = 1 Q stays
// the identity.
inline row_matrix dense_reflection_qr(const row_matrix& A) {
    const int n = static_cast<int>(A.size());
    nr_matrix a(1, n, 1, n);
    nr_dvector c(1, n), d(1, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) a[i + 1][j + 1] = A[i][j];
    qr_core(a.get(), n, c.get(), d.get());
    matrix_c q = identity_matrix(n);
    for (int k = 1; k < n; ++k) {
        if (c[k] >= -2.220446049250313e-16 && c[k] <= 2.220446049250313e-16) continue;
        matrix_c u(n, 1);
        for (int i = k; i <= n; ++i) u(i - 1, 0) = a[i][k];
        // u holds rows k..n of column k, so H leaves the first k - 1 coordinates unchanged.
        const matrix_c H = identity_matrix(n) - (u * transpose(u)) / c[k];
        q = q * H;
    }
    return q.rows();
}

// Q's real and imaginary parts.
inline void dense_reflection_complex_qr(const row_matrix& Ar, const row_matrix& Ai, row_matrix& Qr, row_matrix& Qi) {
    // k_eps is the double epsilon, the same cut used in the real version.
    constexpr double k_eps = 2.220446049250313e-16;
    const std::size_t n = Ar.size();
    complex_row_matrix a = to_complex_matrix(Ar, Ai);
    std::vector<double> c;
    std::vector<std::complex<double>> d;
    complex_qr_core(a, c, d);
    complex_row_matrix Q(n, std::vector<std::complex<double>>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) Q[i][i] = 1.0;
    // T holds each new product, and swapping it with Q keeps the result in Q without a copy.
    complex_row_matrix H(n, std::vector<std::complex<double>>(n)), T = Q;
    std::vector<std::complex<double>> u(n);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (c[k] >= -k_eps && c[k] <= k_eps) continue;
        // Entries above row k are 0, so the reflection acts only on rows k and below.
        for (std::size_t i = 0; i < n; ++i) u[i] = i < k ? 0.0 : a[i][k];
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) H[i][j] = -u[i] * std::conj(u[j]) / c[k] + (i == j ? 1.0 : 0.0);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) {
                std::complex<double> sum = 0.0;
                for (std::size_t m = 0; m < n; ++m) sum += Q[i][m] * H[m][j];
                T[i][j] = sum;
            }
        Q.swap(T);
    }
    split_complex_matrix(Q, Qr, Qi);
}

// The former reductions, which walked each later column down the rows for its sum with the
// reflection: the reference for the kernels' row-by-row sums, bit for bit.
inline void column_walking_qr_core(double** a, int n, double* c, double* d) {
    // At step k the column below the diagonal is scaled by its largest magnitude, so its squares
    // cannot overflow. sigma takes the sign of a[k][k], so a[k][k] + sigma adds and never cancels.
    // For example, the column (3, 4) with scale 4 becomes (0.75, 1), giving s = 1.5625, sigma =
    // 1.25, u = (2, 1), c = 2.5 and d = -5 = -|(3, 4)|; here u^T u = 5 = 2 c.
    for (int k = 1; k < n; ++k) {
        double scale = 0.0;
        for (int i = k; i <= n; ++i) scale = std::fmax(scale, std::fabs(a[i][k]));
        // An all-zero column needs no reflection; c = 0 marks it, and that is the mark the dense
        // references skip.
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
        // Each later column j gets H applied as a_j - (u · a_j / c) u. The sum walks down the rows
        // of column j, and that order of additions fixes the rounding the kernels must reproduce.
        for (int j = k + 1; j <= n; ++j) {
            double sum = 0.0;
            for (int i = k; i <= n; ++i) sum += a[i][k] * a[i][j];
            const double t = sum / c[k];
            for (int i = k; i <= n; ++i) a[i][j] -= t * a[i][k];
        }
    }
    // No reflection follows the last column, so its diagonal entry of R is read as it was left.
    d[n] = a[n][n];
}

inline void column_walking_complex_qr_core(complex_row_matrix& a, std::vector<double>& c,
                                           std::vector<std::complex<double>>& d) {
    constexpr double k_eps = 2.220446049250313e-16;
    const std::size_t n = a.size();
    c.assign(n, 0.0);
    d.assign(n, 0.0);
    // k + 1 < n keeps the unsigned count from wrapping. c and d start at 0, so a skipped zero
    // column leaves both at 0.
    for (std::size_t k = 0; k + 1 < n; ++k) {
        double scale = 0.0;
        for (std::size_t i = k; i < n; ++i) scale = std::fmax(scale, std::abs(a[i][k]));
        if (scale == 0.0) continue;
        for (std::size_t i = k; i < n; ++i) a[i][k] /= scale;
        double s = 0.0;
        for (std::size_t i = k; i < n; ++i) s += std::norm(a[i][k]);
        const double p = std::abs(a[k][k]);
        // sigma takes a[k][k]'s phase with length sqrt(s), or the real sqrt(s) when a[k][k] is
        // within epsilon of 0 and has no phase to read. Then conj(sigma) a[k][k] = sqrt(s)
        // |a[k][k]| is real, and so is c.
        const std::complex<double> sigma = p <= k_eps ? std::complex<double>(std::sqrt(s)) : std::sqrt(s) * a[k][k] / p;
        a[k][k] += sigma;
        c[k] = (std::conj(sigma) * a[k][k]).real();
        d[k] = -scale * sigma;
        for (std::size_t j = k + 1; j < n; ++j) {
            std::complex<double> sum = 0.0;
            // The inner product uses the conjugate of u, as in u^H a_j.
            for (std::size_t i = k; i < n; ++i) sum += std::conj(a[i][k]) * a[i][j];
            const std::complex<double> t = sum / c[k];
            for (std::size_t i = k; i < n; ++i) a[i][j] -= t * a[i][k];
        }
    }
    d[n - 1] = a[n - 1][n - 1];
}
