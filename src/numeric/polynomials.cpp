/*
 * Routines on ascending coefficient vectors. polynomial_roots hands a companion matrix to the
 * general eigen solver, lagrange_coefficients sums basis polynomials built by poly_from_roots, and
 * polynomial_term formats one term of the written form.
 */
#include "numeric/polynomials.h"

#include <cmath>

#include "core/matrix_utils.h"
#include "core/error.h"
#include "core/text_numbers.h"
#include "matrix/general_eigen.h"

namespace velquor {

namespace {
constexpr double k_leading_tolerance = 2.220446049250313e-14;
}

row_matrix polynomial_roots(const std::vector<double>& coefficients) {
    std::ptrdiff_t d = static_cast<std::ptrdiff_t>(coefficients.size()) - 1;
    while (d >= 0 && coefficients[d] >= -k_leading_tolerance && coefficients[d] <= k_leading_tolerance) --d;
    if (d < 0) throw velquor::error("All coefficients are 0");
    if (d == 0) throw velquor::error("Only have constant coefficient");
    const std::size_t n = static_cast<std::size_t>(d);
    row_matrix companion = new_matrix(n, n);
    // Companion matrix: last column -c_i / c_n, ones below the diagonal. For x^2 - 2 ([-2, 0, 1])
    // it is [[0, 2], [1, 0]], with eigenvalues ±sqrt(2).
    for (std::size_t i = 0; i < n; ++i) companion[i][n - 1] = -coefficients[i] / coefficients[n];
    for (std::size_t j = 0; j + 1 < n; ++j) companion[j + 1][j] = 1.0;
    std::vector<double> real_parts, imag_parts;
    row_matrix eigenvectors;
    if (general_eigen(companion, real_parts, imag_parts, eigenvectors) != 0)
        throw velquor::error("Finding roots failed");
    row_matrix roots(n, std::vector<double>(2));
    for (std::size_t k = 0; k < n; ++k) {
        roots[k][0] = real_parts[k];
        roots[k][1] = imag_parts[k];
    }
    return roots;
}

std::vector<double> poly_multiply(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.empty() || b.empty()) return {};
    std::vector<double> c(a.size() + b.size() - 1, 0.0);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += b[j] * a[i];
    return c;
}

std::vector<double> poly_from_roots(const std::vector<double>& roots) {
    const std::size_t m = roots.size();
    std::vector<double> p(m + 1, 0.0);
    p[0] = 1.0;
    for (std::size_t i = 0; i < m; ++i) {
        // Multiplies p by (x - r) in place; j runs downwards so p[j - 1] still holds the old value
        // when read. Roots [1] give [-1, 1].
        for (std::size_t j = i + 1; j >= 1; --j) p[j] = p[j - 1] - p[j] * roots[i];
        p[0] = -p[0] * roots[i];
    }
    return p;
}

std::vector<double> lagrange_coefficients(const std::vector<double>& x, const std::vector<double>& y) {
    const std::size_t n = x.size();
    std::vector<double> c(n, 0.0);
    std::vector<double> others;
    others.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        others.clear();
        double d = 1.0;
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i) continue;
            others.push_back(x[j]);
            d *= x[i] - x[j];
        }
        const double w = y[i] / d;
        const std::vector<double> p = poly_from_roots(others);
        // For points (0, 1) and (1, 3), the basis terms are -1 · (x - 1) and 3 · x, summing to [1,
        // 2], that is 1 + 2x.
        for (std::size_t k = 0; k < n; ++k) c[k] += w * p[k];
    }
    return c;
}

std::string polynomial_term(double coefficient, int power, const std::string& variable) {
    const bool negative = coefficient < 0;
    const std::string number = double_to_string(negative ? -coefficient : coefficient);
    // Only the constant term lacks the leading spaced sign, so the terms concatenate in power
    // order.
    if (power == 0) return negative ? "- " + number : number;
    std::string term = (negative ? " - " : " + ") + number + " * " + variable;
    if (power >= 2) term += "^" + int_to_string(power);
    return term;
}

double cardano_root(double a, double b) {
    const double q = a * a / 9.0;
    const double r = a * a * a / 27.0 + b / 2.0;
    const double u = std::pow(std::sqrt(r * r - q * q * q) - r, 1.0 / 3.0);
    const double eps = 2.220446049250313e-16;
    // A near-zero u is treated as zero so that q / u is never formed. For a = 0, b = -8: q = 0, r
    // = -4, u = 2, and the root is 2.
    if (u >= -eps && u <= eps) return u - a / 3.0;
    return q / u + u - a / 3.0;
}

}  // namespace velquor
