// The reports of the logistic regression builders: the model's handle, its performance and its
// parameter estimates. Each builder writes its own response-profile rows (T + 2 to T + 5) and
// end row around the shared "Model Performance" section and parameter table.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/regression/logistic_reg_core.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Rows T, T + 6 ... T + 24 + k of the section, k the number of x names; the table must have
// T + 25 + k rows and 6 columns at least.
void write_logistic_fit_sections(const logistic_fit_report& r, std::size_t T, CellMatrix& out);

// logistic_reg and logistic_reg_from_file. X: the complete records; y: the target as read; w:
// the weights (all 1 unless weighted). The report replaces result: the model's handle, its
// performance and its parameter estimates, or the one-cell not-full-rank text (no model then).
// Data without records throw "Number of non-missing records in input data is 0".
void do_logistic_reg(const std::vector<std::string>& x_names, const row_matrix& X, const std::string& y_name,
                     const std::vector<double>& y, const std::string& w_name, const std::vector<double>& w,
                     bool weighted, CellMatrix& result);

// logistic_reg_forward_select and its file variant: resolves the forced names (exact
// comparison), checks them for linear dependency (one-cell text, no model), selects, caches the
// model and writes the (2m + 33) x 6 report.
void do_logistic_reg_forward_select(const std::vector<std::string>& x_names, const row_matrix& X,
                                    const std::string& y_name, const std::vector<double>& y,
                                    const std::string& w_name, const std::vector<double>& w, bool has_weight,
                                    double pvalue, int steps, bool has_starts_with,
                                    const std::vector<std::string>& starts_with, CellMatrix& result);

}  // namespace velquor
