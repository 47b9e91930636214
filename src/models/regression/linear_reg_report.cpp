/*
 * Turns regression outcomes into worksheet tables and caches fitted models. When dependent columns
 * are found it writes a relation table and caches nothing. Otherwise it caches the model as a
 * linearRegModel or polyRegModel, and write_linear_reg_report lays out a fixed table under the
 * returned handle. Forward selection places a step summary on top and copies that fixed table's
 * blocks below it. do_linear_reg fits and then chooses the report writer by name.
 */
#include "models/regression/linear_reg_report.h"

#include "addin/report_table.h"
#include "models/regression/linear_dependency.h"
#include "models/regression/regression_anova_rows.h"
#include "models/regression/regression_models.h"

namespace velquor {

namespace {

void write_relation_table(const std::string& name, const std::vector<std::string>& x_names,
                          const row_matrix& relations, CellMatrix& result) {
    // Each column of relations is one relation, so k counts relations; an empty matrix gives k = 0
    // and only the message row.
    const std::size_t p = x_names.size(), k = relations.empty() ? 0 : relations[0].size();
    // The table is sized p + 2 rows whatever k is; rows beyond the message and the k relation
    // texts stay as reset_output_table leaves them.
    reset_output_table(result, static_cast<uint32_t>(p + 2), 1);
    result(0, 0) = not_full_rank_message(name);
    for (std::size_t j = 0; j < k; ++j) result(j + 1, 0) = linear_relation_text(relations, static_cast<int>(j), x_names);
}

}  // namespace

void report_linear_reg(const std::string& name, const linear_reg_outcome& outcome, CellMatrix& result) {
    // A model is cached only on this non-dependent path; the relation table carries no handle.
    if (!outcome.relations.empty())
        return write_relation_table(name, outcome.model.x_names, outcome.relations, result);
    write_linear_reg_report(name, cache_new_model<linearRegModel>(outcome.model), outcome.model, result);
}

void report_poly_reg(const std::string& name, const linear_reg_outcome& outcome, CellMatrix& result) {
    if (!outcome.relations.empty())
        return write_relation_table(name, outcome.model.x_names, outcome.relations, result);
    write_linear_reg_report(name, cache_new_model<polyRegModel>(outcome.model), outcome.model, result);
}

// Writes a (P + 23) by 6 table. It has the handle in row 0, titles in rows 2 and 18, counts in
// rows 4 and 5, and analysis-of-variance rows from write_regression_anova_rows. The estimate
// header is row 20, the intercept row 21, the variables from row 22, and the end marker in row P +
// 22.
void write_linear_reg_report(const std::string& name, const std::string& handle, const linearRegResult& model,
                             CellMatrix& result) {
    const regressionStats& s = model.stats;
    const int P = s.num_params, n = s.num_records;
    reset_output_table(result, static_cast<uint32_t>(P + 23), 6);
    result(0, 0) = handle;
    result(2, 0) = "Analysis of Variance";
    result(4, 0) = "Number of Records";
    result(4, 1) = static_cast<double>(n);
    result(5, 0) = "Number of Parameters";
    result(5, 1) = static_cast<double>(P);
    write_regression_anova_rows(result, s, true);
    result(18, 0) = "Model Parameter Estimates";
    const char* const estimate_titles[] = {"#", "Variable", "Estimate", "Standard Error", "t Value", "P Value"};
    for (int c = 0; c < 6; ++c) result(20, c) = estimate_titles[c];
    auto write_row = [&](int row, int number, const std::string& label, std::size_t i) {
        result(row, 0) = number;
        result(row, 1) = label;
        result(row, 2) = model.estimates[i];
        result(row, 3) = model.std_errors[i];
        result(row, 4) = model.t_values[i];
        result(row, 5) = model.p_values[i];
    };
    // The intercept is stored last in the estimate vectors (index P - 1) but shown first as number
    // 0. With P = 3 it uses index 2, the variables use indices 0 and 1 in rows 22 and 23, and the
    // marker is in row 25.
    write_row(21, 0, "Intercept", static_cast<std::size_t>(P - 1));
    for (int i = 1; i < P; ++i) write_row(21 + i, i, model.x_names[static_cast<std::size_t>(i - 1)], i - 1);
    result(P + 22, 0) = end_of_output_marker + name;
}

void do_linear_reg_forward_select(const std::vector<std::string>& x_names, const row_matrix& x,
                                  const std::vector<double>& y, const std::vector<double>& w, double pvalue,
                                  int steps, const std::vector<std::string>& start_names, CellMatrix& result) {
    const char* const k_name = "linear_reg_forward_select";
    // A nullopt result means the forced columns are dependent; then only the message cell is
    // written and nothing is cached.
    const std::optional<linear_selection_model> selection =
        select_linear_reg_model(x_names, x, y, w, pvalue, steps, start_names);
    if (!selection) {
        reset_output_table(result, 1, 1);
        result(0, 0) = forced_dependent_message(k_name);
        return;
    }
    const linearRegResult& model = selection->model;
    const std::vector<double>& step_r_square = selection->step_r_square;
    const std::vector<double>& step_f_value = selection->step_f_value;
    const std::vector<double>& step_p_value = selection->step_p_value;
    const std::size_t k = selection->entered.size();

    // The linear regression report supplies the analysis-of-variance and estimate blocks; they
    // sit k + 4 rows lower, below the summary of the steps.
    const std::string handle = cache_new_model<linearRegModel>(model);
    CellMatrix blocks;
    write_linear_reg_report(k_name, handle, model, blocks);
    // The blocks table has k + 24 rows; its rows 2 to k + 21 move down by k + 4 below the step
    // summary, and the end marker goes in the last of the 2k + 28 rows.
    const std::size_t rows = 2 * k + 28;
    reset_output_table(result, static_cast<uint32_t>(rows), 6);
    result(0, 0) = handle;
    result(2, 0) = "Summary of Linear Regression Forward Selection";
    const char* const titles[] = {"Step", "Variable Selected", "Partial R-Square", "R-Square", "F Value", "P Value"};
    for (std::size_t c = 0; c < 6; ++c) result(4, c) = titles[c];
    for (std::size_t i = 0; i < k; ++i) {
        result(5 + i, 0) = static_cast<double>(i + 1);
        result(5 + i, 1) = model.x_names[i];
        // Partial R-square is the gain over the previous step, for example 0.55 - 0.40 = 0.15.
        result(5 + i, 2) = i == 0 ? step_r_square[0] : step_r_square[i] - step_r_square[i - 1];
        result(5 + i, 3) = step_r_square[i];
        result(5 + i, 4) = step_f_value[i];
        result(5 + i, 5) = step_p_value[i];
    }
    for (std::size_t r = 2; r <= k + 21; ++r)
        for (std::size_t c = 0; c < 6; ++c) result(r + k + 4, c) = blocks(r, c);
    result(rows - 1, 0) = end_of_output_marker + k_name;
}

void do_linear_reg(const std::string& name, const std::vector<std::string>& x_names, const row_matrix& x,
                   const std::vector<double>& y, const std::vector<double>& w, const std::vector<double>& lambda,
                   CellMatrix& result) {
    const linear_reg_outcome outcome = fit_linear_reg_model(x_names, x, y, w, lambda);
    // Only the exact name "poly_reg" caches a polyRegModel; every other name caches a
    // linearRegModel.
    if (name == "poly_reg") report_poly_reg(name, outcome, result);
    else report_linear_reg(name, outcome, result);
}

}  // namespace velquor
