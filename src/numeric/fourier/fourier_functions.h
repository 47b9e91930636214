#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// The transform of a 1-D vector (one row or one column) or a 2-D matrix, real or complex: a title,
// a "Real"/"Imag" header row, then the real parts and beside them the imaginary parts.
CellMatrix FFT(const CellMatrix& xReal, const CellMatrix& xImag);
CellMatrix IFFT(const CellMatrix& xReal, const CellMatrix& xImag);

}  // namespace velquor
