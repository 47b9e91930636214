/*
 * Computes Black-Litterman posterior returns and covariance from worksheet ranges. It reads prior
 * returns Pi, covariance Sigma, the view matrix P and view returns Q, then takes Omega as given or
 * derives a diagonal Omega from confidence levels. Prior and views are combined with
 * pseudo-inverses throughout. Weights are the pseudo-inverse of delta times a covariance, applied
 * to returns. The report shows the views, then the prior and posterior returns, weights and
 * covariances.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "core/matrix_utils.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "matrix/pinv.h"
#include "matrix/row_matrix_ops.h"
#include "optim/programming/programming_functions.h"

namespace velquor {

namespace {

// The pseudo-inverse of Omega over the views of finite variance, zeros in the rows and columns
// of the others: a view of infinite variance carries no weight.
row_matrix view_precision(const row_matrix& omega) {
    // For example, with Omega = diag(0.1, inf, 0.2), the kept views are {0, 2}, only their 2 x 2
    // block is inverted, and W has zeros in row and column 1.
    const std::size_t k = omega.size();
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < k; ++i)
        if (!std::isinf(omega[i][i])) kept.push_back(i);
    // When all variances are finite, the whole matrix is inverted directly.
    if (kept.size() == k) return moore_penrose_inverse(omega);
    row_matrix W = new_matrix(k, k);
    // When every view has infinite variance, W is all zeros and P'WP adds nothing to the prior.
    if (kept.empty()) return W;
    row_matrix reduced = new_matrix(kept.size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        for (std::size_t j = 0; j < kept.size(); ++j) reduced[i][j] = omega[kept[i]][kept[j]];
    const row_matrix inverse = moore_penrose_inverse(reduced);
    for (std::size_t i = 0; i < kept.size(); ++i)
        for (std::size_t j = 0; j < kept.size(); ++j) W[kept[i]][kept[j]] = inverse[i][j];
    return W;
}

void write_row(CellMatrix& report, std::size_t row, std::size_t column, const std::vector<double>& values) {
    for (std::size_t j = 0; j < values.size(); ++j) report(row, column + j) = values[j];
}

}  // namespace

CellMatrix Black_Litterman(const CellMatrix& assetReturns, const CellMatrix& assetCov,
                           const CellMatrix& viewAssetWeights, const CellMatrix& viewReturns,
                           const CellMatrix& viewCov, const CellMatrix& viewConfidenceLevels,
                           const CellMatrix& riskAversionCoef, const CellMatrix& tau) {
    std::vector<double> Pi;
    range_to_vector(assetReturns, Pi, "Input assetReturns must be in one row or one column");
    const std::size_t n = Pi.size();
    // The shape is checked before reading, so a non-square range fails with its own message.
    if (assetCov.RowsInStructure() != assetCov.ColumnsInStructure())
        throw velquor::error("Input matrix assetCov must be a square matrix");
    const row_matrix Sigma = range_to_matrix(assetCov);
    if (Sigma.size() != n) throw velquor::error("Input matrix assetCov must be the same size as assetReturns");
    const row_matrix P = range_to_matrix(viewAssetWeights);
    const std::size_t k = P.size();
    // Zero views are rejected with the same message as a column count that differs from n.
    if (k == 0 || P[0].size() != n)
        throw velquor::error("The number of columns in viewAssetWeights must be the same as the size of assetReturns");
    std::vector<double> Q;
    range_to_vector(viewReturns, Q, "Input expectedReturnsViews must be in one row or one column");
    if (Q.size() != k)
        throw velquor::error(
            "Input vector viewReturns must be the same size as the number of rows in viewAssetWeights");
    row_matrix Omega;
    arg_to_matrix(viewCov, Omega, "viewCov matrix must be a symmetric matrix");
    // An empty viewCov means Omega is derived below from the confidence levels.
    const bool derived = Omega.empty();
    if (!derived) {
        if (Omega.size() != Omega[0].size()) throw velquor::error("Input matrix viewCov must be a square matrix");
        if (Omega.size() != k)
            throw velquor::error(
                "Input square matrix viewCov must be the same size as the number of rows in viewAssetWeights");
    }
    // Each view starts at a confidence of 0.5, and the size check below still applies if a range
    // was given.
    std::vector<double> levels(k, 0.5);
    range_to_vector_optional(viewConfidenceLevels, levels, "Input viewConfidenceLevels must be in one row or one column");
    if (levels.size() != k)
        throw velquor::error(
            "Input vector viewConfidenceLevels must be the same size as the number of rows in viewAssetWeights");
    // Defaults are delta = 2.5 and tau = 0.025; the bounds checks apply to supplied values too.
    double delta = 2.5, t = 0.025;
    arg_to_double(riskAversionCoef, delta, "Input riskAversionCoef must be a number");
    if (delta < 0.0) throw velquor::error("Input riskAversionCoef must be non-negative");
    arg_to_double(tau, t, "Input tau must be a number");
    if (t < 0.0 || t > 1.0) throw velquor::error("Input tau must be between 0 and 1 inclusive");

    if (derived) {
        Omega = new_matrix(k, k);
        for (std::size_t i = 0; i < k; ++i) {
            // x = P_i' Sigma P_i, the prior variance of view i. With confidence 0.5, tau 0.025 and
            // x = 0.04, Omega_ii = (0.5 / 0.5) * 0.025 * 0.04 = 0.001.
            const double x = dot_product(P[i], matrix_vector_multiply(Sigma, P[i]));
            // No confidence at all: the view's variance is infinite.
            Omega[i][i] = levels[i] == 0.0 ? std::numeric_limits<double>::infinity()
                                           : ((1 - levels[i]) * t / levels[i]) * x;
        }
    }

    // T is the pseudo-inverse of tau Sigma, the prior precision that weights Pi below.
    const row_matrix T = moore_penrose_inverse(matrix_scale(t, Sigma));
    const row_matrix W = view_precision(Omega);
    const row_matrix Pt = matrix_transpose(P);
    const row_matrix PtW = matrix_multiply(Pt, W);
    // M is the pseudo-inverse of the prior precision plus the view precision P'WP, and it serves
    // as the covariance of the posterior mean.
    const row_matrix M = moore_penrose_inverse(matrix_add(T, matrix_multiply(PtW, P)));
    // mu = M (T Pi + P'W Q): a precision-weighted blend of the prior returns and the view returns.
    const std::vector<double> mu =
        matrix_vector_multiply(M, vector_add(matrix_vector_multiply(T, Pi), matrix_vector_multiply(PtW, Q)));
    // The posterior covariance adds the uncertainty of the mean, M, to Sigma.
    const row_matrix SigmaPost = matrix_add(Sigma, M);
    const std::vector<double> wPrior = matrix_vector_multiply(moore_penrose_inverse(matrix_scale(delta, Sigma)), Pi);
    const std::vector<double> wPost = matrix_vector_multiply(moore_penrose_inverse(matrix_scale(delta, SigmaPost)), mu);

    // Rows: views in rows 4 to 3 + k, prior rows 6 + k to 5 + k + n, and posterior rows 8 + k + n
    // to 7 + k + 2n. Columns must fit both P, Q and Omega (n + k + 1) and the two leading columns
    // plus a covariance row (n + 2).
    CellMatrix report(k + 2 * n + 8, std::max(n + 2, n + k + 1));
    report(0, 0) = "Black-Litterman Model";
    report(2, 0) = "Views";
    report(3, 0) = "P";
    report(3, n) = "Q";
    report(3, n + 1) = "Omega";
    for (std::size_t i = 0; i < k; ++i) {
        write_row(report, 4 + i, 0, P[i]);
        report(4 + i, n) = Q[i];
        // Omega is written as used, derived or given, so a view of zero confidence shows an
        // infinite variance.
        write_row(report, 4 + i, n + 1, Omega[i]);
    }
    report(5 + k, 0) = "Prior Returns";
    report(5 + k, 1) = "Prior Weights";
    report(5 + k, 2) = "Prior Cov Matrix";
    report(7 + k + n, 0) = "Posterior Returns";
    report(7 + k + n, 1) = "Posterior Weights";
    report(7 + k + n, 2) = "Posterior Cov Matrix";
    for (std::size_t i = 0; i < n; ++i) {
        report(6 + k + i, 0) = Pi[i];
        report(6 + k + i, 1) = wPrior[i];
        write_row(report, 6 + k + i, 2, Sigma[i]);
        report(8 + k + n + i, 0) = mu[i];
        report(8 + k + n + i, 1) = wPost[i];
        write_row(report, 8 + k + n + i, 2, SigmaPost[i]);
    }
    return report;
}

VELQUOR_FUNCTION(Black_Litterman, " Finds posterior expected returns and covariance matrix using the Black-Litterman Model ",
                 range("assetReturns", " A vector of the prior returns of the assets "),
                 range("assetCov", " A covariance matrix of the assets "),
                 range("viewAssetWeights", " A matrix of asset weights within each view; Rows: specific views; Columns: assets "),
                 range("viewReturns", " A vector of expected returns for each view "),
                 range("viewCov",
                       " Optional: direct input of diagonal covariance matrix of the views; if missing, it will be calculated from each view's weights and confidence level. Default: missing "),
                 range("viewConfidenceLevels",
                       " Optional: a vector of confidence levels for each view between 0 and 1 inclusive. Default: 0.5 "),
                 range("riskAversionCoef", " Optional: a risk aversion coefficient. Default: 2.5 "),
                 range("tau",
                       " Optional: a number indicating the uncertainty of the CAPM distribution between 0 and 1 inclusive. Default: 0.025 "))

}  // namespace velquor
