// matrix_c: the value class for a real matrix, one row_matrix wrapped with
// constructors, assignments, arithmetic operators and the matrix functions that formula-like
// numeric code needs. Values are copied on construction, assignment and return.
//
// The column count is the length of the first row. Every operation that reads it expects at
// least one row; the constructors, identity_matrix(0) and the assignment from an empty vector can
// make a matrix with no rows, which only sum_elements, unvec and the copies accept (any other
// operation throws "matrix has no rows" for one instead of reading past the end).
// Conformity failures throw velquor::error with fixed texts.
#pragma once

#include <cstddef>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

class matrix_c {
public:
    // 1 x 1 holding 0.0.
    matrix_c();
    // nrow x ncol zeros.
    matrix_c(std::size_t nrow, std::size_t ncol);
    // A copy of the rows.
    explicit matrix_c(const row_matrix& rows);
    explicit matrix_c(row_matrix&& rows);
    matrix_c(const matrix_c&) = default;

    // Assignments copy and return a copy of the result by value.
    matrix_c operator=(const matrix_c& other);
    matrix_c operator=(const row_matrix& rows);
    // Becomes an n x 1 column; an empty vector gives a matrix with no rows.
    matrix_c operator=(const std::vector<double>& column);

    std::size_t nrow() const { return m_.size(); }
    // The length of the first row (0 for a matrix with no rows).
    std::size_t ncol() const { return m_.empty() ? 0 : m_[0].size(); }
    // A copy of row i (i below the row count, else "matrix row index out of range").
    std::vector<double> row(std::size_t i) const;

    const row_matrix& rows() const { return m_; }
    double& operator()(std::size_t i, std::size_t j) { return m_[i][j]; }
    double operator()(std::size_t i, std::size_t j) const { return m_[i][j]; }

    // Gauss-Jordan inverse: "matrix singular in inverse matrix" passes through.
    matrix_c inverse() const;
    // Moore-Penrose pseudo-inverse, n x m; no failure of its own.
    matrix_c pseudo_inverse() const;

private:
    row_matrix m_;
};

// "Not conformable matrix subtraction" unless the shapes agree.
matrix_c operator-(const matrix_c& a, const matrix_c& b);
// "Not conformable matrix multiplication" unless a's column count is b's row count.
matrix_c operator*(const matrix_c& a, const matrix_c& b);
matrix_c operator*(const matrix_c& a, double s);
matrix_c operator*(double s, const matrix_c& a);
// No test of s.
matrix_c operator/(const matrix_c& a, double s);

// Same shape, else a 1 x 1 operand broadcast (a first), else
// "Not conformable elementwise multiplication".
matrix_c elementwise_product(const matrix_c& a, const matrix_c& b);
// Kronecker product: a[i][j] * b[k][l] at row p i + k, column q j + l.
matrix_c direct_product(const matrix_c& a, const matrix_c& b);
matrix_c identity_matrix(std::size_t n);
matrix_c transpose(const matrix_c& a);
// Square: its diagonal part; one row or one column: the diagonal matrix of it; else
// "matrix is not square in diag()".
matrix_c diag(const matrix_c& a);
// The diagonal of a square matrix as a column, else "matrix is not square in vecdiag()".
matrix_c vecdiag(const matrix_c& a);
// The columns stacked into one column.
matrix_c vec(const matrix_c& a);
// The k x k matrix whose stacked columns are v, k = int(sqrt(L) + 0.1) for a column of L rows;
// no rows gives no rows. A length that is not a perfect square throws
// "vector length is not a square in unvec()".
matrix_c unvec(const matrix_c& v);
matrix_c sqrt_elements(const matrix_c& a);
// "matrix is not square in trace()" unless square.
double trace(const matrix_c& a);
// Row by row; 0.0 for no rows.
double sum_elements(const matrix_c& a);
// The same as a.inverse() and a.pseudo_inverse().
matrix_c inverse(const matrix_c& a);
matrix_c pseudo_inverse(const matrix_c& a);

}  // namespace velquor
