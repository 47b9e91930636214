/*
 * Builds the worksheet report of a forward selection. The forced names are resolved to column
 * indices, and only those columns are checked for linear dependency; a dependency yields a
 * one-cell message and no cached model. Otherwise y is coded, the selection runs, and the model is
 * cached with its handle written to the first cell. The training-data pair statistics are computed
 * on the selected columns, and the step table, frequency table and fit sections are laid out at
 * row offsets derived from the selected count m.
 */
#include "models/regression/logistic_forward_select_core.h"

#include "addin/report_table.h"
#include "core/error.h"
#include "models/regression/linear_dependency.h"
#include "models/regression/logistic_forward_select.h"
#include "models/regression/logistic_report.h"
#include "models/regression/logistic_training_eval.h"
#include "models/regression/regression_models.h"
#include "stats/binary_target.h"

namespace velquor {

namespace {

const std::string k_name = "logistic_reg_forward_select";

// Each name takes its first exact match, so a duplicated header resolves to the leftmost column.
// The indices keep the given order, which is the order in which the forced columns enter.
std::vector<int> forced_indices(const std::vector<std::string>& x_names, const std::vector<std::string>& names) {
    std::vector<int> indices;
    for (const std::string& name : names) {
        std::size_t j = 0;
        while (j < x_names.size() && x_names[j] != name) ++j;
        if (j == x_names.size()) throw velquor::error("startsWith variable " + name + " not in data set");
        indices.push_back(static_cast<int>(j));
    }
    return indices;
}

// Copies the listed columns of every row in the listed order; an empty list gives rows of width 0.
row_matrix columns_of(const row_matrix& X, const std::vector<int>& columns) {
    row_matrix out(X.size(), std::vector<double>(columns.size()));
    for (std::size_t i = 0; i < X.size(); ++i)
        for (std::size_t c = 0; c < columns.size(); ++c) out[i][c] = X[i][static_cast<std::size_t>(columns[c])];
    return out;
}

}  // namespace

void do_logistic_reg_forward_select(const std::vector<std::string>& x_names, const row_matrix& X,
                                    const std::string& y_name, const std::vector<double>& y,
                                    const std::string& /*w_name*/, const std::vector<double>& w, bool has_weight,
                                    double pvalue, int steps, bool has_starts_with,
                                    const std::vector<std::string>& starts_with, CellMatrix& result) {
    // The dependency check and the selection read the width from a first row.
    if (X.empty()) throw velquor::error("Number of non-missing records in input data is 0");
    std::vector<int> forced;
    if (has_starts_with) {
        forced = forced_indices(x_names, starts_with);
        row_matrix relations;
        // Free columns are not checked here, because the selection's eigenvalue screen scores
        // degenerate candidates as 0.
        find_linear_dependencies(columns_of(X, forced), relations);
        if (!relations.empty()) {
            reset_output_table(result, 1, 1);
            result(0, 0) = k_name +
                           ": Some variables are linear combinations of other variables among startsWith variables. "
                           "Run matrix_corr() and matrix_sym_eign() to find linear relationships";
            return;
        }
    }

    logistic_fit_report r;
    r.y_name = y_name;
    std::vector<double> coded = y;
    row_matrix level_table;
    // coded is the copy the selection sees, while the original y is still used for the record
    // counts and the training evaluation.
    check_binary_target(coded, r.model.target_values, level_table);
    std::vector<int> selected;
    std::vector<double> scores, score_p;
    forward_select_logistic_reg(X, coded, w, pvalue, steps, forced, selected, scores, score_p, r.num_events,
                                r.weight_non_events, r.weight_events, r.loglik_null, r.loglik, r.model.estimates,
                                r.std_errors, r.chi_squares, r.p_values);
    r.num_records = static_cast<double>(y.size());
    for (int j : selected) r.model.x_names.push_back(x_names[static_cast<std::size_t>(j)]);

    // T sits two rows below the step table, whose rows run from 5 to m + 4. With m = 3, T = 9: the
    // frequency table takes rows 11 to 14, and the end marker lands on row 38, the last of the 2m
    // + 33 = 39 rows.
    const std::size_t m = selected.size(), T = m + 6;
    reset_output_table(result, static_cast<uint32_t>(2 * m + 33), 6);
    const std::string handle = cache_new_model<logisticRegModel>(r.model);
    eval_logistic_on_training_data(r.model, columns_of(X, selected), y, w, r.pairs);

    result(0, 0) = handle;
    result(2, 0) = "Summary of Logistic Regression Forward Selection";
    result(4, 0) = "Step";
    result(4, 1) = "Variable Selected";
    result(4, 2) = "Score Chi-Square";
    result(4, 3) = "P Value";
    for (std::size_t i = 0; i < m; ++i) {
        result(5 + i, 0) = static_cast<int>(i + 1);
        result(5 + i, 1) = r.model.x_names[i];
        result(5 + i, 2) = scores[i];
        result(5 + i, 3) = score_p[i];
    }
    result(T + 2, 0) = y_name;
    result(T + 2, 1) = "Total Frequency";
    result(T + 3, 0) = "ALL";
    result(T + 3, 1) = r.num_records;
    result(T + 4, 0) = r.model.target_values[1];
    result(T + 4, 1) = r.num_events;
    result(T + 5, 0) = r.model.target_values[0];
    // The non-event count is the unweighted record count minus the events. The weight column,
    // written only when weighted, uses the summed weights instead.
    result(T + 5, 1) = static_cast<long long>(y.size()) - r.num_events;
    if (has_weight) {
        result(T + 2, 2) = "Total Weight";
        result(T + 3, 2) = r.weight_non_events + r.weight_events;
        result(T + 4, 2) = r.weight_events;
        result(T + 5, 2) = r.weight_non_events;
    }
    write_logistic_fit_sections(r, T, result);
    result(T + 26 + m, 0) = end_of_output_marker + k_name;
}

}  // namespace velquor
