// Copies a data file with new columns added at the right of every line. The output is
// written through a temporary file, and an output that is the input file is refused.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// One column: the value of record k, or "." where flag k is false.
void append_vector(const std::string& input_path, char delimiter, const std::string& name,
                   const std::vector<double>& values, const std::vector<bool>& flags,
                   const std::string& output_path);
// Several columns: the first names.size() values of row k.
void append_matrix(const std::string& input_path, char delimiter, const std::vector<std::string>& names,
                   const row_matrix& values, const std::string& output_path);

}  // namespace velquor
