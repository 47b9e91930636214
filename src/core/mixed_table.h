// A table whose columns are each numeric or character, as the data readers and the
// classifiers keep it.
#pragma once

#include <string>
#include <vector>

#include "row_matrix.h"

namespace velquor {

// Column j of the table is numeric_block column column_positions[j] when column_kinds[j] is
// 'N', text_block column column_positions[j] when it is 'C'.
struct mixedTable {
    row_matrix numeric_block;
    string_matrix text_block;
    std::string column_kinds;
    std::vector<int> column_positions;
    int row_count = 0;
};

}  // namespace velquor
