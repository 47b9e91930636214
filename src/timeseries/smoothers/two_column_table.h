// The result of the smoothers: two headers, then the two columns side by side.
#pragma once

#include <string>
#include <vector>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// left and right have the same length.
CellMatrix two_column_table(const std::string& left_header, const std::string& right_header,
                            const std::vector<double>& left, const std::vector<double>& right);

}  // namespace velquor
