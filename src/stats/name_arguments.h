// Variable-name arguments of the _from_file functions.
#pragma once

#include <string>
#include <vector>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Texts of a one-column range top to bottom (one cell counts as a column), else of a one-row
// range left to right, untrimmed; every cell must hold text.
std::vector<std::string> names_in_row_or_column(const CellMatrix& names, const char* missing_message,
                                                const char* shape_message);

}  // namespace velquor
