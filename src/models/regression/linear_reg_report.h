// The report of the linear, ridge and polynomial regression functions, and the caching of their
// models.
#pragma once

#include <string>
#include <vector>

#include "models/regression/linear_reg_core.h"
#include "models/regression/regression_records.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Dependent columns give the relation table (p + 2 rows, 1 column). Otherwise the model is cached
// (a linearRegModel, or a polyRegModel) and its (num_params + 23) x 6 report written, handle
// text in (0, 0); name ends the report.
void report_linear_reg(const std::string& name, const linear_reg_outcome& outcome, CellMatrix& result);
void report_poly_reg(const std::string& name, const linear_reg_outcome& outcome, CellMatrix& result);

// The core of linear_reg, linear_reg_nz, linear_reg_from_file, poly_reg and the envelope
// regression: fits, then report_poly_reg for poly_reg and report_linear_reg for every other name.
void do_linear_reg(const std::string& name, const std::vector<std::string>& x_names, const row_matrix& x,
                   const std::vector<double>& y, const std::vector<double>& w, const std::vector<double>& lambda,
                   CellMatrix& result);

// linear_reg_forward_select and its file variant: the report is 2k + 28 rows by 6 (k entered
// variables); forced columns that are linearly dependent give a one-cell message instead, and no
// model.
void do_linear_reg_forward_select(const std::vector<std::string>& x_names, const row_matrix& x,
                                  const std::vector<double>& y, const std::vector<double>& w, double pvalue,
                                  int steps, const std::vector<std::string>& start_names, CellMatrix& result);

// The report of a fitted linear model under the given handle text; shared by the writers.
void write_linear_reg_report(const std::string& name, const std::string& handle, const linearRegResult& model,
                             CellMatrix& result);

}  // namespace velquor
