/*
 * Applies the sweep operator to A for each listed pivot in turn, by Gauss-Jordan elimination on
 * one flat [A | I] work matrix. Pivots are checked against the smaller dimension before any work.
 * A pivot whose diagonal entry is below 1e-10 in magnitude stops the call. In the result, each
 * swept column comes from the right half of the work matrix and every other column from the left
 * half.
 */
#include "matrix/sweep.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/error.h"

namespace velquor {

row_matrix sweep_operator(const row_matrix& A, const std::vector<int>& pivots)
{
    const std::size_t n = A.size();
    const std::size_t p = n == 0 ? 0 : A[0].size();
    const std::size_t k = std::min(n, p);
    for (const auto& row : A)
        if (row.size() < p) throw velquor::error("Row-matrix operands are not conformable");
    if (pivots.empty()) {
        row_matrix copy(n);
        for (std::size_t i = 0; i < n; ++i) copy[i].assign(A[i].begin(), A[i].begin() + p);
        return copy;
    }
    // Each pivot must lie in 0..min(rows, columns) - 1: the maximum is checked first, then each
    // value for a negative.
    const int largest = *std::max_element(pivots.begin(), pivots.end());
    if (largest < 0 || static_cast<std::size_t>(largest) >= k)
        throw velquor::error("pivot is beyond matrix indexes in matrix sweep function");
    for (int q : pivots)
        if (q < 0) throw velquor::error("pivot is beyond matrix indexes in matrix sweep function");

    // One flat work matrix [A | I] of n rows and 2p columns for the whole call.
    const std::size_t width = 2 * p;
    std::vector<double> W(n * width, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        std::copy(A[i].begin(), A[i].begin() + p, W.begin() + i * width);
        // Only the first k rows get the identity's 1; rows past k keep an all-zero right half.
        if (i < k) W[i * width + p + i] = 1.0;
    }
    for (int pivot : pivots) {
        const std::size_t q = static_cast<std::size_t>(pivot);
        double* pivot_row = &W[q * width];
        const double d = pivot_row[q];
        // The negated comparison also rejects a NaN pivot.
        if (!(std::fabs(d) >= 1e-10))
            throw velquor::error("Pivot singular in matrix sweep function. Matrix is singular.");
        // A pivot listed twice is swept twice.
        for (std::size_t j = 0; j < width; ++j) pivot_row[j] = pivot_row[j] / d;
        for (std::size_t i = 0; i < n; ++i) {
            if (i == q) continue;
            double* row = &W[i * width];
            const double f = row[q];
            for (std::size_t j = 0; j < width; ++j) row[j] -= f * pivot_row[j];
        }
    }
    std::vector<char> swept(p, 0);
    for (int q : pivots) swept[static_cast<std::size_t>(q)] = 1;
    row_matrix result(n, std::vector<double>(p));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < p; ++j) result[i][j] = W[i * width + (swept[j] ? p + j : j)];
    return result;
}

}  // namespace velquor
