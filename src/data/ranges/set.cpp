/*
 * Worksheet set function: the distinct texts and numbers of a range, as one column under the title
 * "Set Elements:".
 */
#include "addin/frame.h"
#include "data/ranges/range_functions.h"
#include "data/ranges/set_cells.h"

namespace velquor {

CellMatrix set(const CellMatrix& matrix) { return value_set_cells("Set Elements:", range_to_value_set(matrix)); }

VELQUOR_FUNCTION(set, " Creates a set given a string/number matrix ",
                 range("matrix", " Input string/number matrix. Each element could be string or number "))

}  // namespace velquor
