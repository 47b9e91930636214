// Variable tables from ranges: names in the first row (or, transposed, in the first column) and
// a row_matrix with one row per observation. Values are read leniently (cell_to_double);
// missing values show only in the masks. Names are trimmed at both ends.
#pragma once

#include <string>
#include <vector>

#include "platform/xlw/CellMatrix.h"
#include "core/row_matrix.h"

namespace velquor {

// Any header kind (cell_to_string); at least 2 rows, else "Input data table is empty".
void range_to_table(const CellMatrix& range, std::vector<std::string>& names, row_matrix& values);
// Text headers ("Headers for variable names must be strings"); a present flag per cell.
void range_to_table_with_mask(const CellMatrix& range, std::vector<std::string>& names, row_matrix& values,
                              bool_matrix& present);
// Text headers; one complete flag per observation.
void range_to_table_row_mask(const CellMatrix& range, std::vector<std::string>& names, row_matrix& values,
                             std::vector<bool>& complete);
// Names in column 0, observations in columns 1 onward; at least 2 columns.
void range_to_table_transposed_row_mask(const CellMatrix& range, std::vector<std::string>& names,
                                        row_matrix& values, std::vector<bool>& complete);
// Row 0 all texts: variables in columns; else column 0 all texts: variables in rows; else
// "Headers for variable names must be strings".
void range_to_table_any_orientation(const CellMatrix& range, std::vector<std::string>& names, row_matrix& values,
                                    std::vector<bool>& complete);
// Row 0 only, any header kind.
void range_header_names(const CellMatrix& range, std::vector<std::string>& names);
// 0 when row 0 is all numbers, 1 when all texts, 2 otherwise.
int detect_header(const CellMatrix& range);
// True when every cell of column c below row 0 passes the number test.
bool is_numeric_column(const CellMatrix& range, int c);

}  // namespace velquor
