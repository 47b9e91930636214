/*
 * Fits a linear or ridge regression and runs forward selection, turning each result into a
 * linearRegResult with its summary statistics. fit_linear_reg_model checks the columns for linear
 * dependence first. It stops with only the relations when no ridge constants are given; otherwise
 * it fits and fills the model. select_linear_reg_model requires complete records and maps the
 * forced names to columns. It gives up when those columns are dependent; otherwise it runs the
 * selection and builds the model of the entered variables. Both count the intercept as one extra
 * parameter when computing statistics.
 */
#include "models/regression/linear_reg_core.h"

#include <utility>

#include "models/regression/complete_records.h"
#include "models/regression/linear_dependency.h"
#include "models/regression/reg_stats.h"
#include "models/regression/weighted_least_squares.h"

namespace velquor {

linear_reg_outcome fit_linear_reg_model(const std::vector<std::string>& x_names, const row_matrix& x,
                                        const std::vector<double>& y, const std::vector<double>& w,
                                        const std::vector<double>& lambda) {
    linear_reg_outcome outcome;
    linearRegResult& model = outcome.model;
    model.x_names = x_names;
    row_matrix relations;
    find_linear_dependencies(x, relations);
    // With ridge constants the relations found are dropped, so outcome.relations stays empty and
    // the caller reports the fitted model even for dependent columns.
    if (!relations.empty() && lambda.empty()) {
        outcome.relations = std::move(relations);
        return outcome;
    }

    linear_reg_fit fit = fit_linear_reg(x, y, w, lambda);
    model.estimates = std::move(fit.estimates);
    model.std_errors = std::move(fit.std_errors);
    model.t_values = std::move(fit.t_values);
    model.p_values = std::move(fit.p_values);
    // Parameters are p + 1 because of the intercept; for example three named columns give four
    // parameters.
    const int n = static_cast<int>(x.size()), p = static_cast<int>(x_names.size());
    compute_reg_stats(n, p + 1, fit.sum_weights, fit.r_square, fit.y_mean, fit.y_std, model.stats);
    return outcome;
}

std::optional<linear_selection_model> select_linear_reg_model(const std::vector<std::string>& x_names,
                                                              const row_matrix& x, const std::vector<double>& y,
                                                              const std::vector<double>& w, double pvalue,
                                                              int steps, const std::vector<std::string>& start_names) {
    require_complete_records(x);
    const std::vector<int> start_indices = start_name_columns(x_names, start_names);
    if (!start_indices.empty()) {
        row_matrix relations;
        find_linear_dependencies(columns_of(x, start_indices), relations);
        if (!relations.empty()) return std::nullopt;
    }

    linear_selection selection = forward_select_linear_reg(x, y, w, pvalue, steps, start_indices);
    linear_selection_model s;
    // Assigning through the selection_steps base copies only that base part (the entered columns
    // and per-step values); the fit vectors are moved into the model one by one below.
    static_cast<selection_steps&>(s) = std::move(static_cast<selection_steps&>(selection));
    linearRegResult& model = s.model;
    model.estimates = std::move(selection.estimates);
    model.std_errors = std::move(selection.std_errors);
    model.t_values = std::move(selection.t_values);
    model.p_values = std::move(selection.p_values);
    const std::size_t k = s.entered.size();
    // With nothing entered the model is intercept-only, so R-square is 0; otherwise the last
    // step's R-square is that of the final model.
    const double r_square = k == 0 ? 0.0 : s.step_r_square.back();
    compute_reg_stats(static_cast<int>(x.size()), static_cast<int>(k) + 1, selection.sum_weights, r_square,
                      selection.y_mean, selection.y_std, model.stats);
    // Model names follow the order of s.entered, so names line up with the selection order.
    for (int e : s.entered) model.x_names.push_back(x_names[static_cast<std::size_t>(e)]);
    return s;
}

}  // namespace velquor
