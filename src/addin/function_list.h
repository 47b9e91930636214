#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// The catalogue of worksheet functions as a 3-column table.
CellMatrix function_list();

}  // namespace velquor
