/*
 * Sheet front ends for the portfolio models. Each reads and checks its cells, applies defaults,
 * checks that the output fits the sheet, and calls efficient_frontier_points or
 * black_litterman_fit. It then lays the result out in a CellMatrix. All input shape checks run
 * before the model is fitted, so a bad range ends with an error text rather than reaching the
 * matrix code. write_row copies a vector across one row.
 */
#include <algorithm>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "optim/programming/portfolio.h"
#include "optim/programming/programming_functions.h"

namespace velquor {

namespace {

// Writes values rightward from column `column`; the caller sizes the report to hold them.
void write_row(CellMatrix& report, std::size_t row, std::size_t column, const std::vector<double>& values) {
    for (std::size_t j = 0; j < values.size(); ++j) report(row, column + j) = values[j];
}

}  // namespace

CellMatrix efficient_frontier(const CellMatrix& assetReturns, const CellMatrix& assetCov,
                              const CellMatrix& portfolioMinReturn, const CellMatrix& portfolioMaxReturn,
                              const CellMatrix& numberOfPoints, const CellMatrix& allowNegativeWeights) {
    std::vector<double> r;
    range_to_vector(assetReturns, r, "Input assetReturns must be in one row or one column");
    const std::size_t n = r.size();
    const row_matrix S = range_to_matrix(assetCov);
    // n is tested first, so S[0] is not read from an empty matrix and the min and max below get a
    // non-empty range.
    if (n == 0 || S.size() != n || S[0].size() != n)
        throw velquor::error("assetCov must be a square matrix with the same size as assetReturns");
    // Defaults that the optional cells may override: the lowest and highest asset returns.
    double lo = *std::min_element(r.begin(), r.end()), hi = *std::max_element(r.begin(), r.end());
    arg_to_double(portfolioMinReturn, lo, "Input portfolioMinReturn must be a number");
    arg_to_double(portfolioMaxReturn, hi, "Input portfolioMaxReturn must be a number");
    int K = 20;
    arg_to_int(numberOfPoints, K, "Input numberOfPoints must be a positive integer");
    // A non-positive K is refused before the report is sized from it.
    if (K <= 0) throw velquor::error("Input numberOfPoints must be a positive integer");
    bool negative_weights = true;
    arg_to_bool(allowNegativeWeights, negative_weights, "Input allowNegativeWeights must be either TRUE or FALSE");

    // K + 2 rows are the header, the K points and a trailing unwritten row. The columns are the
    // index, stdev, target and the n weights: K = 20 and n = 4 give 22 x 7.
    const std::size_t rows = static_cast<std::size_t>(K) + 2, columns = n + 3;
    // Checked before the report is allocated.
    check_result_fits_sheet(rows, columns);
    CellMatrix report(rows, columns);
    report(0, 0) = "#";
    report(0, 1) = "stdev_p";
    report(0, 2) = "r_p";
    for (std::size_t i = 0; i < n; ++i) report(0, i + 3) = "w" + std::to_string(i + 1);
    // k counts from 1, so point k lands in report row k, just below the header.
    int k = 0;
    for (const frontier_point& point : efficient_frontier_points(r, S, lo, hi, K, negative_weights)) {
        ++k;
        report(k, 0) = k;
        if (point.solved) {
            report(k, 1) = point.stdev;
            report(k, 2) = point.target;
            for (std::size_t i = 0; i < point.weights.size(); ++i) report(k, i + 3) = point.weights[i];
        } else {
            report(k, 1) = "No solution";
            report(k, 2) = point.target;
        }
    }
    return report;
}

VELQUOR_FUNCTION(efficient_frontier, " Finds the efficient frontier for portfolios ",
                 range("assetReturns", " Input vector asset returns "),
                 range("assetCov", " Input asset covariance matrix "),
                 range("portfolioMinReturn", " Optional: Input minimum return of portfolio. Default: min(assetReturns) "),
                 range("portfolioMaxReturn", " Optional: Input maximum return of portfolio. Default: max(assetReturns) "),
                 range("numberOfPoints", " Optional: Number of returns of portfolios to look at. Default: 20 "),
                 range("allowNegativeWeights", " Optional: Boolean for whether weights can be negative. Default: TRUE "))

CellMatrix Black_Litterman(const CellMatrix& assetReturns, const CellMatrix& assetCov,
                           const CellMatrix& viewAssetWeights, const CellMatrix& viewReturns,
                           const CellMatrix& viewCov, const CellMatrix& viewConfidenceLevels,
                           const CellMatrix& riskAversionCoef, const CellMatrix& tau) {
    std::vector<double> Pi;
    range_to_vector(assetReturns, Pi, "Input assetReturns must be in one row or one column");
    const std::size_t n = Pi.size();
    // The shape is checked on the range before conversion; the converted size is then compared
    // with the returns.
    if (assetCov.RowsInStructure() != assetCov.ColumnsInStructure())
        throw velquor::error("Input matrix assetCov must be a square matrix");
    const row_matrix Sigma = range_to_matrix(assetCov);
    if (Sigma.size() != n) throw velquor::error("Input matrix assetCov must be the same size as assetReturns");
    const row_matrix P = range_to_matrix(viewAssetWeights);
    const std::size_t k = P.size();
    // k == 0 is refused first, so P[0] is not read from an empty matrix.
    if (k == 0 || P[0].size() != n)
        throw velquor::error("The number of columns in viewAssetWeights must be the same as the size of assetReturns");
    std::vector<double> Q;
    range_to_vector(viewReturns, Q, "Input expectedReturnsViews must be in one row or one column");
    if (Q.size() != k)
        throw velquor::error(
            "Input vector viewReturns must be the same size as the number of rows in viewAssetWeights");
    row_matrix Omega;
    // If Omega stays empty, black_litterman_fit derives it from the confidence levels.
    arg_to_matrix(viewCov, Omega, "viewCov matrix must be a symmetric matrix");
    if (!Omega.empty()) {
        // The square check comes before the size check and compares the row count with the first
        // row's length.
        if (Omega.size() != Omega[0].size()) throw velquor::error("Input matrix viewCov must be a square matrix");
        if (Omega.size() != k)
            throw velquor::error(
                "Input square matrix viewCov must be the same size as the number of rows in viewAssetWeights");
    }
    // Pre-filled with 0.5 per view; the size is checked again afterwards, since a supplied range
    // may hold a different count.
    std::vector<double> levels(k, 0.5);
    range_to_vector_optional(viewConfidenceLevels, levels, "Input viewConfidenceLevels must be in one row or one column");
    if (levels.size() != k)
        throw velquor::error(
            "Input vector viewConfidenceLevels must be the same size as the number of rows in viewAssetWeights");
    double delta = 2.5, t = 0.025;
    arg_to_double(riskAversionCoef, delta, "Input riskAversionCoef must be a number");
    if (delta < 0.0) throw velquor::error("Input riskAversionCoef must be non-negative");
    arg_to_double(tau, t, "Input tau must be a number");
    if (t < 0.0 || t > 1.0) throw velquor::error("Input tau must be between 0 and 1 inclusive");
    // The views (k rows beside Omega's k columns), then the prior and the posterior (n rows each).
    const std::size_t rows = k + 2 * n + 8, columns = std::max(n + 2, n + k + 1);
    check_result_fits_sheet(rows, columns);

    // fit.Omega, not the input, is written below, so an Omega derived from the levels is shown
    // too.
    const black_litterman_result fit = black_litterman_fit(Pi, Sigma, P, Q, Omega, levels, delta, t);

    CellMatrix report(rows, columns);
    report(0, 0) = "Black-Litterman Model";
    report(2, 0) = "Views";
    report(3, 0) = "P";
    report(3, n) = "Q";
    report(3, n + 1) = "Omega";
    // Each view row has P_i in columns 0..n-1, Q_i in column n and the Omega row from column n +
    // 1.
    for (std::size_t i = 0; i < k; ++i) {
        write_row(report, 4 + i, 0, P[i]);
        report(4 + i, n) = Q[i];
        write_row(report, 4 + i, n + 1, fit.Omega[i]);
    }
    report(5 + k, 0) = "Prior Returns";
    report(5 + k, 1) = "Prior Weights";
    report(5 + k, 2) = "Prior Cov Matrix";
    report(7 + k + n, 0) = "Posterior Returns";
    report(7 + k + n, 1) = "Posterior Weights";
    report(7 + k + n, 2) = "Posterior Cov Matrix";
    // The prior and posterior blocks are filled in one pass, the posterior n + 2 rows below the
    // prior.
    for (std::size_t i = 0; i < n; ++i) {
        report(6 + k + i, 0) = Pi[i];
        report(6 + k + i, 1) = fit.wPrior[i];
        write_row(report, 6 + k + i, 2, Sigma[i]);
        report(8 + k + n + i, 0) = fit.mu[i];
        report(8 + k + n + i, 1) = fit.wPost[i];
        write_row(report, 8 + k + n + i, 2, fit.SigmaPost[i]);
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
