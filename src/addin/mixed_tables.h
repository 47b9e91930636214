// Tables that are not purely numeric: mixed tables (each column numeric or character), text
// tables, labelled matrices and tables kept as separate columns of present values.
#pragma once

#include <string>
#include <vector>

#include "core/mixed_table.h"
#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Kinds come from the first observation row: a number gives 'N', a text 'C', anything else
// "input data is bad". Numeric cells are read leniently, text cells by cell_to_string trimmed
// at the end. A range without observations throws "Input data table is empty".
void range_to_mixed_table(const CellMatrix& range, std::vector<std::string>& names, mixedTable& table);
// Text headers; every body cell by cell_to_string trimmed at the end; one row gives no rows.
void range_to_text_table(const CellMatrix& range, std::vector<std::string>& names, string_matrix& texts);
// Column labels in row 0, row labels in column 0 (any kind, trimmed), body lenient; needs 2 x 2.
void range_to_labelled_matrix(const CellMatrix& range, std::vector<std::string>& row_labels,
                              std::vector<std::string>& column_labels, row_matrix& values);
// No header row: a label per row from column 0, values from columns 1 onward read direct.
void range_to_row_labelled_matrix(const CellMatrix& range, std::vector<std::string>& row_labels, row_matrix& values);
// Text headers, at least 2 rows; each column keeps only its number cells, and counts the others.
void range_to_numeric_columns(const CellMatrix& range, std::vector<std::string>& names,
                              std::vector<std::vector<double>>& columns, std::vector<int>& missing_counts);
// As above with texts: cell_to_string trimmed at the end, keeping only non-empty ones.
void range_to_text_columns(const CellMatrix& range, std::vector<std::string>& names,
                           std::vector<std::vector<std::string>>& columns, std::vector<int>& empty_counts);

}  // namespace velquor
