// The two-column result of the tests: a title cell, then one label and its number per row.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix titled_label_table(const std::string& title, std::initializer_list<std::pair<const char*, double>> rows);

}  // namespace velquor
