/*
 * Fits the augmented Dickey-Fuller regression and evaluates critical values for its tau statistic.
 * adf_regression builds the design matrix one row per usable observation and solves the normal
 * equations through the pseudo-inverse of X'X. It then reuses the same inverse for the standard
 * error of the lagged-level coefficient. mackinnon_criticalValue picks a coefficient block by case
 * and level and evaluates a cubic in 1/T. The two functions share no state; the statistic from the
 * first is compared with the values from the second.
 */
#include "timeseries/diagnostics/dickey_fuller.h"

#include <cmath>
#include <cstddef>

#include "core/error.h"
#include "core/matrix_utils.h"
#include "matrix/pinv.h"
#include "matrix/row_matrix_ops.h"

namespace velquor {

adf_estimate adf_regression(const std::vector<double>& x, int p, int terms) {
    const std::size_t lags = static_cast<std::size_t>(p);
    // Rows cover t = p+1 .. n-1, since each row needs x_(t-1) and p differences before it; for n =
    // 10, p = 2, terms = 1 this gives m = 7 rows and k = 4 columns.
    const std::size_t m = x.size() - lags - 1, k = lags + 1 + static_cast<std::size_t>(terms);
    row_matrix X = new_matrix(m, k);
    std::vector<double> response(m);
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t t = lags + 1 + i;
        std::vector<double>& row = X[i];
        row[0] = x[t - 1];
        // Column j holds the difference ending j steps back: for t = 5 and j = 1 it is x_4 - x_3.
        for (std::size_t j = 1; j <= lags; ++j) row[j] = x[t - j] - x[t - j - 1];
        const double position = static_cast<double>(t);
        if (terms >= 1) row[lags + 1] = 1.0;
        // The trend uses t, the index into x, not the row index i, so the first row's trend is p +
        // 1.
        if (terms >= 2) row[lags + 2] = position;
        if (terms >= 3) row[lags + 3] = position * position;
        response[i] = x[t] - x[t - 1];
    }

    const row_matrix Xt = transposed(X);
    // The pseudo-inverse keeps the solve defined even when X'X is singular, for example when a
    // column is constant.
    const row_matrix G = moore_penrose_inverse(matrix_multiply(Xt, X));
    const std::vector<double> b = matrix_vector_multiply(G, matrix_vector_multiply(Xt, response));
    const std::vector<double> fitted = matrix_vector_multiply(X, b);
    double rss = 0.0;
    for (std::size_t i = 0; i < m; ++i) rss += (response[i] - fitted[i]) * (response[i] - fitted[i]);
    double divisor = static_cast<double>(m) - static_cast<double>(k);
    // When m = k the fit leaves no residual degrees of freedom, so 1 stands in as the divisor
    // rather than 0 or a negative count.
    if (divisor <= 0.0) divisor = 1.0;

    adf_estimate e;
    e.estimate = b[0];
    // G[0][0] is the diagonal entry of (X'X)^-1 for the lagged level, so the residual variance
    // times it is the variance of b[0].
    e.standard_error = std::sqrt(rss / divisor * G[0][0]);
    e.statistic = e.estimate / e.standard_error;
    return e;
}

namespace {

// beta_inf, beta_1, beta_2, beta_3 for 1 %, 5 % and 10 %, per case, N = 1.
constexpr double coefficients[4][3][4] = {
    // nc
    {{-2.56574, -2.2358, -3.627, 0.0}, {-1.941, -0.2686, -3.365, 31.223}, {-1.61682, 0.2656, -2.714, 25.364}},
    // c
    {{-3.43035, -6.5393, -16.786, -79.433}, {-2.86154, -2.8903, -4.234, -40.040}, {-2.56677, -1.5384, -2.809, 0.0}},
    // ct
    {{-3.95877, -9.0531, -28.428, -134.155}, {-3.41049, -4.3904, -9.036, -45.374}, {-3.12705, -2.5856, -3.925, -22.380}},
    // ctt
    {{-4.37113, -11.5882, -35.819, -334.047}, {-3.83239, -5.9057, -12.490, -118.284}, {-3.55326, -3.6596, -5.293, -63.559}},
};

}  // namespace

std::vector<double> mackinnon_criticalValue(int N, const std::string& timeTerms, int T) {
    if (N > 12) throw velquor::error("N can not be large than 12 in mackinnon_criticalValue()");
    const char* const cases[] = {"nc", "c", "ct", "ctt"};
    std::size_t which = 4;
    for (std::size_t c = 0; c < 4 && which == 4; ++c)
        if (timeTerms == cases[c]) which = c;
    if (which == 4) throw velquor::error("timeTerms" + timeTerms + " is not valid");
    // The "nc" block is used for any N; only the other cases require N = 1.
    if (which != 0 && N != 1)
        throw velquor::error("Critical values for N other than 1 are not available in mackinnon_criticalValue()");
    const double t = static_cast<double>(T);
    std::vector<double> values(3);
    for (std::size_t level = 0; level < 3; ++level) {
        const double* b = coefficients[which][level];
        // For "c" at 5 % with T = 100: -2.86154 - 0.028903 - 0.0004234 - 0.0000400, about -2.8909.
        values[level] = b[0] + b[1] / t + b[2] / (t * t) + b[3] / (t * t * t);
    }
    return values;
}

}  // namespace velquor
