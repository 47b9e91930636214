// Readers of numeric variables of a data file, by name, and the in-memory companion that
// picks named columns out of a table. A field's value is atof of the field as split; whether
// it is a number is decided on the whole field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

void read_file_x(const std::string& path, char delimiter, const std::vector<std::string>& names, row_matrix& x);
// One flag per data line: true when every requested field is a number.
void read_file_x_flagged(const std::string& path, char delimiter, const std::vector<std::string>& names,
                         row_matrix& x, std::vector<bool>& flags);
// One flag per cell; values are stored as atof reads them under either flag.
void read_file_x_masked(const std::string& path, char delimiter, const std::vector<std::string>& names,
                        row_matrix& x, bool_matrix& mask);
// Per name, only the fields that are numbers, and the count of the others.
void read_file_x_columns(const std::string& path, char delimiter, const std::vector<std::string>& names,
                         std::vector<std::vector<double>>& columns, std::vector<int>& missing);
// Every column, as wide as the first data line; names as split; a flag per line. A line
// shorter than the first data line reads its missing fields as non-numbers.
void read_file_all_flagged(const std::string& path, char delimiter, std::vector<std::string>& names, row_matrix& x,
                           std::vector<bool>& flags);
// Every line, header included: the first field as a label, atof of the others as a row.
void read_file_numeric_table(const std::string& path, char delimiter, std::vector<std::string>& labels,
                             std::vector<std::vector<double>>& rows);
// Replaces x by its columns named in names (table_names naming the columns of x).
void find_variables_in_data_set(const std::vector<std::string>& names, const std::vector<std::string>& table_names,
                                row_matrix& x);

}  // namespace velquor
