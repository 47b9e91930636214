// Row-matrix arithmetic: free functions on row_matrix values and vectors of doubles.
// Operands by constant reference, a new value returned, operands never changed, no state.
// A matrix's row count is the length of its outer vector and its column count the length of its
// first row. Every sum starts at 0.0 and adds its terms in increasing index order.
//
// None of them compares shapes as a rule; a caller that breaks these limits (an
// operand without the rows an operation needs, rows too short for the other operand) gets the
// const char* text "Row-matrix operands are not conformable" instead of undefined behaviour.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// (columns of a) x (rows of a); r[i][j] = a[j][i]. a needs at least one row.
row_matrix matrix_transpose(const row_matrix& a);
// The same as matrix_transpose.
row_matrix transposed(const row_matrix& a);
// (rows of a) x (length of b's first row); r[i][j] = sum over k < rows of b of a[i][k] * b[k][j].
row_matrix matrix_multiply(const row_matrix& a, const row_matrix& b);
// r[i] = sum over k < len(x) of a[i][k] * x[k], one element per row of a.
std::vector<double> matrix_vector_multiply(const row_matrix& a, const std::vector<double>& x);
// r[j] = sum over k < len(x) of x[k] * a[k][j], one element per column of a's first row.
std::vector<double> vector_matrix_multiply(const std::vector<double>& x, const row_matrix& a);
// r[i][j] = a[i][j] * s, every row over its own length.
row_matrix matrix_scale(const double& s, const row_matrix& a);
// sum over i < len(x) of x[i] * y[i].
double dot_product(const std::vector<double>& x, const std::vector<double>& y);
// (rows of a) x (length of a's first row); a[i][j] + b[i][j] and a[i][j] - b[i][j].
row_matrix matrix_add(const row_matrix& a, const row_matrix& b);
row_matrix matrix_subtract(const row_matrix& a, const row_matrix& b);
// (rows of a) x (length of a's first row); a[i][j] * b[i][j].
row_matrix matrix_elementwise_multiply(const row_matrix& a, const row_matrix& b);
// A vector (one row or one column of n) as the n x n diagonal matrix; any other m x n matrix as
// m x n with its diagonal kept and zeros elsewhere.
row_matrix matrix_diagonal(const row_matrix& a);
// The shape of that result for an m x n matrix a.
void diagonal_shape(std::size_t m, std::size_t n, std::size_t& rows, std::size_t& cols);
// The sum of a[i][i] over i below the smaller of the row count and the first row's length.
double matrix_trace(const row_matrix& a);
// len(x); x[i] + y[i] and x[i] - y[i].
std::vector<double> vector_add(const std::vector<double>& x, const std::vector<double>& y);
std::vector<double> vector_subtract(const std::vector<double>& x, const std::vector<double>& y);

}  // namespace velquor
