// The titled layout of the matrix decompositions: an optional title row, a row of block
// headings, then equally shaped numeric blocks side by side with one empty column between
// neighbours.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// With a title, row 0 holds it in column 0 and the headings follow in row 1; without one (an
// empty title) the headings take row 0. Each heading stands above the first column of its block.
// Blocks need at least one row; the caller-fill switch stays on.
CellMatrix blocks_table(const std::string& title, const std::vector<std::string>& headings,
                        const std::vector<const row_matrix*>& blocks);

}  // namespace velquor
