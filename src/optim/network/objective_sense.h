// The optional minOrMax argument of the solvers.
#pragma once

#include <string>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// One text cell reading MIN or MAX in any letter case, or one empty cell for MIN; anything
// else throws the message. True for MAX.
bool read_maximise(const CellMatrix& minOrMax, const std::string& message);

}  // namespace velquor
