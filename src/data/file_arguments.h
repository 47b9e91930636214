// Front ends of the _from_file functions: the delimiter argument, and readers that check the
// name arguments (x names in one row or one column, one y name, an optional weight name), turn
// them into names and call the matching reader. Nothing is read before every check has passed.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "core/xyw_table.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Texts of a one-column range top to bottom (one cell counts as a column), else of a one-row
// range left to right, untrimmed; every cell must hold text.
std::vector<std::string> names_in_row_or_column(const CellMatrix& names, const char* missing_message,
                                                const char* shape_message);

// The delimiter argument as one character: "," by default, 's' words a blank, 't' words a tab.
char parse_delimiter(const CellMatrix& delimiter);

// The front ends of the x, y and weight readers; names trimmed, has_weight set when a weight is named.
xyw_table load_xyw_from_file(const std::string& path, char delimiter, const CellMatrix& x_names_range,
                             const CellMatrix& y_name_range, const CellMatrix& w_name_range);
masked_xyw_table load_xyw_masked_from_file(const std::string& path, char delimiter, const CellMatrix& x_names_range,
                                           const CellMatrix& y_name_range, const CellMatrix& w_name_range);
xyw_table load_xyw_complete_from_file(const std::string& path, char delimiter, const CellMatrix& x_names_range,
                                      const CellMatrix& y_name_range, const CellMatrix& w_name_range);
// x and the weight; y_name and y stay empty.
xyw_table load_xw_from_file(const std::string& path, char delimiter, const CellMatrix& x_names_range,
                            const CellMatrix& w_name_range);
void load_x_from_file(const std::string& path, char delimiter, const CellMatrix& x_names_range,
                      std::vector<std::string>& x_names, row_matrix& x);
void load_x_flagged_from_file(const std::string& path, char delimiter, const CellMatrix& x_names_range,
                              std::vector<std::string>& x_names, row_matrix& x, std::vector<bool>& flags);
void load_x_masked_from_file(const std::string& path, char delimiter, const CellMatrix& x_names_range,
                             std::vector<std::string>& x_names, row_matrix& x, bool_matrix& mask);
void load_x_columns_from_file(const std::string& path, char delimiter, const CellMatrix& x_names_range,
                              std::vector<std::string>& x_names, std::vector<std::vector<double>>& columns,
                              std::vector<int>& missing);
// Names untrimmed, compared with the untrimmed header fields.
void load_xcat_y_from_file(const std::string& path, char delimiter, const CellMatrix& x_names_range,
                           const CellMatrix& y_name_range, std::vector<std::string>& x_names, string_matrix& x,
                           std::string& y_name, std::vector<double>& y);
// Names untrimmed; every data line.
void load_x_text_from_file(const std::string& path, char delimiter, const CellMatrix& x_names_range,
                           std::vector<std::string>& x_names, string_matrix& rows);

}  // namespace velquor
