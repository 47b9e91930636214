/*
 * Finds the eigenpairs of X + iY through its 2n x 2n real embedding. general_eigen yields 2n real
 * eigenpairs, and each eigenvector is turned into a complex candidate of length n. Near-zero
 * candidates and repeats of kept ones are dropped, and the survivors are normalised before they
 * are stored. The three output lists grow together, so index m of each describes the same
 * eigenpair.
 */
#include "matrix/complex_eigen.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "matrix/complex_matrix.h"
#include "matrix/general_eigen.h"

namespace velquor {

namespace {
constexpr double k_eps = 2.220446049250313e-16;

std::complex<double> entry(const row_matrix& v, std::size_t i) { return {v[i][0], v[i][1]}; }

// Absolute bound for comparing eigenvalue parts. s = t = 3 gives 300 times k_eps; when both
// magnitudes are at most 0.01 it stays k_eps.
double tolerance(double s, double t) {
    const double big = 100.0 * std::max(std::fabs(s), std::fabs(t));
    return big > 1.0 ? big * k_eps : k_eps;
}

// The candidate p + iq for eigenpair j of the embedding, its vector z = (p; q) read with the
// solver's pair convention.
row_matrix candidate(const row_matrix& V, const std::vector<double>& wi, std::size_t n, std::size_t j) {
    row_matrix w(n, std::vector<double>(2));
    for (std::size_t i = 0; i < n; ++i) {
        // wi > 0 marks columns j and j + 1 as the real and imaginary parts of one eigenvector, and
        // wi < 0 the second column of such a pair. With p and q the top and bottom halves of that
        // complex vector, each branch writes p + iq.
        if (wi[j] == 0.0) {
            w[i][0] = V[i][j];
            w[i][1] = V[n + i][j];
        } else if (wi[j] > 0.0) {
            w[i][0] = V[i][j] - V[n + i][j + 1];
            w[i][1] = V[i][j + 1] + V[n + i][j];
        } else {
            w[i][0] = V[i][j - 1] + V[n + i][j];
            w[i][1] = V[n + i][j - 1] - V[i][j];
        }
    }
    return w;
}

// Divides by mr, the largest real part, unless mi, the largest imaginary part, is at least as
// large in magnitude. In that case it multiplies by -i / mi, so that imaginary part becomes real
// part 1. A vector with both below k_eps is left unchanged.
void normalise(row_matrix& w) {
    double mr = 0.0, mi = 0.0;
    for (const auto& e : w) {
        if (std::fabs(e[0]) > std::fabs(mr)) mr = e[0];
        if (std::fabs(e[1]) > std::fabs(mi)) mi = e[1];
    }
    if (std::fabs(mr) <= k_eps && std::fabs(mi) <= k_eps) return;
    for (auto& e : w) {
        if (std::fabs(mr) > std::fabs(mi)) {
            e[0] /= mr;
            e[1] /= mr;
        } else {
            const double re = e[0];
            e[0] = e[1] / mi;
            e[1] = -re / mi;
        }
    }
}
}  // namespace

bool complex_vectors_match(const row_matrix& x, const row_matrix& y) {
    if (x.size() != y.size()) return false;
    if (x.empty()) return true;
    std::size_t k = 0;
    for (std::size_t i = 1; i < x.size(); ++i)
        if (std::norm(entry(x, i)) > std::norm(entry(x, k))) k = i;
    double s = 0.0;
    // x_i y_k - y_i x_k vanishes for every i exactly when y = (y_k / x_k) x, so the test ignores
    // any complex scale of either vector.
    for (std::size_t i = 0; i < x.size(); ++i) s += std::norm(entry(x, i) * entry(y, k) - entry(y, i) * entry(x, k));
    return s >= -100.0 * k_eps && s <= 100.0 * k_eps;
}

int complex_eigen(const row_matrix& X, const row_matrix& Y, std::vector<double>& values_real,
                  std::vector<double>& values_imag, std::vector<row_matrix>& vectors) {
    values_real.clear();
    values_imag.clear();
    vectors.clear();
    const std::size_t n = X.size();
    std::vector<double> wr, wi;
    row_matrix V;
    if (general_eigen(complex_embedding(X, Y), wr, wi, V) != 0) return 1;
    for (std::size_t j = 0; j < 2 * n; ++j) {
        row_matrix w = candidate(V, wi, n, j);
        double size = 0.0;
        for (const auto& e : w) size += e[0] * e[0] + e[1] * e[1];
        if (size <= k_eps) continue;
        bool repeated = false;
        // Repeats are tested against kept vectors that are already normalised.
        // complex_vectors_match is scale-free, so that order does not change the outcome.
        for (std::size_t m = 0; m < vectors.size() && !repeated; ++m)
            repeated = std::fabs(wr[j] - values_real[m]) <= tolerance(wr[j], values_real[m]) &&
                       std::fabs(wi[j] - values_imag[m]) <= tolerance(wi[j], values_imag[m]) &&
                       complex_vectors_match(w, vectors[m]);
        if (repeated) continue;
        normalise(w);
        vectors.push_back(std::move(w));
        values_real.push_back(wr[j]);
        values_imag.push_back(wi[j]);
    }
    return 0;
}

}  // namespace velquor
