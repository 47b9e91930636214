/*
 * Fits GARCH(1,1) by Nelder-Mead minimisation of the objective below. The search point carries an
 * unused leading slot, and fit_garch removes it from the result.
 */
#include "timeseries/simplex/garch.h"

#include <cmath>
#include <cstddef>

#include "core/error.h"
#include "stats/column_stats.h"
#include "timeseries/simplex/nelder_mead.h"

namespace velquor {

double garch_neg_log_likelihood(const std::vector<double>& returns, const std::vector<double>& point,
                                const std::vector<double>&) {
    // point[0] is not a parameter; the search starts it at 0.
    const double omega = point[1], alpha = point[2], beta = point[3];
    // The penalty replaces the likelihood wherever a parameter is negative, which steers the
    // simplex back into the valid region.
    if (omega < 0 || alpha < 0 || beta < 0) return nelder_mead_penalty;
    double sigma2 = sample_variance(returns), sum = 0.0;
    for (std::size_t t = 0; t < returns.size(); ++t) {
        // At t = 0 the recursion has no previous return, so sigma2 stays at the sample variance.
        if (t > 0) sigma2 = alpha * returns[t - 1] * returns[t - 1] + omega + beta * sigma2;
        sum += std::log(sigma2) + returns[t] * returns[t] / sigma2;
    }
    return sum;
}

std::vector<double> fit_garch(const std::vector<double>& returns, double omega0, double alpha0, double beta0) {
    bool converged = false;
    std::vector<double> best =
        nelder_mead_minimize(garch_neg_log_likelihood, returns, {0.0, omega0, alpha0, beta0}, {}, converged);
    if (!converged) throw velquor::error("Not converge in searching parameters in garch");
    // Drops the leading slot from the search result before returning it.
    best.erase(best.begin());
    return best;
}

}  // namespace velquor
