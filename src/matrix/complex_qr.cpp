#include "matrix/complex_qr.h"

#include <algorithm>
#include <cmath>

namespace velquor {

namespace {
constexpr double k_eps = 2.220446049250313e-16;
}

void complex_qr_core(complex_row_matrix& a, std::vector<double>& c, std::vector<std::complex<double>>& d) {
    const std::size_t n = a.size();
    c.assign(n, 0.0);
    d.assign(n, 0.0);
    std::vector<std::complex<double>> sums(n);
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
        // The sums with each later column formed row by row: each adds its terms in the same
        // order, and the rows are walked in memory order.
        std::fill(sums.begin() + k + 1, sums.end(), std::complex<double>(0.0));
        for (std::size_t i = k; i < n; ++i) {
            const std::complex<double> aik = std::conj(a[i][k]);
            const std::complex<double>* row = a[i].data();
            for (std::size_t j = k + 1; j < n; ++j) sums[j] += aik * row[j];
        }
        for (std::size_t j = k + 1; j < n; ++j) sums[j] = sums[j] / c[k];
        for (std::size_t i = k; i < n; ++i) {
            const std::complex<double> aik = a[i][k];
            std::complex<double>* row = a[i].data();
            for (std::size_t j = k + 1; j < n; ++j) row[j] -= sums[j] * aik;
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
    // Q = H_0 ... H_(n-2), each reflection applied as the rank-one update
    // Q <- Q - (Q u) u^H / c: the product with the dense I - u u^H / c in exact arithmetic. u_k is
    // zero above row k, so only columns k.. change. The complex products are written out in real
    // parts: every operand is finite here.
    complex_row_matrix Q(n, std::vector<std::complex<double>>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) Q[i][i] = 1.0;
    std::vector<double> ur(n), ui(n);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (c[k] >= -k_eps && c[k] <= k_eps) continue;
        if (std::isnan(c[k])) {
            // Only an overflow in the reduction gives a NaN normaliser; I - u u^H / c is then NaN
            // in every entry, and so is Q from here on.
            for (auto& row : Q) std::fill(row.begin(), row.end(), std::complex<double>(c[k], c[k]));
            continue;
        }
        for (std::size_t i = k; i < n; ++i) {
            ur[i] = a[i][k].real();
            ui[i] = a[i][k].imag();
        }
        for (std::size_t i = 0; i < n; ++i) {
            std::complex<double>* qi = Q[i].data();
            double wr = 0.0, wi = 0.0;
            for (std::size_t j = k; j < n; ++j) {
                const double qr = qi[j].real(), qm = qi[j].imag();
                wr += qr * ur[j] - qm * ui[j];
                wi += qr * ui[j] + qm * ur[j];
            }
            const double tr = wr / c[k], ti = wi / c[k];
            // t conj(u_j) = (tr ur + ti ui) + i (ti ur - tr ui).
            for (std::size_t j = k; j < n; ++j)
                qi[j] = {qi[j].real() - (tr * ur[j] + ti * ui[j]), qi[j].imag() - (ti * ur[j] - tr * ui[j])};
        }
    }
    split_complex_matrix(R, Rr, Ri);
    split_complex_matrix(Q, Qr, Qi);
}

}  // namespace velquor
