// LDA and QDA: fit a discriminant analysis on a worksheet table, cache the model and report.
#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// The common builder; quadratic selects QDA. Throws velquor::error on bad input; result is replaced by
// the report.
void discriminant_analysis(const CellMatrix& x, const CellMatrix& y, const CellMatrix& priors, bool quadratic,
                           CellMatrix& result);

CellMatrix LDA(const CellMatrix& x, const CellMatrix& y, const CellMatrix& priors);
CellMatrix QDA(const CellMatrix& x, const CellMatrix& y, const CellMatrix& priors);

}  // namespace velquor
