// The lambda argument of the linear regression functions.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Empty argument: no ridge constants. Otherwise one number, widened to m equal constants, or m
// numbers, none negative. size_message: the failure of any other count (checked before signs).
std::vector<double> read_ridge_constants(const CellMatrix& lambda, std::size_t m, const char* size_message);

}  // namespace velquor
