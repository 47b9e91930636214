/*
 * Runs a weighted logistic forward selection by score tests. Each pass evaluates the
 * log-likelihood, gradient and Hessian once over all p columns at the current estimates, with
 * unentered slopes at zero. It scores every candidate from that and the current model's Hessian,
 * then enters the next forced column or the best free candidate whose p value passes. The entered
 * columns are refitted by newton_maximize, and its Hessian feeds the next pass and, at the end,
 * the Wald tests.
 */
#include "models/regression/logistic_forward_select.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "matrix/pinv.h"
#include "matrix/sym_eigen.h"
#include "models/regression/logistic_estimation.h"
#include "numeric/special_functions.h"

namespace velquor {

namespace {

const double k_epsilon = 2.220446049250313e-16;

bool within_epsilon(double v) { return v >= -k_epsilon && v <= k_epsilon; }

// The one-degree-of-freedom upper tail, computed through gammp(0.5, chi / 2); a score of 0 gives a
// p value of 1.
double chi_square_p_value(double chi) { return 1.0 - gammp(0.5, chi * 0.5); }

// The score chi-square -g' M+ g of adding column j to the current model: M is the current
// Hessian bordered by j's row of the full Hessian. A free candidate whose M has an eigenvalue
// within machine epsilon of 0 scores 0, as does a sum lost to cancellation.
double score_of(std::size_t j, const std::vector<int>& selected, const row_matrix& H_full,
                const std::vector<double>& g_full, const row_matrix& H_cur, bool screen) {
    // k counts the current parameters (entered slopes plus intercept), and p indexes the intercept
    // in the full vectors. With one column entered, k = 2 and M is 3 x 3: slot 0 is the candidate,
    // slot 1 the entered column and slot 2 the intercept.
    const std::size_t k = H_cur.size(), p = H_full.size() - 1;
    row_matrix M(k + 1, std::vector<double>(k + 1));
    std::vector<double> g(k + 1);
    M[0][0] = H_full[j][j];
    g[0] = g_full[j];
    for (std::size_t i = 1; i < k; ++i) {
        const std::size_t c = static_cast<std::size_t>(selected[i - 1]);
        M[0][i] = M[i][0] = H_full[j][c];
        g[i] = g_full[c];
    }
    M[0][k] = M[k][0] = H_full[j][p];
    g[k] = g_full[p];
    // The lower-right block is copied from H_cur, so its order must match the refit's (slopes in
    // order of entry, then the intercept), which is also how g is filled above.
    for (std::size_t r = 0; r < k; ++r)
        for (std::size_t c = 0; c < k; ++c) M[r + 1][c + 1] = H_cur[r][c];

    // Only free candidates are screened; a forced column is scored through the pseudo-inverse even
    // when M is singular.
    if (screen) {
        std::vector<double> eigenvalues;
        row_matrix eigenvectors;
        symmetric_eigen(M, eigenvalues, eigenvectors);
        for (double e : eigenvalues)
            if (within_epsilon(e)) return 0.0;
    }
    const row_matrix inverse = moore_penrose_inverse(M);
    double score = 0.0, largest = 0.0;
    for (std::size_t a = 0; a <= k; ++a)
        for (std::size_t b = 0; b <= k; ++b) {
            const double term = g[a] * inverse[a][b] * g[b];
            // Negated because the logistic log-likelihood is concave, so M and its pseudo-inverse
            // are negative semidefinite and the score is non-negative.
            score += 0.0 - term;
            largest = std::max(largest, std::fabs(term));
        }
    // A score within 100 machine epsilons of the largest single term counts as cancellation and
    // becomes 0. With terms near 10, any score below about 2.2e-13 in size is dropped.
    if (std::fabs(score) <= largest * 2.220446049250313e-14) score = 0.0;
    return score;
}

}  // namespace

logistic_selection forward_select_logistic_reg(const row_matrix& x, const std::vector<double>& y,
                                               const std::vector<double>& w, double pvalue, int steps,
                                               const std::vector<int>& forced_columns) {
    if (x.empty()) throw velquor::error("Number of non-missing records in input data is 0");
    logistic_selection selection;
    std::vector<int>& selected_columns = selection.selected_columns;
    std::vector<double>& score_chi_squares = selection.score_chi_squares;
    std::vector<double>& score_p_values = selection.score_p_values;
    std::int32_t& num_events = selection.num_events;
    double& weight_non_events = selection.weight_non_events;
    double& weight_events = selection.weight_events;
    const std::size_t n = y.size(), p = x[0].size();
    num_events = 0;
    weight_non_events = weight_events = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (y[i] >= 0.5) {
            weight_events += w[i];
            ++num_events;
        } else {
            weight_non_events += w[i];
        }
    }
    const logistic_base_rate base = logistic_intercept_only(y, w);
    std::vector<bool> available(p, true);
    selected_columns.clear();
    std::vector<double> beta{base.log_odds}, gradient(1);
    row_matrix H_cur(1, std::vector<double>(1));

