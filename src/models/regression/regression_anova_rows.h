// Rows 6 to 16 of the linear and partial-least-squares reports: the R-squares, the analysis of
// variance table, RMSE, the mean of y and the coefficient of variation.
#pragma once

#include "models/regression/regression_records.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// zeroMeanWithoutErrorDf: the SSE mean is 0 when no degrees of freedom are left (the linear
// report) instead of the plain quotient (the partial-least-squares report).
void write_regression_anova_rows(CellMatrix& result, const regressionStats& s, bool zeroMeanWithoutErrorDf);

}  // namespace velquor
