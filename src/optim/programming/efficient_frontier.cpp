/*
 * Sheet function that builds a mean-variance efficient frontier table. It parses the returns, the
 * covariance and the options, then fills one row per target return from lo to hi below a header in
 * row 0. With short sales allowed, one bordered matrix is pseudo-inverted and reused for every
 * target. Otherwise each target is a quadratic programme solved through quadratic_prog_solve.
 * portfolio_stdev and write_point turn each weight vector into one report row.
 */
#include <algorithm>
#include <cmath>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "core/matrix_utils.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "matrix/pinv.h"
#include "matrix/row_matrix_ops.h"
#include "optim/programming/lemke.h"
#include "optim/programming/programming_functions.h"

namespace velquor {

namespace {

// sqrt(w'Sw) by a full double loop; S must be at least w.size() by w.size().
double portfolio_stdev(const std::vector<double>& w, const row_matrix& S) {
    double sum = 0.0;
    for (std::size_t i = 0; i < w.size(); ++i)
        for (std::size_t j = 0; j < w.size(); ++j) sum += w[i] * w[j] * S[i][j];
    return std::sqrt(sum);
}

void write_point(CellMatrix& report, int k, double target, const std::vector<double>& w, const row_matrix& S) {
    report(k, 0) = k;
    report(k, 1) = portfolio_stdev(w, S);
    report(k, 2) = target;
    for (std::size_t i = 0; i < w.size(); ++i) report(k, i + 3) = w[i];
}

}  // namespace

CellMatrix efficient_frontier(const CellMatrix& assetReturns, const CellMatrix& assetCov,
                              const CellMatrix& portfolioMinReturn, const CellMatrix& portfolioMaxReturn,
                              const CellMatrix& numberOfPoints, const CellMatrix& allowNegativeWeights) {
    std::vector<double> r;
    range_to_vector(assetReturns, r, "Input assetReturns must be in one row or one column");
    const std::size_t n = r.size();
    const row_matrix S = range_to_matrix(assetCov);
    // n == 0 is tested first, so S[0] is never read from an empty matrix and min_element below
    // never gets an empty range.
    if (n == 0 || S.size() != n || S[0].size() != n)
        throw velquor::error("assetCov must be a square matrix with the same size as assetReturns");
    // Defaults before the optional cells are read: the lowest and highest asset returns.
    double lo = *std::min_element(r.begin(), r.end()), hi = *std::max_element(r.begin(), r.end());
    arg_to_double(portfolioMinReturn, lo, "Input portfolioMinReturn must be a number");
    arg_to_double(portfolioMaxReturn, hi, "Input portfolioMaxReturn must be a number");
    int K = 20;
    arg_to_int(numberOfPoints, K, "Input numberOfPoints must be a positive integer");
    if (K <= 0) throw velquor::error("Input numberOfPoints must be a positive integer");
    bool negative_weights = true;
    arg_to_bool(allowNegativeWeights, negative_weights, "Input allowNegativeWeights must be either TRUE or FALSE");

    // K + 2 rows hold the header in row 0, the K points in rows 1..K and a trailing row that is
    // never written. The n + 3 columns hold the index, the stdev, the target and the n weights.
    CellMatrix report(static_cast<std::size_t>(K) + 2, n + 3);
    report(0, 0) = "#";
    report(0, 1) = "stdev_p";
    report(0, 2) = "r_p";
    for (std::size_t i = 0; i < n; ++i) report(0, i + 3) = "w" + std::to_string(i + 1);
    // Evenly spaced targets: lo = 0.02, hi = 0.10 and K = 5 give 0.02, 0.04, 0.06, 0.08, 0.10; the
    // K == 1 case avoids dividing by zero.
    auto target = [&](int k) { return K == 1 ? lo : (hi - lo) * (k - 1) / (K - 1) + lo; };

    if (negative_weights) {
        // Least variance under sum(w) = 1 and r.w = t: the bordered system, inverted once.
        row_matrix B = new_matrix(n + 2, n + 2);
        // B = [[S, 1, r], [1', 0, 0], [r', 0, 0]] holds the first-order conditions, with the two
        // Lagrange multipliers as the last two unknowns; the bottom-right 2x2 block is never
        // written.
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) B[i][j] = S[i][j];
            B[i][n] = B[n][i] = 1.0;
            B[i][n + 1] = B[n + 1][i] = r[i];
        }
        // A pseudo-inverse rather than an inverse, so a singular B (for instance all returns
        // equal) still yields a least-squares answer.
        const row_matrix P = moore_penrose_inverse(B);
        std::vector<double> e(n + 2, 0.0);
        e[n] = 1.0;
        for (int k = 1; k <= K; ++k) {
            const double t = target(k);
            e[n + 1] = t;
            // Solves B y = (0, ..., 0, 1, t): the first n entries are the weights, and the resize
            // drops the two multipliers.
            std::vector<double> y = matrix_vector_multiply(P, e);
            y.resize(n);
            write_point(report, k, t, y, S);
        }
        return report;
    }

    // Without short sales each point is a quadratic programme: min 0.5 w'Sw, sum(w) = 1, r.w = t, w >= 0.
    const std::vector<double> c(n, 0.0);
    // Row 0 is sum(w), row 1 is r.w and rows 2..n+1 are w_i >= 0. nEq = 2 below makes the first
    // two rows equalities. Only b[1] changes between targets.
    row_matrix A = new_matrix(n + 2, n);
    std::vector<double> b(n + 2, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        A[0][i] = 1.0;
        A[1][i] = r[i];
        A[i + 2][i] = 1.0;
    }
    b[0] = 1.0;
    for (int k = 1; k <= K; ++k) {
        const double t = target(k);
        b[1] = t;
        std::vector<double> w;
        // Any code other than 1 becomes a "No solution" row. A cycling run throws out of the whole
        // function instead.
        if (quadratic_prog_solve(c, S, A, b, 2, w) == 1) {
            write_point(report, k, t, w, S);
        } else {
            report(k, 0) = k;
            report(k, 1) = "No solution";
            report(k, 2) = t;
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

}  // namespace velquor
