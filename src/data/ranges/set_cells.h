// The cells of a range as a set, and a set written as the one-column result of the set
// functions: the title, the texts, the numbers, then one empty cell.
#pragma once

#include <string>

#include "data/ranges/value_sets.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Number cells give numbers; other cells their text trimmed at the end (booleans "TRUE" and
// "FALSE"); empty cells, errors and blank texts give nothing.
value_set range_to_value_set(const CellMatrix& range);
CellMatrix value_set_cells(const std::string& title, const value_set& elements);

}  // namespace velquor
