// The worksheet functions of the sequences (declared with the frame beside each definition).
#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix Sobol_numbers(const CellMatrix& numbers, const CellMatrix& dimension);
CellMatrix Halton_numbers(const CellMatrix& numbers, const CellMatrix& dimension);
CellMatrix Latin_hypercube(const CellMatrix& numbers, const CellMatrix& dimension, const CellMatrix& seed,
                           const CellMatrix& symbol);

}  // namespace velquor