    const std::size_t f = forced_columns.size();
    // Forced columns always enter, then at most steps free ones, capped at p. For example, f = 2,
    // steps = 3 and p = 4 give a limit of 4, so at most two free entries; negative steps count as
    // 0.
    const std::size_t limit = std::min(f + std::min(static_cast<std::size_t>(std::max(steps, 0)), p), p);
    std::vector<double> beta_full(p + 1), g_full(p + 1);
    row_matrix H_full(p + 1, std::vector<double>(p + 1));
    double loglik = 0.0;
    if (limit == 0) {  // no column at all: the intercept-only model as the first step sees it
        beta_full[p] = base.log_odds;
        logistic_loglik(x, y, w, beta_full, loglik, g_full, H_full);
        H_cur[0][0] = H_full[p][p];
    }
    for (std::size_t s = 1; selected_columns.size() < limit; ++s) {
        const std::size_t k = beta.size();
        // Spreading the estimates into all p + 1 slots, with zeros for unentered slopes, lets one
        // evaluation give every candidate's gradient and Hessian entries.
        std::fill(beta_full.begin(), beta_full.end(), 0.0);
        for (std::size_t i = 0; i < selected_columns.size(); ++i)
            beta_full[static_cast<std::size_t>(selected_columns[i])] = beta[i];
        beta_full[p] = beta[k - 1];
        logistic_loglik(x, y, w, beta_full, loglik, g_full, H_full);
        if (k == 1) H_cur[0][0] = H_full[p][p];

        std::size_t chosen = 0;
        double score = 0.0;
        const bool forced = s <= f;
        if (forced) {
            chosen = static_cast<std::size_t>(forced_columns[s - 1]);
            score = score_of(chosen, selected_columns, H_full, g_full, H_cur, false);
        } else {
            for (std::size_t j = 0; j < p; ++j) {
                if (!available[j]) continue;
                const double candidate = score_of(j, selected_columns, H_full, g_full, H_cur, true);
                // Strictly greater keeps the lowest index on ties. With no positive score, chosen
                // stays 0 and score stays 0, which the break below catches.
                if (candidate > score) {
                    score = candidate;
                    chosen = j;
                }
            }
        }
        const double p_value = chi_square_p_value(score);
        // Forced entries skip this test, and the negated comparison also stops on a NaN. On a
        // stop, loglik is the value just evaluated at the last refit's estimates.
        if (!forced && (within_epsilon(score) || !(p_value <= pvalue))) break;

        selected_columns.push_back(static_cast<int>(chosen));
        score_chi_squares.push_back(score);
        score_p_values.push_back(p_value);
        available[chosen] = false;

        // Refit on the entered columns from zero slopes and the intercept-only intercept.
        const std::size_t m = selected_columns.size();
        // x_model keeps the entered columns in order of entry, which fixes the slot order of beta
        // and H_cur for score_of and the Wald tests.
        row_matrix x_model(n, std::vector<double>(m));
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t c = 0; c < m; ++c) x_model[i][c] = x[i][static_cast<std::size_t>(selected_columns[c])];
        beta.assign(m + 1, 0.0);
        beta[m] = base.log_odds;
        gradient.assign(m + 1, 0.0);
        H_cur.assign(m + 1, std::vector<double>(m + 1, 0.0));
        newton_maximize(x_model, y, w, beta, loglik, gradient, H_cur);
    }

    selection.loglik_null = base.loglik;
    selection.loglik_final = loglik;
    selection.estimates = beta;
    logistic_wald_tests(selection.estimates, H_cur, selection.std_errors, selection.wald_chi_squares,
                        selection.wald_p_values);
    return selection;
}

}  // namespace velquor
