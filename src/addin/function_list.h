#pragma once

#include "platform/xlw/CellMatrix.h"

// The catalogue of worksheet functions as a 3-column table.
CellMatrix function_list();
