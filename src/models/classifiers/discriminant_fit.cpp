/*
 * Computes the class statistics and discriminant functions behind LDA and QDA.
 * fit_discriminant_classes sorts rows into classes by label. It takes each class mean and n - 1
 * covariance from class_mean_covariance and accumulates the pooled covariance.
 * discriminant_functions then takes the pseudo-inverse of the pooled covariance (LDA) or of each
 * class covariance (QDA) and forms per-class coefficients and constants. Callers run the two in
 * that order and pass the priors to the second.
 */
#include "models/classifiers/discriminant_fit.h"

#include <cmath>
#include <cstddef>
#include <map>

#include "matrix/lu.h"
#include "matrix/pinv.h"
#include "stats/freq_kernels.h"

namespace velquor {

// Uses one pass of sums and cross-products: cov = (sum x x'/n - mean mean') * n/(n - 1). For
// values 1 and 3 the mean is 2, the sum of products is 10, 10/2 - 4 = 1, and 1 * 2/1 = 2, the
// sample variance. Only the upper triangle is accumulated and then mirrored.
void class_mean_covariance(const row_matrix& rows, std::vector<double>& mean, row_matrix& covariance) {
    const std::size_t n = rows.size(), p = rows.empty() ? 0 : rows[0].size();
    const double dn = static_cast<double>(n);
    mean.assign(p, 0.0);
    for (const auto& r : rows)
        for (std::size_t j = 0; j < p; ++j) mean[j] += r[j];
    for (double& m : mean) m /= dn;
    row_matrix products(p, std::vector<double>(p, 0.0));
    for (const auto& r : rows)
        for (std::size_t j = 0; j < p; ++j)
            for (std::size_t l = j; l < p; ++l) products[j][l] += r[j] * r[l];
    covariance.assign(p, std::vector<double>(p, 0.0));
    for (std::size_t j = 0; j < p; ++j)
        for (std::size_t l = j; l < p; ++l) {
            const double s = (products[j][l] / dn - mean[j] * mean[l]) * dn / (dn - 1.0);
            covariance[j][l] = s;
            covariance[l][j] = s;
        }
}

discriminant_classes fit_discriminant_classes(const row_matrix& X, const std::vector<std::string>& classes) {
    discriminant_classes c;
    // Returning early on an empty X avoids reading X[0] for p.
    if (X.empty()) return c;
    std::vector<std::string>& labels = c.labels;
    std::vector<int>& counts = c.counts;
    row_matrix& means = c.means;
    std::vector<row_matrix>& covariances = c.covariances;
    row_matrix& pooled = c.pooled;
    const std::size_t N = X.size(), p = X[0].size();
    row_matrix table;
    count_text_levels(classes, labels, table);
    const std::size_t K = labels.size();
    counts.assign(K, 0);
    std::map<std::string, std::size_t> position;
    for (std::size_t k = 0; k < K; ++k) {
        // The level table holds counts as doubles; adding 0.1 before truncation keeps a value such
        // as 2.9999999 from becoming 2.
        counts[k] = static_cast<int>(table[k][0] + 0.1);
        position[labels[k]] = k;
    }
    std::vector<row_matrix> groups(K);
    // position maps each label to its class index, so every row lands in the group of its own
    // text.
    for (std::size_t i = 0; i < N; ++i) groups[position[classes[i]]].push_back(X[i]);
    means.assign(K, {});
    covariances.assign(K, {});
    pooled.assign(p, std::vector<double>(p, 0.0));
    for (std::size_t k = 0; k < K; ++k) {
        row_matrix& S = covariances[k];
        class_mean_covariance(groups[k], means[k], S);
        // Scaling the off-diagonals makes a singular matrix invertible; [[1,1],[1,1]] becomes
        // [[1,0.999999],[0.999999,1]] with determinant about 2e-6. The pooled sum below uses the
        // shrunk S.
        if (is_near_singular(S))
            for (std::size_t i = 0; i < p; ++i)
                for (std::size_t j = 0; j < p; ++j)
                    if (i != j) S[i][j] *= 0.999999;
        // The weight n_k - 1 undoes the class divisor, so pooled accumulates each class's
        // within-class scatter.
        const double weight = static_cast<double>(groups[k].size()) - 1.0;
        for (std::size_t i = 0; i < p; ++i)
            for (std::size_t j = 0; j < p; ++j) pooled[i][j] += weight * S[i][j];
    }
    // The pooled scatter is divided by N - K; for example 10 rows in 2 classes give 8.
    const double divisor = static_cast<double>(N) - static_cast<double>(K);
    for (auto& row : pooled)
        for (double& v : row) v /= divisor;
    return c;
}

namespace {

// Coefficients P m and the constant's share -m'P m / 2 of one class.
void linear_part(const row_matrix& P, const std::vector<double>& mean, std::vector<double>& coefficients,
                 double& constant) {
    // Gives coefficients P m and subtracts m'P m / 2 from the constant that the caller has already
    // started with the log prior.
    const std::size_t p = mean.size();
    coefficients.assign(p, 0.0);
    for (std::size_t j = 0; j < p; ++j)
        for (std::size_t l = 0; l < p; ++l) coefficients[j] += P[j][l] * mean[l];
    double form = 0.0;
    for (std::size_t j = 0; j < p; ++j)
        for (std::size_t l = 0; l < p; ++l) form += mean[j] * P[j][l] * mean[l];
    constant -= 0.5 * form;
}

}  // namespace

void discriminant_functions(bool quadratic, const row_matrix& means, const std::vector<row_matrix>& covariances,
                            const row_matrix& pooled, const std::vector<double>& priors, qdaResult& result) {
    const std::size_t K = means.size();
    result.coefficients.assign(K, {});
    result.constants.assign(K, 0.0);
    result.quadratic_matrices.clear();
    row_matrix P_pooled;
    // LDA shares one pseudo-inverse of the pooled covariance across all classes, so it is computed
    // once.
    if (!quadratic) P_pooled = moore_penrose_inverse(pooled);
    for (std::size_t k = 0; k < K; ++k) {
        double& constant = result.constants[k];
        // A zero prior leaves the constant at 0 instead of log 0; such classes are skipped by
        // discriminant_posteriors and shown as negative infinity in the report.
        constant = priors[k] == 0.0 ? 0.0 : std::log(priors[k]);
        if (quadratic) {
            // QDA adds -log|S_k| / 2. Together with linear_part and the -x'Q x / 2 applied at
            // scoring time, this gives the expanded log prior - log|S_k|/2 - (x - m)'Q(x - m)/2.
            constant -= 0.5 * std::log(determinant(covariances[k]));
            result.quadratic_matrices.push_back(moore_penrose_inverse(covariances[k]));
            linear_part(result.quadratic_matrices.back(), means[k], result.coefficients[k], constant);
        } else {
            linear_part(P_pooled, means[k], result.coefficients[k], constant);
        }
    }
}

}  // namespace velquor
