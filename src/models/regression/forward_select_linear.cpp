/*
 * Runs forward stepwise selection by sweeping an augmented correlation matrix.
 * forward_select_standardized sweeps one pivot per entered column, so the last column holds the
 * standardised coefficients and A[p][p] the unexplained share of y. forward_select_linear_reg
 * feeds it the weighted cross products and converts the result back to the data's units, intercept
 * included. forward_select_t_probability supplies the p values for both the entry test and the
 * final coefficients.
 */
#include "models/regression/forward_select_linear.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/error.h"
#include "models/regression/weighted_least_squares.h"
#include "numeric/special_functions.h"

namespace velquor {

namespace {

// Double machine epsilon. A diagonal this close to zero marks a column that is already explained,
// so it is not a candidate.
constexpr double k_epsilon = 2.220446049250313e-16;

// Sweeps the square matrix A on pivot j in place (one pivot of sweep_operator, without the copy).
void sweep_in_place(row_matrix& A, std::size_t j) {
    // Example: A = [[1, 0.6], [0.6, 1]] swept on 0 becomes [[1, 0.6], [-0.6, 0.64]]. Here 0.6 is
    // the coefficient and 0.64 = 1 - 0.36 is the unexplained share.
    const double a = A[j][j];
    if (std::fabs(a) < 1e-10) throw velquor::error("Pivot singular in matrix sweep function. Matrix is singular.");
    const std::size_t m = A.size();
    for (std::size_t i = 0; i < m; ++i) {
        if (i == j) continue;
        const double f = A[i][j] / a;
        // A zero multiplier leaves the row unchanged outside the pivot column, and that column is
        // reset below.
        if (f == 0.0) continue;
        double* row = A[i].data();
        const double* pivot_row = A[j].data();
        for (std::size_t c = 0; c < m; ++c)
            if (c != j) row[c] -= f * pivot_row[c];
    }
    for (std::size_t c = 0; c < m; ++c)
        if (c != j) A[j][c] /= a;
    for (std::size_t i = 0; i < m; ++i)
        if (i != j) A[i][j] = -A[i][j] / a;
    A[j][j] = 1.0 / a;
}

}  // namespace

double forward_select_t_probability(double t, double d) {
    const double I = betai(d / 2.0, 0.5, d / (d + t * t));
    const double P = 1.0 - I / 2.0;
    return 2.0 * (1.0 - P);
}

standardized_selection forward_select_standardized(int n, const row_matrix& R, const std::vector<double>& r,
                                                   double y_variance, double pvalue, int steps,
                                                   const std::vector<int>& start_indices) {
    standardized_selection selection;
    std::vector<int>& entered = selection.entered;
    std::vector<double>& step_r_square = selection.step_r_square;
    std::vector<double>& step_f_value = selection.step_f_value;
    std::vector<double>& step_p_value = selection.step_p_value;
    std::vector<double>& beta = selection.beta;
    std::vector<double>& beta_se = selection.beta_se;
    std::vector<double>& t_values = selection.t_values;
    std::vector<double>& p_values = selection.p_values;
    row_matrix& inverse_block = selection.inverse_block;
    const std::size_t p = r.size();
    row_matrix A(p + 1, std::vector<double>(p + 1));
    for (std::size_t i = 0; i < p; ++i) {
        std::copy(R[i].begin(), R[i].begin() + static_cast<std::ptrdiff_t>(p), A[i].begin());
        A[i][p] = A[p][i] = r[i];
    }
    A[p][p] = y_variance;
    // Holds the column's index while it is available, and -1 once it has entered.
    std::vector<int> state(p);
    for (std::size_t j = 0; j < p; ++j) state[j] = static_cast<int>(j);
    entered.clear();
    step_r_square.clear();
    step_f_value.clear();
    step_p_value.clear();
    double R2 = 0.0;

    const long long m = static_cast<long long>(start_indices.size());
    // Example: p = 5 with two forced columns and steps = 2 allows 4 steps; steps = 10 is capped at
    // 5.
    const long long L = std::min(m + std::min<long long>(steps, static_cast<long long>(p)), static_cast<long long>(p));
    for (long long s = 1; s <= L; ++s) {
        const int d = n - static_cast<int>(s) - 1;
        long long candidate = -1;
        double best = 0.0;
        if (s <= m) {
            candidate = start_indices[static_cast<std::size_t>(s - 1)];
            const std::size_t j = static_cast<std::size_t>(candidate);
            // Forced columns skip the epsilon and availability checks and enter whatever their p
            // value.
            best = A[j][p] * A[j][p] / A[j][j] / A[p][p];
        } else {
            for (std::size_t j = 0; j < p; ++j) {
                if (state[j] < 0) continue;
                if (-k_epsilon <= A[j][j] && A[j][j] <= k_epsilon) continue;
                // Squared partial correlation of column j with y, given the entered columns. The
                // strict > keeps the lowest index on ties.
                const double rj = A[j][p] * A[j][p] / A[j][j] / A[p][p];
                if (rj > best) {
                    best = rj;
                    candidate = static_cast<long long>(j);
                }
            }
        }
        // Example: best 0.36 with d = 10 gives F = 0.5625 * 10 = 5.625, so t = sqrt(F) is about
        // 2.37.
        const double F = best / (1.0 - best) * d;
        const double q = forward_select_t_probability(std::sqrt(F), d);
        // When no column qualifies, candidate stays -1 and best 0, so the loop ends here before
        // the index is used.
        if (s > m && !(q <= pvalue && best > 0.0)) break;
        const std::size_t j = static_cast<std::size_t>(candidate);
        entered.push_back(static_cast<int>(j));
        // Each partial share applies to what is still unexplained. Example: R2 0.36 followed by a
        // partial 0.5 gives 0.36 + 0.64 * 0.5 = 0.68.
        R2 = R2 + (1.0 - R2) * best;
        step_r_square.push_back(R2);
        step_f_value.push_back(F);
        step_p_value.push_back(q);
        state[j] = -1;
        sweep_in_place(A, j);
    }

    const std::size_t k = entered.size();
    const int df = n - static_cast<int>(k) - 1;
    // Residual standard deviation in correlation units, taking y's variance as 1.
    const double sigma = std::sqrt((1.0 - R2) / df);
    beta.assign(k, 0.0);
    beta_se.assign(k, 0.0);
    t_values.assign(k, 0.0);
    p_values.assign(k, 0.0);
    inverse_block.assign(k, std::vector<double>(k));
    for (std::size_t i = 0; i < k; ++i) {
        const std::size_t e = static_cast<std::size_t>(entered[i]);
        // After the sweeps, row e of the last column holds the standardised coefficient. A[e][e]
        // is the inverse diagonal that scales its standard error.
        beta[i] = A[e][p];
        beta_se[i] = std::sqrt(A[e][e]) * sigma;
        t_values[i] = beta[i] / beta_se[i];
        p_values[i] = forward_select_t_probability(t_values[i], df);
        for (std::size_t l = 0; l < k; ++l) inverse_block[i][l] = A[e][static_cast<std::size_t>(entered[l])];
    }
    return selection;
}

linear_selection forward_select_linear_reg(const row_matrix& x, const std::vector<double>& y,
                                           const std::vector<double>& w, double pvalue, int steps,
                                           const std::vector<int>& start_indices) {
    cross_products c = weighted_cross_products(x, y, w);
    const int n = c.n;
    const std::vector<double>& x_means = c.x_means;
    const std::vector<double>& x_stds = c.x_stds;
    const double y_mean = c.y_mean, y_std = c.y_std;
    standardized_selection s = forward_select_standardized(n, c.R, c.r, 1.0, pvalue, steps, start_indices);
    const std::vector<double>& beta = s.beta;
    const std::vector<double>& beta_se = s.beta_se;
    const row_matrix& G = s.inverse_block;

    linear_selection selection;
    // Moves the shared step record into the result through the base class; the t and p values of
    // the entered columns follow.
    static_cast<selection_steps&>(selection) = std::move(static_cast<selection_steps&>(s));
    selection.sum_weights = c.sum_weights;
    selection.y_mean = y_mean;
    selection.y_std = y_std;
    selection.t_values = std::move(s.t_values);
    selection.p_values = std::move(s.p_values);
    const std::vector<int>& entered = selection.entered;
    const std::vector<double>& step_r_square = selection.step_r_square;
    std::vector<double>& estimates = selection.estimates;
    std::vector<double>& std_errors = selection.std_errors;
    std::vector<double>& t_values = selection.t_values;
    std::vector<double>& p_values = selection.p_values;

    const std::size_t k = entered.size();
    estimates.assign(k + 1, 0.0);
    std_errors.assign(k + 1, 0.0);
    std::vector<double> g(k);
    double intercept = y_mean;
    for (std::size_t i = 0; i < k; ++i) {
        const std::size_t e = static_cast<std::size_t>(entered[i]);
        // Back to data units: beta 0.6 with s_y 10 and s_x 2 gives an estimate of 3.
        estimates[i] = beta[i] * y_std / x_stds[e];
        std_errors[i] = beta_se[i] * y_std / x_stds[e];
        // The intercept is the y mean minus each estimate times its column mean.
        intercept -= estimates[i] * x_means[e];
        g[i] = x_means[e] / x_stds[e];
    }
    estimates[k] = intercept;
    const int df = n - static_cast<int>(k) - 1;
    // With nothing entered this is s_y / sqrt(n - 1).
    double v = 1.0;
    // v = 1 + g' G g, with g the column means over their spreads, scales the intercept's variance.
    for (std::size_t i = 0; i < k; ++i)
        for (std::size_t l = 0; l < k; ++l) v += g[i] * g[l] * G[i][l];
    const double R2 = k == 0 ? 0.0 : step_r_square.back();
    std_errors[k] = std::sqrt(v / n) * std::sqrt((1.0 - R2) * n / df) * y_std;
    // The intercept's t and p values come after those of the entered columns, matching the order
    // of the estimates.
    t_values.push_back(estimates[k] / std_errors[k]);
    p_values.push_back(forward_select_t_probability(t_values.back(), df));
    return selection;
}

}  // namespace velquor
