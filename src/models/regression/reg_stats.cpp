/*
 * Derives the analysis-of-variance figures of a least-squares fit from its R-square and the
 * weighted moments of y alone, and gives the two-sided Student t tail through the incomplete beta
 * function.
 */
#include "models/regression/reg_stats.h"

#include <cmath>

#include "numeric/special_functions.h"

namespace velquor {

namespace {
constexpr double k_epsilon = 2.220446049250313e-16;
}

void compute_reg_stats(int num_records, int num_params, double sum_weights, double r_square, double y_mean,
                       double y_std, regressionStats& stats) {
    const int n = num_records, p = num_params;
    stats.num_records = n;
    stats.num_params = p;
    stats.sum_weights = sum_weights;
    stats.y_mean = y_mean;
    stats.y_pred_mean = y_mean;
    // Example: y_std 2 and sum_weights 10 give sst 40; with r_square 0.75, sse is 10 and ssr is
    // 30.
    stats.sst = y_std * y_std * sum_weights;
    stats.sse = (1.0 - r_square) * stats.sst;
    stats.ssr = stats.sst - stats.sse;
    const double error_df = static_cast<double>(n - p);
    stats.rmse = n > p ? std::sqrt(stats.sse / error_df) : 0.0;
    stats.coeff_var = stats.rmse / y_mean;
    stats.r_square = r_square;
    stats.adj_r_square = n > p ? 1.0 - static_cast<double>(n - 1) * (1.0 - r_square) / error_df : r_square;
    stats.f_value = 0.0;
    stats.p_value = 1.0;
    // An F test needs a model degree of freedom (p >= 2), an error degree of freedom (n > p) and
    // an R-square not within epsilon of 1, where the ratio would blow up.
    if (p >= 2 && n > p && std::fabs(1.0 - r_square) > k_epsilon) {
        const double model_df = static_cast<double>(p - 1);
        stats.f_value = (r_square / (1.0 - r_square)) * (error_df / model_df);
        stats.p_value = 1.0 - f_cdf_nr(stats.f_value, model_df, error_df);
    }
}

double t_two_sided_p(double t, double d) {
    const double a = std::fabs(t);
    return betai(d / 2.0, 0.5, d / (a * a + d));
}

}  // namespace velquor
