// Sorting the rows of a numeric matrix by signed 1-based column numbers (a positive one
// ascending, any other descending), most significant first. Not stable; a NaN goes last.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

struct compare_rows_by_columns {
    std::vector<int> columns;
    bool operator()(const std::vector<double>& x, const std::vector<double>& y) const;
};

// Every column number must be nonzero and no larger than the row length.
void sort_rows_by_columns(row_matrix& rows, const std::vector<int>& columns);

}  // namespace velquor
