// The two-column result of the estimators: a title, a blank row, then one label and its
// number per row.
#pragma once

#include <initializer_list>
#include <utility>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix titled_results_table(const char* title, std::initializer_list<std::pair<const char*, double>> rows);

}  // namespace velquor
