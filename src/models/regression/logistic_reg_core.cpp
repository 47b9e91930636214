#include "models/regression/logistic_reg_core.h"

#include "addin/report_table.h"
#include "core/error.h"
#include "models/regression/linear_dependency.h"
#include "models/regression/logistic_estimation.h"
#include "models/regression/logistic_report.h"
#include "models/regression/logistic_training_eval.h"
#include "models/regression/regression_models.h"
#include "stats/binary_target.h"

namespace velquor {

namespace {

const char* const k_name = "logistic_reg";

// Rows T + 2 to T + 5: counts and fractions, the weights only when the user gave them.
void write_response_profile(const logistic_fit_report& r, bool weighted, std::size_t T, CellMatrix& out) {
    const double n = r.num_records, n1 = r.num_events, w_all = r.weight_non_events + r.weight_events;
    out(T + 2, 0) = r.y_name;
    out(T + 2, 1) = "Freq";
    out(T + 2, 2) = "Percent";
    out(T + 3, 0) = "ALL";
    out(T + 3, 1) = n;
    out(T + 3, 2) = 1.0;
    out(T + 4, 0) = r.model.target_values[1];
    out(T + 4, 1) = r.num_events;
    out(T + 4, 2) = n1 / n;
    out(T + 5, 0) = r.model.target_values[0];
    out(T + 5, 1) = static_cast<long long>(n - n1);
    out(T + 5, 2) = (n - n1) / n;
    if (!weighted) return;
    out(T + 2, 3) = "Weight";
    out(T + 2, 4) = "Weight Percent";
    out(T + 3, 3) = w_all;
    out(T + 3, 4) = 1.0;
    out(T + 4, 3) = r.weight_events;
    out(T + 4, 4) = r.weight_events / w_all;
    out(T + 5, 3) = r.weight_non_events;
    out(T + 5, 4) = r.weight_non_events / w_all;
}

}  // namespace

void do_logistic_reg(const std::vector<std::string>& x_names, const row_matrix& X, const std::string& y_name,
                     const std::vector<double>& y, const std::string& /*w_name*/, const std::vector<double>& w,
                     bool weighted, CellMatrix& result) {
    // The dependency check and the fit read the width from a first row.
    if (X.empty()) throw velquor::error("Number of non-missing records in input data is 0");
    row_matrix relations;
    find_linear_dependencies(X, relations);
    if (!relations.empty()) {
        reset_output_table(result, 1, 1);
        result(0, 0) = not_full_rank_message(k_name);
        return;
    }

    logistic_fit_report r;
    r.y_name = y_name;
    std::vector<double> coded = y;
    row_matrix level_table;
    check_binary_target(coded, r.model.target_values, level_table);
    fit_logistic_reg(X, coded, w, r.num_events, r.weight_non_events, r.weight_events, r.loglik_null, r.loglik,
                     r.model.estimates, r.std_errors, r.chi_squares, r.p_values);
    r.num_records = static_cast<double>(y.size());
    r.model.x_names = x_names;

    const std::size_t p = r.model.estimates.size(), T = 2;
    reset_output_table(result, static_cast<uint32_t>(p + 28), 6);
    const std::string handle = cache_new_model<logisticRegModel>(r.model);
    eval_logistic_on_training_data(r.model, X, y, w, r.pairs);
    result(0, 0) = handle;
    write_response_profile(r, weighted, T, result);
    write_logistic_fit_sections(r, T, result);
    result(T + 26 + x_names.size(), 0) = end_of_output_marker + k_name;
}

}  // namespace velquor
