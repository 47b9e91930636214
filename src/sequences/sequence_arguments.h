// What the three sequence functions share: the count and dimension arguments and their
// messages, and the numbered table of points of Sobol_numbers and Halton_numbers.
#pragma once

#include <cstdint>
#include <string>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

extern const char* const numbers_message;    // "Input numbers must be a positive integer"
extern const char* const dimension_message;  // "Input dimension must be a positive integer"

// rows x columns result cells, checked; the rows and columns themselves fit in a size.
void check_result_table(std::uint64_t rows, std::uint64_t columns);
// A count of at least 1 from a required one-cell argument, else the message.
int read_positive_count(const CellMatrix& argument, const char* message);

// numbers (required) and dimension (1 when left out), each at least 1, numbers checked first.
void read_point_arguments(const CellMatrix& numbers, const CellMatrix& dimension, int& n, int& d);

// numbers + 1 rows, dimension + 1 columns (checked): "#" and prefix + c above, 1 to numbers in
// column 0. Made before the points, so a table too large fails before any point is computed.
CellMatrix new_point_table(int numbers, int dimension, const std::string& prefix);

// Row r of the points into row r + 1, from column 1.
void write_points(const row_matrix& points, CellMatrix& table);

}  // namespace velquor
