// Constructors of the plain matrices and small operations on them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "row_matrix.h"

namespace velquor {

// rows x cols zeros; 0 rows gives no rows, 0 columns that many empty rows.
row_matrix new_matrix(std::size_t rows, std::size_t cols);
string_matrix new_string_matrix(std::size_t rows, std::size_t cols);
// Counts below 0 count as 0.
int_matrix new_int_matrix(int rows, int cols);
bool_matrix new_bool_matrix(std::size_t rows, std::size_t cols);

// Element j of every row, in row order (j must lie inside every row).
std::vector<double> matrix_column(const row_matrix& m, int j);
std::vector<std::string> string_matrix_column(const string_matrix& m, int j);

// The largest absolute element (NaN never wins); 0 for a matrix without elements.
double matrix_max_abs(const row_matrix& m);
// x ln x + (1 - x) ln(1 - x); 0 when x or 1 - x is zero within the zero tolerance.
double binary_entropy(double x);

}  // namespace velquor
