// The augmented Dickey-Fuller test's two parts: the regression of a plain series, x_t - x_(t-1)
// on x_(t-1), the p lagged differences and the deterministic terms, by least squares through
// the pseudo-inverse of the normal equations; and MacKinnon's (2010) response-surface critical
// values of the Dickey-Fuller tau statistic.
#pragma once

#include <string>
#include <vector>

namespace velquor {

struct adf_estimate {
    double estimate = 0.0;        // coefficient of the lagged level
    double standard_error = 0.0;  // its standard error
    double statistic = 0.0;       // estimate / standard error (NaN for 0 / 0)
};

// terms: 0 none, 1 constant, 2 constant and trend t, 3 constant, t and t^2 (t the 0-based
// position). The caller keeps m = n - p - 1 rows at least as many as k = p + 1 + terms columns.
// When m = k the residual divisor is 1.
adf_estimate adf_regression(const std::vector<double>& x, int p, int terms);

// The 1 %, 5 % and 10 % critical values for sample size T: beta_inf + beta_1/T + beta_2/T^2 +
// beta_3/T^3. timeTerms is "nc", "c", "ct" or "ctt", compared case-sensitively; "nc" has one
// block for any N. Only the rows for one integrated variable (N = 1) are held, so "c", "ct" and
// "ctt" with another N fail with a message.
std::vector<double> mackinnon_criticalValue(int N, const std::string& timeTerms, int T);

}  // namespace velquor
