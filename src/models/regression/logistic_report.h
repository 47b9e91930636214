// The "Model Performance" section and the parameter table shared by the logistic regression
// reports. Each builder writes its own response-profile rows (T + 2 to T + 5) and end row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "models/eval/bin_performance.h"
#include "models/regression/regression_records.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

struct logistic_fit_report {
    std::string y_name;
    logisticRegResult model;  // x names, estimates (intercept last), target values (ascending)
    std::vector<double> std_errors, chi_squares, p_values;
    double num_records = 0.0;  // records, never weighted
    std::int32_t num_events = 0;
    double weight_non_events = 0.0, weight_events = 0.0;
    double loglik_null = 0.0, loglik = 0.0;
    binPerformanceStats pairs;
};

// Rows T, T + 6 ... T + 24 + k of the section, k the number of x names; the table must have
// T + 25 + k rows and 6 columns at least.
void write_logistic_fit_sections(const logistic_fit_report& r, std::size_t T, CellMatrix& out);

}  // namespace velquor
