// The fits behind logistic_reg, logistic_reg_forward_select and their file variants, as their
// reports show them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/eval/bin_performance.h"
#include "models/regression/logistic_estimation.h"
#include "models/regression/regression_records.h"

namespace velquor {

struct logistic_fit_report {
    std::string y_name;
    logisticRegResult model;  // x names, estimates (intercept last), target values (ascending)
    std::vector<double> std_errors, chi_squares, p_values;
    double num_records = 0.0;  // records, never weighted
    std::int32_t num_events = 0;
    double weight_non_events = 0.0, weight_events = 0.0;
    double loglik_null = 0.0, loglik = 0.0;
    binPerformanceStats pairs;  // filled from the model on its training records
};

// Takes the counts, log-likelihoods, estimates and Wald statistics of a fit into r.
void take_logistic_fit(logistic_fit&& fit, logistic_fit_report& r);

// X: the complete records; y: the target as read; w: the weights (all 1 unless weighted).
// Linearly dependent columns give nothing (no model). Data without records throw "Number of
// non-missing records in input data is 0". The pairs are left for the caller.
std::optional<logistic_fit_report> fit_logistic_reg_model(const std::vector<std::string>& x_names,
                                                          const row_matrix& X, const std::string& y_name,
                                                          const std::vector<double>& y,
                                                          const std::vector<double>& w);

// The fit of the selected columns (model.x_names in order of entry), the columns of X they are,
// and the score chi-square and p value of each entry.
struct logistic_selection_report : logistic_fit_report {
    std::vector<int> selected;
    std::vector<double> scores, score_p;
};

// Resolves the forced names (exact comparison; an unknown one throws), checks them for linear
// dependency (then nothing, no model) and selects. The pairs are left for the caller.
std::optional<logistic_selection_report> select_logistic_reg_model(
    const std::vector<std::string>& x_names, const row_matrix& X, const std::string& y_name,
    const std::vector<double>& y, const std::vector<double>& w, double pvalue, int steps, bool has_starts_with,
    const std::vector<std::string>& starts_with);

}  // namespace velquor
