// Weighted least squares in long double by the normal equations: the reference the selection
// and partial-least-squares tests check against.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "core/row_matrix.h"

using namespace velquor;

struct long_double_fit {
    std::vector<long double> coefficients;  // one per chosen column, then the intercept
    long double sse = 0;
};

// Fits y on the chosen columns of x plus an intercept.
inline long_double_fit fit_long_double(const row_matrix& x, const std::vector<double>& y,
                                       const std::vector<double>& w, const std::vector<int>& columns) {
    const std::size_t k = columns.size() + 1, n = x.size();
    auto design = [&](std::size_t i, std::size_t c) -> long double {
        return c + 1 == k ? 1.0L : static_cast<long double>(x[i][static_cast<std::size_t>(columns[c])]);
    };
    std::vector<std::vector<long double>> a(k, std::vector<long double>(k + 1, 0.0L));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t r = 0; r < k; ++r) {
            for (std::size_t c = 0; c < k; ++c) a[r][c] += w[i] * design(i, r) * design(i, c);
            a[r][k] += w[i] * design(i, r) * y[i];
        }
    for (std::size_t c = 0; c < k; ++c) {  // Gauss-Jordan with partial pivoting
        std::size_t best = c;
        for (std::size_t r = c + 1; r < k; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[best][c])) best = r;
        std::swap(a[c], a[best]);
        for (std::size_t r = 0; r < k; ++r) {
            if (r == c) continue;
            const long double f = a[r][c] / a[c][c];
            for (std::size_t j = c; j <= k; ++j) a[r][j] -= f * a[c][j];
        }
    }
    long_double_fit fit;
    for (std::size_t c = 0; c < k; ++c) fit.coefficients.push_back(a[c][k] / a[c][c]);
    for (std::size_t i = 0; i < n; ++i) {
        long double e = y[i];
        for (std::size_t c = 0; c < k; ++c) e -= fit.coefficients[c] * design(i, c);
        fit.sse += w[i] * e * e;
    }
    return fit;
}
