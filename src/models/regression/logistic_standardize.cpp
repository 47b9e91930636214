/*
 * Standardises the columns of X in place using weights. One pass gathers the weighted sums of x
 * and x², the next turns them into means and deviations, and a last pass rewrites every value as
 * (x - mean) / deviation. The record count, weight total, means and deviations go back through the
 * reference parameters.
 */
#include "models/regression/logistic_standardize.h"

#include <cmath>
#include <limits>

#include "core/error.h"

namespace velquor {

void standardize_columns(row_matrix& X, const std::vector<double>& weights, std::int32_t& numRecords,
                         double& sumWeights, std::vector<double>& means, std::vector<double>& stds) {
    if (X.size() != weights.size()) throw velquor::error("Data matrix is not conformable");
    // The width comes from the first row, so an empty matrix has none to give.
    if (X.empty()) throw velquor::error("Number of non-missing records in input data is 0");
    // numRecords is a 32-bit count, so a longer matrix is refused rather than truncated.
    if (X.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw velquor::error("Data matrix is not conformable");
    numRecords = static_cast<std::int32_t>(X.size());
    const std::size_t k = X[0].size();
    means.assign(k, 0.0);
    stds.assign(k, 0.0);
    sumWeights = 0.0;
    for (std::size_t i = 0; i < X.size(); ++i) {
        const double w = weights[i];
        const std::vector<double>& row = X[i];
        for (std::size_t j = 0; j < k; ++j) {
            means[j] += row[j] * w;
            stds[j] += w * row[j] * row[j];
        }
        sumWeights += w;
    }
    for (std::size_t j = 0; j < k; ++j) {
        means[j] /= sumWeights;
        // For example, x = 1 and 3 with weights 1 give mean 2 and deviation sqrt(10 / 2 - 4) = 1,
        // so the values become -1 and 1.
        stds[j] = std::sqrt(stds[j] / sumWeights - means[j] * means[j]);
        // A constant column has a deviation near 0; dividing by 1 instead leaves it as zeros after
        // centring.
        if (stds[j] < 1e-8) stds[j] = 1.0;
    }
    for (std::vector<double>& row : X)
        for (std::size_t j = 0; j < k; ++j) row[j] = (row[j] - means[j]) / stds[j];
}

}  // namespace velquor
