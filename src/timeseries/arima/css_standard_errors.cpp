/*
 * Approximates parameter covariance from a forward-difference Jacobian J of the objective's
 * predictions, as sigma^2 times the pseudo-inverse of J'J. It then gives t-values and two-sided
 * p-values with df degrees of freedom. One template serves both objectives, each needing a const
 * predictions(parameters).
 */
#include "timeseries/arima/css_standard_errors.h"

#include <cmath>
#include <cstddef>

#include "matrix/pinv.h"
#include "numeric/special_functions.h"

namespace velquor {

namespace {

template <typename Objective>
parameter_inference standard_errors(const Objective& objective, bool hasMean, double sigma, double df,
                                    const std::vector<double>& estimates) {
    const std::size_t K = estimates.size();
    const std::size_t first = hasMean ? 0 : 1;
    const double step = 0.0001;
    const std::vector<double> base = objective.predictions(estimates);
    const std::size_t n = base.size();

    // Column j of the Jacobian, stored column by column.
    std::vector<std::vector<double>> columns(K);
    // Parameter j alone is shifted and then restored, giving column j = (f(theta + 0.0001 e_j) -
    // f(theta)) / 0.0001.
    std::vector<double> moved = estimates;
    for (std::size_t j = first; j < K; ++j) {
        moved[j] = estimates[j] + step;
        const std::vector<double> shifted = objective.predictions(moved);
        moved[j] = estimates[j];
        columns[j].resize(n);
        for (std::size_t i = 0; i < n; ++i) columns[j][i] = (shifted[i] - base[i]) / step;
    }

    row_matrix a(K, std::vector<double>(K, 0.0));
    // Without a mean, column 0 is never filled. This unit diagonal keeps its row and column apart,
    // so the pseudo-inverse gives s[0][0] = 1.
    if (!hasMean) a[0][0] = 1.0;
    for (std::size_t j = first; j < K; ++j) {
        // J'J is symmetric, so only l >= j is summed and each sum fills both halves.
        for (std::size_t l = j; l < K; ++l) {
            double sum = 0.0;
            for (std::size_t i = 0; i < n; ++i) sum += columns[j][i] * columns[l][i];
            a[j][l] = sum;
            a[l][j] = sum;
        }
    }
    const row_matrix s = moore_penrose_inverse(a);

    parameter_inference out;
    out.standardErrors.assign(K, 0.0);
    out.tValues.assign(K, 0.0);
    out.pValues.assign(K, 0.0);
    for (std::size_t j = 0; j < K; ++j) {
        const double se = std::sqrt(s[j][j]) * sigma;
        out.standardErrors[j] = se;
        // A zero standard error leaves t and p at 0.
        if (se == 0.0) continue;
        const double t = estimates[j] / se;
        out.tValues[j] = t;
        // The p-value is two-sided: 2 (1 - T_df(|t|)).
        out.pValues[j] = (1.0 - t_cdf_nr(std::fabs(t), df)) * 2.0;
    }
    return out;
}

}  // namespace

parameter_inference arima_standard_errors(const GenericFunction3& objective, bool hasMean, double sigma, double df,
                                          const std::vector<double>& estimates) {
    return standard_errors(objective, hasMean, sigma, df, estimates);
}

parameter_inference sarima_standard_errors(const GenericFunctionForSARIMA& objective, bool hasMean, double sigma,
                                           double df, const std::vector<double>& estimates) {
    return standard_errors(objective, hasMean, sigma, df, estimates);
}

}  // namespace velquor
