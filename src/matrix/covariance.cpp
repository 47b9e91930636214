/*
 * Computes column covariances and correlations of a row-major data matrix, Minkowski distances
 * between its rows, and conversions between covariance, correlation and standard-deviation forms.
 * correlation_matrix calls covariance_matrix and normalises its result; the other kernels stand
 * alone. The kernels that read X[0] need at least one row, and every row is indexed up to the
 * width of the first. Each kernel returns a new matrix and leaves its input unchanged.
 */
#include "matrix/covariance.h"

#include <cmath>
#include <vector>

#include "core/matrix_utils.h"
#include "core/text_numbers.h"

namespace velquor {

row_matrix covariance_matrix(const row_matrix& X) {
    // X[0] is read here, so X needs at least one row; n = 0 would also make the division of the
    // means by n meaningless.
    const std::size_t n = X.size(), p = X[0].size();
    std::vector<double> mean(p, 0.0);
    for (const auto& row : X)
        for (std::size_t j = 0; j < p; ++j) mean[j] += row[j];
    for (double& m : mean) m /= static_cast<double>(n);
    // Upper triangle in one flat block, row j holding columns j..p-1, and the centred row formed
    // once per observation: the inner loop then runs over contiguous memory.
    std::vector<double> upper(p * p, 0.0), centred(p);
    for (const auto& row : X) {
        for (std::size_t j = 0; j < p; ++j) centred[j] = row[j] - mean[j];
        for (std::size_t j = 0; j < p; ++j) {
            // Row j of the flat block starts at j * p, and only columns j..p-1 are filled. With p
            // = 3, row 1 uses offsets 4 and 5.
            double* s = &upper[j * p];
            const double dj = centred[j];
            for (std::size_t k = j; k < p; ++k) s[k] += centred[k] * dj;
        }
    }
    row_matrix S(p, std::vector<double>(p));
    for (std::size_t j = 0; j < p; ++j)
        for (std::size_t k = j; k < p; ++k) S[j][k] = S[k][j] = upper[j * p + k] / static_cast<double>(n);
    return S;
}

row_matrix correlation_matrix(const row_matrix& X) {
    const row_matrix S = covariance_matrix(X);
    const std::size_t p = S.size();
    row_matrix R(p, std::vector<double>(p, 0.0));
    for (std::size_t i = 0; i < p; ++i) {
        R[i][i] = 1.0;
        for (std::size_t j = i + 1; j < p; ++j) {
            // Dividing by each root in turn avoids forming S[i][i] * S[j][j], which could overflow
            // or underflow before the square root.
            R[i][j] = is_zero(S[i][i]) || is_zero(S[j][j]) ? 0.0 : S[i][j] / std::sqrt(S[i][i]) / std::sqrt(S[j][j]);
            R[j][i] = R[i][j];
        }
    }
    return R;
}

row_matrix distance_matrix(const row_matrix& X, double r) {
    // Like covariance_matrix, this needs at least one row because X[0] is read.
    const std::size_t n = X.size(), m = X[0].size();
    row_matrix D(n, std::vector<double>(n, 0.0));
    std::vector<double> d(m);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            double largest = 0.0;
            for (std::size_t k = 0; k < m; ++k) {
                d[k] = std::fabs(X[i][k] - X[j][k]);
                if (d[k] > largest) largest = d[k];
            }
            double distance = 0.0;
            // When the rows are equal, the distance is 0 and no division by largest is attempted.
            if (is_zero(largest)) {
                distance = 0.0;
            } else if (r == k_chebyshev_power) {
                distance = largest;
            } else {
                double s = 0.0;
                // pow(x, 1) is x and pow(x, 2) is x * x exactly; the multiplications spare the
                // common powers a library call per element.
                if (r == 1.0)
                    for (std::size_t k = 0; k < m; ++k) s += d[k] / largest;
                else if (r == 2.0)
                    for (std::size_t k = 0; k < m; ++k) {
                        const double q = d[k] / largest;
                        s += q * q;
                    }
                else
                    for (std::size_t k = 0; k < m; ++k) s += std::pow(d[k] / largest, r);
                // The sum is taken back to the original scale. For differences (3, 4) and r = 2:
                // largest is 4, the scaled terms are 0.75 and 1, s = 1.5625, the root is 1.25, and
                // 1.25 * 4 = 5.
                distance = std::pow(s, 1.0 / r) * largest;
            }
            D[i][j] = D[j][i] = distance;
        }
    return D;
}

// The diagonal is computed rather than set to 1, so it is S[i][i] / sqrt S[i][i] / sqrt S[i][i],
// or 0 where that variance is zero.
row_matrix correlation_from_covariance(const row_matrix& S) {
    const std::size_t n = S.size();
    row_matrix R = new_matrix(n, n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            if (is_zero(S[i][i]) || is_zero(S[j][j])) R[i][j] = 0.0;
            else R[i][j] = S[i][j] / std::sqrt(S[i][i]) / std::sqrt(S[j][j]);
        }
    return R;
}

row_matrix covariance_from_correlation(const row_matrix& R, const std::vector<double>& s) {
    const std::size_t n = R.size();
    row_matrix S = new_matrix(n, n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) S[i][j] = (s[i] * R[i][j]) * s[j];
    return S;
}

std::vector<double> deviations_from_covariance(const row_matrix& S) {
    const std::size_t n = S.size();
    std::vector<double> s(n);
    // std::sqrt of a negative diagonal entry gives NaN.
    for (std::size_t i = 0; i < n; ++i) s[i] = std::sqrt(S[i][i]);
    return s;
}

}  // namespace velquor
