// Two-segment (broken-line) regression of y on each x variable separately: per variable one sort
// and one pass with running sums, every split between two distinct x values that leaves at least
// two records on each side examined in constant time.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/regression/regression_records.h"

namespace velquor {

// X: n rows of p values, y: n values (unweighted). segments gets one row of piecewise_columns
// values per x column (see regression_records.h). A variable without a recorded split (fewer
// than four records, or no candidate with a finite error sum of squares) gets a row of
// not-a-number values.
void fit_piecewise_linear_reg(const row_matrix& X, const std::vector<double>& y, row_matrix& segments);

// False for the not-a-number row of a variable without a recorded split: such a row has no lines
// to score or to write as code.
bool piecewise_segment_defined(const std::vector<double>& segment);

// The transformed value of x under one segment row: the first line at or below the knot, the
// second above it.
double score_piecewise_segment(const std::vector<double>& segment, double x);

// The model of the p named columns of X (complete records, at least one row).
piecewiseLinearRegResult fit_piecewise_linear_reg_model(const std::vector<std::string>& x_names, const row_matrix& X,
                                                        const std::vector<double>& y);

}  // namespace velquor
