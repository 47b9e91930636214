// The named layout of a covariance or correlation matrix, shared by the range and file functions.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// (p + 1) x (p + 1): the title top left, the names along row 0 and down column 0, element (i, j)
// at (i + 1, j + 1). The caller-fill switch stays on.
CellMatrix named_square_table(const std::string& title, const std::vector<std::string>& names, const row_matrix& m);

}  // namespace velquor
