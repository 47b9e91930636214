#include <algorithm>
#include <cmath>
#include <utility>

#include "matrix/general_eigen.h"

namespace velquor {

namespace {

void swap_columns(double** h, int a, int b, int row_from, int row_to) {
    for (int i = row_from; i <= row_to; ++i) std::swap(h[i][a], h[i][b]);
}

void swap_rows(double** h, int a, int b, int col_from, int col_to) {
    for (int j = col_from; j <= col_to; ++j) std::swap(h[a][j], h[b][j]);
}

// Radix-2 steps the scaling loops may take: c moves by a factor 4 a step, so this spans every
// exponent a double has, twice over.
constexpr int k_max_radix_steps = 2200;
// Passes of the scaling: a finite matrix settles within a handful.
constexpr int k_max_scaling_passes = 1000;

}  // namespace

int balance_matrix(int n, double** h, double* scal, int& low, int& high) {
    // Rows whose off-diagonal part within 0..k is zero go to the bottom.
    int k = n - 1;
    bool isolated = true;
    while (isolated) {
        isolated = false;
        for (int j = k; j >= 0; --j) {
            double r = 0.0;
            for (int i = 0; i <= k; ++i)
                if (i != j) r += std::fabs(h[j][i]);
            if (r == 0.0) {
                scal[k] = j;
                if (j != k) {
                    swap_columns(h, j, k, 0, k);
                    swap_rows(h, j, k, 0, n - 1);
                }
                --k;
                isolated = true;
            }
        }
    }
    // Columns whose off-diagonal part within m..k is zero go to the top.
    int m = 0;
    isolated = true;
    while (isolated) {
        isolated = false;
        for (int j = m; j <= k; ++j) {
            double c = 0.0;
            for (int i = m; i <= k; ++i)
                if (i != j) c += std::fabs(h[i][j]);
            if (c == 0.0) {
                scal[m] = j;
                if (j != m) {
                    swap_columns(h, j, m, 0, k);
                    swap_rows(h, j, m, m, n - 1);
                }
                ++m;
                isolated = true;
            }
        }
    }
    low = m;
    high = k;
    for (int i = low; i <= high; ++i) scal[i] = 1.0;

    // Scale rows and columns by powers of 2 until their norms are near each other. An index whose
    // column or row sum is zero or not finite is left unscaled: the radix loops would never end.
    bool scaled = true;
    for (int pass = 0; scaled && pass < k_max_scaling_passes; ++pass) {
        scaled = false;
        for (int i = low; i <= high; ++i) {
            double c = 0.0, r = 0.0;
            for (int j = low; j <= high; ++j) {
                if (j == i) continue;
                c += std::fabs(h[j][i]);
                r += std::fabs(h[i][j]);
            }
            if (!(c != 0.0 && r != 0.0 && std::isfinite(c) && std::isfinite(r))) continue;
            double f = 1.0;
            const double s = c + r;
            int steps = 0;
            while (c < r / 2.0 && steps < k_max_radix_steps) {
                c *= 4.0;
                f *= 2.0;
                ++steps;
            }
            while (c >= 2.0 * r && steps < k_max_radix_steps) {
                c /= 4.0;
                f /= 2.0;
                ++steps;
            }
            if (steps == k_max_radix_steps) continue;
            if ((c + r) / f < 0.95 * s) {
                scal[i] *= f;
                const double g = 1.0 / f;
                for (int j = low; j < n; ++j) h[i][j] *= g;
                for (int j = 0; j <= high; ++j) h[j][i] *= f;
                scaled = true;
            }
        }
    }
    return 0;
}

int unbalance_eigenvectors(int n, int low, int high, const double* scal, double** eivec) {
    for (int i = low; i <= high; ++i) {
        const double s = scal[i];
        for (int j = 0; j < n; ++j) eivec[i][j] *= s;
    }
    auto exchange = [&](int i) {
        const int k = static_cast<int>(scal[i]);
        if (k != i) std::swap_ranges(eivec[i], eivec[i] + n, eivec[k]);
    };
    for (int i = low - 1; i >= 0; --i) exchange(i);
    for (int i = high + 1; i < n; ++i) exchange(i);
    return 0;
}

}  // namespace velquor
