// The formula argument of the worksheet functions: one column of text cells read as one
// formula.
#pragma once

#include <string>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// The cells of the column as texts, each trimmed of blanks, tabs and line feeds at both ends,
// joined in row order with one blank between rows. An empty argument fails with "Input func is
// empty", any width but one column with "Input func must be in one column".
std::string formula_argument(const CellMatrix& func);

}  // namespace velquor
