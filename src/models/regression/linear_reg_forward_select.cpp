/*
 * Runs linear regression forward selection and lays out its report in one table. It requires
 * complete records and resolves forced names to columns, throwing on an unknown name. It then
 * checks the forced columns for linear dependence; a dependent set yields a one-cell message and
 * no model. Otherwise it runs the selection, computes statistics for the entered variables plus
 * intercept, caches the model and writes the report. The report is a per-step summary above the
 * analysis-of-variance and estimate blocks, which are copied from write_linear_reg_report's
 * output.
 */
#include "models/regression/linear_reg_forward_select.h"

#include "addin/report_table.h"
#include "core/error.h"
#include "models/regression/complete_records.h"
#include "models/regression/forward_select_linear.h"
#include "models/regression/linear_dependency.h"
#include "models/regression/linear_reg_core.h"
#include "models/regression/reg_stats.h"
#include "models/regression/regression_models.h"

namespace velquor {

namespace {

const char* const k_name = "linear_reg_forward_select";

// Uses a linear search for each name and takes the first matching column. A repeated name yields a
// repeated index, and the result keeps the order of start_names.
std::vector<int> resolve_start_names(const std::vector<std::string>& x_names,
                                     const std::vector<std::string>& start_names) {
    std::vector<int> indices;
    for (const std::string& name : start_names) {
        std::size_t j = 0;
        while (j < x_names.size() && x_names[j] != name) ++j;
        // Throws on the first forced name that is not among the x columns, before any fitting.
        if (j == x_names.size()) throw velquor::error("startsWith variable " + name + " not in data set");
        indices.push_back(static_cast<int>(j));
    }
    return indices;
}

bool forced_columns_dependent(const row_matrix& x, const std::vector<int>& columns) {
    // Copies only the forced columns into an n by m matrix, so the dependency check ignores the
    // columns still open for selection.
    row_matrix forced(x.size(), std::vector<double>(columns.size()));
    for (std::size_t i = 0; i < x.size(); ++i)
        for (std::size_t c = 0; c < columns.size(); ++c) forced[i][c] = x[i][static_cast<std::size_t>(columns[c])];
    row_matrix relations;
    find_linear_dependencies(forced, relations);
    return !relations.empty();
}

}  // namespace

void do_linear_reg_forward_select(const std::vector<std::string>& x_names, const row_matrix& x,
                                  const std::vector<double>& y, const std::vector<double>& w, double pvalue,
                                  int steps, const std::vector<std::string>& start_names, CellMatrix& result) {
    require_complete_records(x);
    const std::vector<int> start_indices = resolve_start_names(x_names, start_names);
    // The check is skipped when nothing is forced; a dependent forced set leaves nothing cached.
    if (!start_indices.empty() && forced_columns_dependent(x, start_indices)) {
        reset_output_table(result, 1, 1);
        result(0, 0) = std::string(k_name) +
                       ": Some variables are linear combinations of other variables among startsWith variables. "
                       "Run matrix_corr() and matrix_sym_eign() to find linear relationships";
        return;
    }

    double sum_weights = 0, y_mean = 0, y_std = 0;
    std::vector<int> entered;
    std::vector<double> step_r_square, step_f_value, step_p_value;
    linearRegResult model;
    forward_select_linear_reg(x, y, w, pvalue, steps, start_indices, sum_weights, y_mean, y_std, entered,
                              step_r_square, step_f_value, step_p_value, model.estimates, model.std_errors,
                              model.t_values, model.p_values);
    const std::size_t k = entered.size();
    // No entered variable means an intercept-only model with R-square 0; otherwise the last step's
    // R-square applies.
    const double r_square = k == 0 ? 0.0 : step_r_square.back();
    compute_reg_stats(static_cast<int>(x.size()), static_cast<int>(k) + 1, sum_weights, r_square, y_mean, y_std,
                      model.stats);
    for (int e : entered) model.x_names.push_back(x_names[static_cast<std::size_t>(e)]);

    // The linear regression report supplies the analysis-of-variance and estimate blocks; they
    // sit k + 4 rows lower, below the summary of the steps.
    const std::string handle = cache_new_model<linearRegModel>(model);
    CellMatrix blocks;
    write_linear_reg_report(k_name, handle, model, blocks);
    // The blocks table has k + 24 rows, with P = k + 1. Its rows 2 to k + 21 move down by k + 4,
    // and the end marker goes last. For k = 2 that gives 32 rows: steps in rows 5 to 6, blocks in
    // rows 8 to 29 and the marker in row 31.
    const std::size_t rows = 2 * k + 28;
    reset_output_table(result, static_cast<uint32_t>(rows), 6);
    result(0, 0) = handle;
    result(2, 0) = "Summary of Linear Regression Forward Selection";
    const char* const titles[] = {"Step", "Variable Selected", "Partial R-Square", "R-Square", "F Value", "P Value"};
    for (std::size_t c = 0; c < 6; ++c) result(4, c) = titles[c];
    for (std::size_t i = 0; i < k; ++i) {
        result(5 + i, 0) = static_cast<double>(i + 1);
        result(5 + i, 1) = model.x_names[i];
        // Partial R-square is the gain over the previous step; for example, 0.40 then 0.55 gives
        // 0.15 for step 2.
        result(5 + i, 2) = i == 0 ? step_r_square[0] : step_r_square[i] - step_r_square[i - 1];
        result(5 + i, 3) = step_r_square[i];
        result(5 + i, 4) = step_f_value[i];
        result(5 + i, 5) = step_p_value[i];
    }
    // Stops at row k + 21, the last estimate row of the blocks, so the blocks' handle cell and its
    // own end marker are not copied.
    for (std::size_t r = 2; r <= k + 21; ++r)
        for (std::size_t c = 0; c < 6; ++c) result(r + k + 4, c) = blocks(r, c);
    result(rows - 1, 0) = end_of_output_marker + k_name;
}

}  // namespace velquor
