// The plain matrices that pass between functions: a vector of rows, 0-based, every row built
// here of equal length.
#pragma once

#include <string>
#include <vector>

namespace velquor {

using row_matrix = std::vector<std::vector<double>>;
using string_matrix = std::vector<std::vector<std::string>>;
using int_matrix = std::vector<std::vector<int>>;
using bool_matrix = std::vector<std::vector<bool>>;

}  // namespace velquor
