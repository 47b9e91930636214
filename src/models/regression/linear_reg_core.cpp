#include "models/regression/linear_reg_core.h"

#include "addin/report_table.h"
#include "models/regression/linear_dependency.h"
#include "models/regression/reg_stats.h"
#include "models/regression/regression_anova_rows.h"
#include "models/regression/regression_models.h"
#include "models/regression/weighted_least_squares.h"

namespace velquor {

namespace {

void write_relation_table(const std::string& name, const std::vector<std::string>& x_names,
                          const row_matrix& relations, CellMatrix& result) {
    const std::size_t p = x_names.size(), k = relations.empty() ? 0 : relations[0].size();
    reset_output_table(result, static_cast<uint32_t>(p + 2), 1);
    result(0, 0) = not_full_rank_message(name);
    for (std::size_t j = 0; j < k; ++j) result(j + 1, 0) = linear_relation_text(relations, static_cast<int>(j), x_names);
}

}  // namespace

void do_linear_reg(const std::string& name, const std::vector<std::string>& x_names, const row_matrix& x,
                   const std::vector<double>& y, const std::vector<double>& w, const std::vector<double>& lambda,
                   CellMatrix& result) {
    row_matrix relations;
    find_linear_dependencies(x, relations);
    if (!relations.empty() && lambda.empty()) return write_relation_table(name, x_names, relations, result);

    linearRegResult model;
    double sum_weights = 0, r_square = 0, y_mean = 0, y_std = 0;
    std::vector<double> x_means, x_stds;
    fit_linear_reg(x, y, w, lambda, sum_weights, r_square, x_means, x_stds, y_mean, y_std, model.estimates,
                   model.std_errors, model.t_values, model.p_values);
    const int n = static_cast<int>(x.size()), p = static_cast<int>(x_names.size());
    compute_reg_stats(n, p + 1, sum_weights, r_square, y_mean, y_std, model.stats);
    model.x_names = x_names;
    if (name == "poly_reg") return report_poly_reg(name, model, result);
    report_linear_reg(name, model, result);
}

void report_linear_reg(const std::string& name, const linearRegResult& model, CellMatrix& result) {
    write_linear_reg_report(name, cache_new_model<linearRegModel>(model), model, result);
}

void report_poly_reg(const std::string& name, const linearRegResult& model, CellMatrix& result) {
    write_linear_reg_report(name, cache_new_model<polyRegModel>(model), model, result);
}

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
    write_row(21, 0, "Intercept", static_cast<std::size_t>(P - 1));
    for (int i = 1; i < P; ++i) write_row(21 + i, i, model.x_names[static_cast<std::size_t>(i - 1)], i - 1);
    result(P + 22, 0) = end_of_output_marker + name;
}

}  // namespace velquor
