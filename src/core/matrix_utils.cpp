/*
 * Builds the plain zero-filled matrices and reads columns and summaries from them; each matrix is
 * a vector of row vectors, so a column is gathered row by row.
 */
#include "matrix_utils.h"

#include <cmath>

#include "text_numbers.h"

namespace velquor {

row_matrix new_matrix(std::size_t rows, std::size_t cols) { return row_matrix(rows, std::vector<double>(cols)); }

string_matrix new_string_matrix(std::size_t rows, std::size_t cols) {
    return string_matrix(rows, std::vector<std::string>(cols));
}

int_matrix new_int_matrix(int rows, int cols) {
    // A negative int would convert to a huge size_t in the vector constructor, so it is clamped to
    // 0 first.
    return int_matrix(rows > 0 ? rows : 0, std::vector<int>(cols > 0 ? cols : 0));
}

bool_matrix new_bool_matrix(std::size_t rows, std::size_t cols) { return bool_matrix(rows, std::vector<bool>(cols)); }

namespace {
template <typename M>
auto column_of(const M& m, int j) {
    std::vector<typename M::value_type::value_type> column;
    column.reserve(m.size());
    for (const auto& row : m) column.push_back(row[j]);
    return column;
}
}  // namespace

std::vector<double> matrix_column(const row_matrix& m, int j) { return column_of(m, j); }

std::vector<std::string> string_matrix_column(const string_matrix& m, int j) { return column_of(m, j); }

double matrix_max_abs(const row_matrix& m) {
    double largest = 0.0;
    for (const auto& row : m)
        for (double x : row)
            if (std::fabs(x) > largest) largest = std::fabs(x);
    return largest;
}

double binary_entropy(double x) {
    if (is_zero(x)) return 0.0;
    double y = 1.0 - x;
    if (is_zero(y)) return 0.0;
    // For x = 0.5 both terms are 0.5 ln 0.5, about -0.693 in all; for x inside (0, 1) the result
    // is never positive.
    return y * std::log(y) + x * std::log(x);
}

}  // namespace velquor
