#include "matrix/complex_qr.h"

#include <cmath>

namespace {
constexpr double k_eps = 2.220446049250313e-16;
}

void complex_qr_core(complex_row_matrix& a, std::vector<double>& c, std::vector<std::complex<double>>& d) {
    const std::size_t n = a.size();
    c.assign(n, 0.0);
    d.assign(n, 0.0);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        double scale = 0.0;
        for (std::size_t i = k; i < n; ++i) scale = std::fmax(scale, std::abs(a[i][k]));
        if (scale == 0.0) continue;
        for (std::size_t i = k; i < n; ++i) a[i][k] /= scale;
        double s = 0.0;
        for (std::size_t i = k; i < n; ++i) s += std::norm(a[i][k]);
        const double p = std::abs(a[k][k]);
        const std::complex<double> sigma = p <= k_eps ? std::complex<double>(std::sqrt(s)) : std::sqrt(s) * a[k][k] / p;
        a[k][k] += sigma;
        c[k] = (std::conj(sigma) * a[k][k]).real();
        d[k] = -scale * sigma;
        for (std::size_t j = k + 1; j < n; ++j) {
            std::complex<double> sum = 0.0;
            for (std::size_t i = k; i < n; ++i) sum += std::conj(a[i][k]) * a[i][j];
            const std::complex<double> t = sum / c[k];
            for (std::size_t i = k; i < n; ++i) a[i][j] -= t * a[i][k];
        }
    }
    d[n - 1] = a[n - 1][n - 1];
}

void complex_qr(const row_matrix& Ar, const row_matrix& Ai, row_matrix& Qr, row_matrix& Qi, row_matrix& Rr,
                row_matrix& Ri) {
    const std::size_t n = Ar.size();
    complex_row_matrix a = to_complex_matrix(Ar, Ai);
    std::vector<double> c;
    std::vector<std::complex<double>> d;
    complex_qr_core(a, c, d);

    complex_row_matrix R(n, std::vector<std::complex<double>>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        R[i][i] = d[i];
        for (std::size_t j = i + 1; j < n; ++j) R[i][j] = a[i][j];
    }
    complex_row_matrix Q(n, std::vector<std::complex<double>>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) Q[i][i] = 1.0;
    complex_row_matrix H(n, std::vector<std::complex<double>>(n)), T = Q;
    std::vector<std::complex<double>> u(n);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (c[k] >= -k_eps && c[k] <= k_eps) continue;
        for (std::size_t i = 0; i < n; ++i) u[i] = i < k ? 0.0 : a[i][k];
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) H[i][j] = -u[i] * std::conj(u[j]) / c[k] + (i == j ? 1.0 : 0.0);
        // T = Q H, one dense product per reflection as the real QR does.
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) {
                std::complex<double> sum = 0.0;
                for (std::size_t m = 0; m < n; ++m) sum += Q[i][m] * H[m][j];
                T[i][j] = sum;
            }
        Q.swap(T);
    }
    split_complex_matrix(R, Rr, Ri);
    split_complex_matrix(Q, Qr, Qi);
}
