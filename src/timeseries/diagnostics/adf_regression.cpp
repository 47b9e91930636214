/*
 * Fits the ADF regression by least squares. Each row holds the lagged level, p lagged differences
 * and up to three deterministic columns, and the response is the current difference. Returns the
 * coefficient on the lagged level, its standard error and their ratio.
 */
#include "timeseries/diagnostics/adf_regression.h"

#include <cmath>
#include <cstddef>

#include "core/matrix_utils.h"
#include "matrix/pinv.h"
#include "matrix/row_matrix_ops.h"

namespace velquor {

adf_estimate adf_regression(const std::vector<double>& x, int p, int terms) {
    const std::size_t lags = static_cast<std::size_t>(p);
    // ADF_test refuses m < k before calling, so m is at least k here.
    const std::size_t m = x.size() - lags - 1, k = lags + 1 + static_cast<std::size_t>(terms);
    row_matrix X = new_matrix(m, k);
    std::vector<double> response(m);
    for (std::size_t i = 0; i < m; ++i) {
        // For example, with p = 2 the first row is t = 3: x2, x2 - x1, x1 - x0, and the response
        // is x3 - x2.
        const std::size_t t = lags + 1 + i;
        std::vector<double>& row = X[i];
        row[0] = x[t - 1];
        for (std::size_t j = 1; j <= lags; ++j) row[j] = x[t - j] - x[t - j - 1];
        // The trend is the 0-based index t in the whole series, not the row number.
        const double position = static_cast<double>(t);
        if (terms >= 1) row[lags + 1] = 1.0;
        if (terms >= 2) row[lags + 2] = position;
        if (terms >= 3) row[lags + 3] = position * position;
        response[i] = x[t] - x[t - 1];
    }

    const row_matrix Xt = transposed(X);
    // The pseudo-inverse still gives an answer when the columns are collinear.
    const row_matrix G = moore_penrose_inverse(matrix_multiply(Xt, X));
    const std::vector<double> b = matrix_vector_multiply(G, matrix_vector_multiply(Xt, response));
    const std::vector<double> fitted = matrix_vector_multiply(X, b);
    double rss = 0.0;
    for (std::size_t i = 0; i < m; ++i) rss += (response[i] - fitted[i]) * (response[i] - fitted[i]);
    double divisor = static_cast<double>(m) - static_cast<double>(k);
    // When m equals k the divisor would be 0; 1 is used instead.
    if (divisor <= 0.0) divisor = 1.0;

    adf_estimate e;
    e.estimate = b[0];
    // se = sqrt(RSS / (m - k) times [(X'X)+]_00), the diagonal entry for the lagged-level column.
    e.standard_error = std::sqrt(rss / divisor * G[0][0]);
    e.statistic = e.estimate / e.standard_error;
    return e;
}

}  // namespace velquor
