/*
 * Turns discriminant functions into class posteriors. class_score evaluates one class's linear or
 * quadratic score for a single row. discriminant_posteriors exponentiates and normalizes those
 * scores over the classes with a positive prior. When the plain sum is not finite and positive, it
 * recomputes with the scores shifted by the largest one. It then picks the predicted class.
 * Training and cached-model scoring both call it, with columns mapping model variables to data
 * columns.
 */
#include "models/classifiers/discriminant_posteriors.h"

#include <cmath>
#include <limits>

namespace velquor {

namespace {

// Computes constant + x'coefficients - x'Q x / 2; Q is dereferenced only when quadratic.
double class_score(bool quadratic, const std::vector<double>& coefficients, double constant, const row_matrix* Q,
                   const std::vector<double>& x) {
    double s = constant;
    const std::size_t p = x.size();
    for (std::size_t j = 0; j < p; ++j) {
        s += x[j] * coefficients[j];
        if (quadratic) {
            // Row j of the form summed first: one multiplication by x_j per row, not per term.
            const std::vector<double>& q = (*Q)[j];
            double t = 0.0;
            for (std::size_t l = 0; l < p; ++l) t += q[l] * x[l];
            s -= x[j] * 0.5 * t;
        }
    }
    return s;
}

}  // namespace

void discriminant_posteriors(bool quadratic, const row_matrix& coefficients, const std::vector<double>& constants,
                             const std::vector<row_matrix>& quadratic_matrices, const std::vector<double>& priors,
                             const row_matrix& data, const std::vector<std::size_t>& columns,
                             row_matrix& posteriors, std::vector<int>& predicted) {
    const std::size_t K = constants.size();
    const std::size_t p = coefficients.empty() ? 0 : coefficients[0].size();
    const std::size_t n = data.size();
    posteriors.assign(n, std::vector<double>(K, 0.0));
    predicted.assign(n, 0);
    std::vector<double> x(p), scores(K);
    std::vector<bool> active(K);
    // Classes with a prior not above 0 are never scored; their posterior stays at the 0 set by
    // assign.
    for (std::size_t k = 0; k < K; ++k) active[k] = priors[k] > 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Gathers the row's values in model variable order through columns, so data may hold extra
        // or reordered columns.
        for (std::size_t j = 0; j < p; ++j) x[j] = data[i][columns[j]];
        std::vector<double>& post = posteriors[i];
        double sum = 0.0, largest = -std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k < K; ++k) {
            if (!active[k]) continue;
            scores[k] = class_score(quadratic, coefficients[k], constants[k],
                                    quadratic ? &quadratic_matrices[k] : nullptr, x);
            post[k] = std::exp(scores[k]);
            sum += post[k];
            if (scores[k] > largest) largest = scores[k];
        }
        // A sum that overflowed or underflowed would give 0/0 or inf/inf: scale by the largest
        // score instead, which gives the same posteriors in exact arithmetic.
        if (!(std::isfinite(sum) && sum > 0.0) && std::isfinite(largest)) {
            // With scores 800 and 799, exp overflows and the sum is inf; shifting gives exp(0) = 1
            // and exp(-1) ≈ 0.368, so the posteriors are about 0.731 and 0.269.
            sum = 0.0;
            for (std::size_t k = 0; k < K; ++k) {
                if (!active[k]) continue;
                post[k] = std::exp(scores[k] - largest);
                sum += post[k];
            }
        }
        // best starts below any probability, and the test is strict, so ties go to the lowest
        // class index; a NaN never passes the test, which leaves predicted at 0.
        double best = -1.0;
        for (std::size_t k = 0; k < K; ++k) {
            post[k] /= sum;
            if (post[k] > best) {
                best = post[k];
                predicted[i] = static_cast<int>(k);
            }
        }
    }
}

}  // namespace velquor
