// How a matrix worksheet function lays a numeric result out as its table: a bare block of
// numbers, a square named along both edges (covariances and correlations), or titled blocks side
// by side (the decompositions).
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// The rows of m, each cell (i, j) the number m[i][j], the table as wide as m's first row. With
// widen false the caller-fill switch is off and the table goes back at exactly its own size.
CellMatrix numbers_table(const row_matrix& m, bool widen);

// (p + 1) x (p + 1): the title top left, the names along row 0 and down column 0, element (i, j)
// at (i + 1, j + 1). The caller-fill switch stays on.
CellMatrix named_square_table(const std::string& title, const std::vector<std::string>& names, const row_matrix& m);

// An optional title row, a row of block headings, then equally shaped numeric blocks side by side
// with one empty column between neighbours. With a title, row 0 holds it in column 0 and the
// headings follow in row 1; without one (an empty title) the headings take row 0. Each heading
// stands above the first column of its block. Blocks need at least one row; the caller-fill
// switch stays on.
CellMatrix blocks_table(const std::string& title, const std::vector<std::string>& headings,
                        const std::vector<const row_matrix*>& blocks);

// The sizes of those tables held to the sheet before their numbers are computed (the message of
// check_result_fits_sheet): a named square of p names; count blocks of rows x cols, titled or not.
void check_named_square_fits(std::size_t p);
void check_blocks_table_fits(bool titled, std::size_t count, std::size_t rows, std::size_t cols);

}  // namespace velquor
