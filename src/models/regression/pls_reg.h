// Partial least squares regression of one y on p x variables, in kernel form: after the one pass
// of weighted cross products everything works on the p x p correlation matrix, never the data.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/regression/regression_records.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// R: p x p correlations of x, r: correlations with y, k components (k <= p, compared unsigned:
// "Data matrix or ncc are not conformable"). Fills the p standardised coefficients and the
// R-square from the undeflated R and r. A component with no covariance left (a zero or
// non-finite norm or score variance) fails with a message instead of giving not-a-number
// coefficients; a singular component matrix gives "matrix singular in inverse matrix".
void fit_pls(const row_matrix& R, const std::vector<double>& r, int k, std::vector<double>& b, double& r_square);

// The fit in the units of the data: p slopes, then the intercept. An x column without spread
// fails with a message naming it (x_names, when given, else its 1-based column number).
void fit_pls_reg(const row_matrix& X, const std::vector<double>& y, const std::vector<double>& w, int ncc,
                 double& sum_weights, double& r_square, double& y_mean, double& y_std,
                 std::vector<double>& estimates, const std::vector<std::string>* x_names = nullptr);

// Fits, caches a plsRegModel and writes the p + 24 row report. X needs at least one row.
void do_pls_reg(const std::vector<std::string>& x_names, const row_matrix& X, const std::vector<double>& y,
                const std::vector<double>& w, int ncc, CellMatrix& result);
void report_pls_reg(const plsRegResult& model, CellMatrix& result);

}  // namespace velquor
