// Partial least squares regression of one y on p x variables, in kernel form: after the one pass
// of weighted cross products everything works on the p x p correlation matrix, never the data.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/regression/regression_records.h"

namespace velquor {

// R: p x p correlations of x, r: correlations with y, k components (k <= p, compared unsigned:
// "Data matrix or ncc are not conformable"). Fills the p standardised coefficients and the
// R-square from the undeflated R and r. A component with no covariance left (a zero or
// non-finite norm or score variance) fails with a message instead of giving not-a-number
// coefficients; a singular component matrix gives "matrix singular in inverse matrix".
void fit_pls(const row_matrix& R, const std::vector<double>& r, int k, std::vector<double>& b, double& r_square);

// The fit in the units of the data (estimates: p slopes, then the intercept) with the moments of y.
struct pls_reg_fit {
    double sum_weights = 0.0, r_square = 0.0, y_mean = 0.0, y_std = 0.0;
    std::vector<double> estimates;
};

// An x column without spread fails with a message naming it (x_names, when given, else its
// 1-based column number).
pls_reg_fit fit_pls_reg(const row_matrix& X, const std::vector<double>& y, const std::vector<double>& w, int ncc,
                        const std::vector<std::string>* x_names = nullptr);

// The fit with its statistics, as the model records it. X needs at least one row.
plsRegResult fit_pls_reg_model(const std::vector<std::string>& x_names, const row_matrix& X,
                               const std::vector<double>& y, const std::vector<double>& w, int ncc);

}  // namespace velquor
