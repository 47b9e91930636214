// Worksheet functions that minimise formulas by differential evolution.
#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Minimises a formula over its bounded parameters alone.
CellMatrix diff_evol_solver(const CellMatrix& func, const CellMatrix& lowerAndUpperBound,
                            const CellMatrix& maxNumGenerations, const CellMatrix& seed);
// Minimises the weighted sum of the formula over the rows of x.
CellMatrix diff_evol_min_solver(const CellMatrix& func, const CellMatrix& lowerAndUpperBound, const CellMatrix& x,
                                const CellMatrix& weight, const CellMatrix& maxNumGenerations, const CellMatrix& seed);
// Fits the formula to y by minimising the weighted sum of squares over the rows of x.
CellMatrix diff_evol_nls_solver(const CellMatrix& func, const CellMatrix& lowerAndUpperBound, const CellMatrix& x,
                                const CellMatrix& y, const CellMatrix& weight, const CellMatrix& maxNumGenerations,
                                const CellMatrix& seed);

}  // namespace velquor
