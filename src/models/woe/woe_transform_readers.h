// Every variable of a data file, for the transform from file when no names are given.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// Names from the header line (trimmed), every variable read as numbers with a present flag per
// field. A file without a header line fails with the data subsystem's message for it.
void load_all_x_masked_from_file(const std::string& filename, char delimiter, std::vector<std::string>& names,
                                 row_matrix& values, bool_matrix& present);
// As above with every field as a text, exactly as split, and no limit on the lines.
void load_all_x_text_from_file(const std::string& filename, char delimiter, std::vector<std::string>& names,
                               string_matrix& values);

}  // namespace velquor
