// How a matrix worksheet function lays a numeric result out as its table.
#pragma once

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// The rows of m, each cell (i, j) the number m[i][j], the table as wide as m's first row. With
// widen false the caller-fill switch is off and the table goes back at exactly its own size.
CellMatrix numbers_table(const row_matrix& m, bool widen);

}  // namespace velquor
