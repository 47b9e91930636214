/*
 * Scores each row of X as the intercept plus the sum of each column times its coefficient, then
 * passes that sum through a link. The link is the identity for linear scores and the logistic
 * function for logistic ones.
 */
#include "models/regression/coefficient_scoring.h"

#include <cmath>
#include <iostream>

#include "core/error.h"

namespace velquor {

namespace {

// Linear predictors: the intercept, then each column times its coefficient in column order.
template <typename Link>
void score_rows(const row_matrix& X, const std::vector<double>& coefs, std::vector<double>& scores, Link link) {
    if (X.empty()) {
        scores.clear();
        return;
    }
    const std::size_t k = X[0].size();
    // Example: a first row of 3 columns needs 4 coefficients, and coefs[3] is the intercept.
    if (coefs.size() != k + 1) {
        std::cout << "Data matrix and coefficients not match" << std::endl;
        throw velquor::error("Data matrix and coefficients not match");
    }
    for (const auto& row : X)
        if (row.size() < k) throw velquor::error("Data matrix and coefficients not match");
    // Scores are resized only after every check, so a throw leaves them untouched. Columns past k
    // in a wider row are ignored.
    scores.resize(X.size());
    for (std::size_t i = 0; i < X.size(); ++i) {
        double sum = coefs[k];
        const double* x = X[i].data();
        for (std::size_t j = 0; j < k; ++j) sum += x[j] * coefs[j];
        scores[i] = link(sum);
    }
}

}  // namespace

void score_linear_reg(const row_matrix& X, const std::vector<double>& coefs, std::vector<double>& scores) {
    score_rows(X, coefs, scores, [](double eta) { return eta; });
}

void score_logistic_reg(const row_matrix& X, const std::vector<double>& coefs, std::vector<double>& scores) {
    score_rows(X, coefs, scores, [](double eta) { return 1.0 / (std::exp(-eta) + 1.0); });
}

}  // namespace velquor
