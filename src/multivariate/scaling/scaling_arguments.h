// The arguments that cmds and mds share: a square distance matrix and the number of dimensions.
#pragma once

#include <cstddef>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Every cell a number (the reader's message), then "Input distance matrix must be a square matrix".
row_matrix read_distance_matrix(const CellMatrix& distanceMatrix);
// A positive integer ("dim must be a positive integer").
int read_dimension(const CellMatrix& dim);
// Table of n rows and d columns holding the coordinates and nothing else.
CellMatrix coordinate_table(const row_matrix& X, std::size_t d);

}  // namespace velquor
