// The shared core of the linear, ridge and polynomial regression functions: dependency check,
// fit, statistics, model record, cache and the standard report.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/regression/regression_records.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// x: n complete rows (n >= 1) of the p named columns. Linearly dependent columns without ridge
// constants give the relation table (p + 2 rows, 1 column) as the result, and no model. The
// name "poly_reg" caches a polyRegModel, any other a linearRegModel; it ends the report.
void do_linear_reg(const std::string& name, const std::vector<std::string>& x_names, const row_matrix& x,
                   const std::vector<double>& y, const std::vector<double>& w, const std::vector<double>& lambda,
                   CellMatrix& result);

// Cache the model and write the (num_params + 23) x 6 report, handle text in (0, 0).
void report_linear_reg(const std::string& name, const linearRegResult& model, CellMatrix& result);
void report_poly_reg(const std::string& name, const linearRegResult& model, CellMatrix& result);

// The report of a fitted linear model under the given handle text; shared by both writers.
void write_linear_reg_report(const std::string& name, const std::string& handle, const linearRegResult& model,
                             CellMatrix& result);

}  // namespace velquor
