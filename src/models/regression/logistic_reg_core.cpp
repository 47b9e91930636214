/*
 * Turns the data of a plain logistic fit or a forward selection into a report record. Both paths
 * reject empty data and return no report when the checked columns are linearly dependent. They
 * then code y to 0/1 through check_binary_target, run the estimation, and copy its counts,
 * log-likelihoods, estimates and Wald statistics in through take_logistic_fit. The training-data
 * pair statistics are not computed here.
 */
#include "models/regression/logistic_reg_core.h"

#include <utility>

#include "core/error.h"
#include "models/regression/linear_dependency.h"
#include "models/regression/logistic_forward_select.h"
#include "stats/binary_target.h"

namespace velquor {

namespace {

// The y name and the target values of the report; y coded 0/1 for the fit.
std::vector<double> code_target(const std::string& y_name, const std::vector<double>& y, logistic_fit_report& r) {
    // y is copied because check_binary_target recodes it in place; the level table it also fills
    // is not used.
    r.y_name = y_name;
    std::vector<double> coded = y;
    row_matrix level_table;
    check_binary_target(coded, r.model.target_values, level_table);
    return coded;
}

}  // namespace

// The vectors are moved out, so the contents of fit's vectors cannot be relied on afterwards.
void take_logistic_fit(logistic_fit&& fit, logistic_fit_report& r) {
    r.num_events = fit.num_events;
    r.weight_non_events = fit.weight_non_events;
    r.weight_events = fit.weight_events;
    r.loglik_null = fit.loglik_null;
    r.loglik = fit.loglik;
    r.model.estimates = std::move(fit.estimates);
    r.std_errors = std::move(fit.std_errors);
    r.chi_squares = std::move(fit.chi_squares);
    r.p_values = std::move(fit.p_values);
}

std::optional<logistic_fit_report> fit_logistic_reg_model(const std::vector<std::string>& x_names,
                                                          const row_matrix& X, const std::string& y_name,
                                                          const std::vector<double>& y,
                                                          const std::vector<double>& w) {
    // The dependency check and the fit read the width from a first row.
    if (X.empty()) throw velquor::error("Number of non-missing records in input data is 0");
    row_matrix relations;
    // Every column is checked, because the plain fit has no screen of its own.
    find_linear_dependencies(X, relations);
    if (!relations.empty()) return std::nullopt;

    logistic_fit_report r;
    const std::vector<double> coded = code_target(y_name, y, r);
    take_logistic_fit(fit_logistic_reg(X, coded, w), r);
    // This counts records, whatever the weights.
    r.num_records = static_cast<double>(y.size());
    r.model.x_names = x_names;
    return r;
}

std::optional<logistic_selection_report> select_logistic_reg_model(
    const std::vector<std::string>& x_names, const row_matrix& X, const std::string& y_name,
    const std::vector<double>& y, const std::vector<double>& w, double pvalue, int steps, bool has_starts_with,
    const std::vector<std::string>& starts_with) {
    // The dependency check and the selection read the width from a first row.
    if (X.empty()) throw velquor::error("Number of non-missing records in input data is 0");
    std::vector<int> forced;
    if (has_starts_with) {
        forced = start_name_columns(x_names, starts_with);
        row_matrix relations;
        find_linear_dependencies(columns_of(X, forced), relations);
        // Only the forced columns are checked; free ones are left to the selection's eigenvalue
        // screen.
        if (!relations.empty()) return std::nullopt;
    }

    logistic_selection_report r;
    const std::vector<double> coded = code_target(y_name, y, r);
    logistic_selection selection = forward_select_logistic_reg(X, coded, w, pvalue, steps, forced);
    r.selected = std::move(selection.selected_columns);
    r.scores = std::move(selection.score_chi_squares);
    r.score_p = std::move(selection.score_p_values);
    // The braced list fills logistic_fit in declaration order: num_events, the two weights, the
    // two log-likelihoods, then the four vectors. Reordering those members would silently swap
    // values of the same type.
    take_logistic_fit(logistic_fit{selection.num_events, selection.weight_non_events, selection.weight_events,
                                   selection.loglik_null, selection.loglik_final, std::move(selection.estimates),
                                   std::move(selection.std_errors), std::move(selection.wald_chi_squares),
                                   std::move(selection.wald_p_values)},
                      r);
    r.num_records = static_cast<double>(y.size());
    // The names follow the order of entry, matching the slopes in estimates.
    for (int j : r.selected) r.model.x_names.push_back(x_names[static_cast<std::size_t>(j)]);
    return r;
}

}  // namespace velquor
