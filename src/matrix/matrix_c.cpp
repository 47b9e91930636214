/*
 * Implements a real matrix value class over a row_matrix, along with its arithmetic and reshaping
 * functions. Constructors and assignments that take rows check that every row matches the first,
 * so later operations can read the column count from row 0. Many operations reject a matrix with
 * no rows through require_rows, test conformity, then fill a fresh result made by the (rows,
 * columns) constructor. The inverses pass the rows to the Gauss-Jordan and Moore-Penrose kernels.
 */
#include "matrix/matrix_c.h"

#include <cmath>
#include <utility>

#include "core/matrix_utils.h"
#include "core/error.h"
#include "matrix/gauss_jordan.h"
#include "matrix/pinv.h"
#include "matrix/row_matrix_ops.h"

namespace velquor {

namespace {

const char* const k_no_rows = "matrix has no rows";
const char* const k_ragged = "matrix rows must have equal lengths";

// Every row as long as the first: the class's one invariant, checked where rows come in.
void require_equal_rows(const row_matrix& rows) {
    // An empty row_matrix passes, because the loop never runs and rows[0] is never read.
    for (const auto& row : rows)
        if (row.size() != rows[0].size()) throw velquor::error(k_ragged);
}

// Guards the operations that go on to compare shapes or read elements.
void require_rows(const matrix_c& a) {
    if (a.nrow() == 0) throw velquor::error(k_no_rows);
}

matrix_c scaled(const matrix_c& a, double s) {
    matrix_c r(a.nrow(), a.ncol());
    for (std::size_t i = 0; i < a.nrow(); ++i)
        for (std::size_t j = 0; j < a.ncol(); ++j) r(i, j) = s * a(i, j);
    return r;
}

}  // namespace

matrix_c::matrix_c() : m_(1, std::vector<double>(1, 0.0)) {}

matrix_c::matrix_c(std::size_t nrow, std::size_t ncol) : m_(new_matrix(nrow, ncol)) {}

matrix_c::matrix_c(const row_matrix& rows) : m_(rows) { require_equal_rows(m_); }

// The check reads m_, not rows, because rows has just been moved from.
matrix_c::matrix_c(row_matrix&& rows) : m_(std::move(rows)) { require_equal_rows(m_); }

// Returns a copy by value, so (a = b) = c changes only a temporary.
matrix_c matrix_c::operator=(const matrix_c& other) {
    if (this != &other) m_ = other.m_;
    return *this;
}

matrix_c matrix_c::operator=(const row_matrix& rows) {
    // Checked before the copy, so ragged input throws and leaves this matrix unchanged.
    require_equal_rows(rows);
    if (&rows != &m_) m_ = rows;
    return *this;
}

matrix_c matrix_c::operator=(const std::vector<double>& column) {
    // Built aside and swapped in, so a column read from this matrix's own rows() is fully copied
    // first; {1, 2, 3} becomes rows {1}, {2}, {3}.
    row_matrix r(column.size(), std::vector<double>(1, 0.0));
    for (std::size_t i = 0; i < column.size(); ++i) r[i][0] = column[i];
    m_.swap(r);
    return *this;
}

std::vector<double> matrix_c::row(std::size_t i) const {
    if (i >= m_.size()) throw velquor::error("matrix row index out of range");
    return m_[i];
}

matrix_c matrix_c::inverse() const { return matrix_c(gauss_jordan_inverse(m_)); }

matrix_c matrix_c::pseudo_inverse() const {
    require_rows(*this);
    return matrix_c(moore_penrose_inverse(m_));
}

matrix_c operator-(const matrix_c& a, const matrix_c& b) {
    require_rows(a);
    require_rows(b);
    const std::size_t m = a.nrow(), n = a.ncol();
    // The shapes must match exactly, so a 2 x 3 minus a 3 x 2 throws.
    if (m != b.nrow() || n != b.ncol()) throw velquor::error("Not conformable matrix subtraction");
    matrix_c r(m, n);
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < n; ++j) r(i, j) = a(i, j) - b(i, j);
    return r;
}

matrix_c operator*(const matrix_c& a, const matrix_c& b) {
    require_rows(a);
    require_rows(b);
    // A 2 x 3 times a 3 x 4 passes, but a 2 x 3 times a 2 x 3 throws.
    if (a.ncol() != b.nrow()) throw velquor::error("Not conformable matrix multiplication");
    // Each element starts at 0.0 and adds a(i, k) * b(k, j) in increasing k.
    return matrix_c(matrix_multiply(a.rows(), b.rows()));
}

matrix_c operator*(const matrix_c& a, double s) { return scaled(a, s); }
matrix_c operator*(double s, const matrix_c& a) { return scaled(a, s); }

matrix_c operator/(const matrix_c& a, double s) {
    // No row guard; s = 0 gives infinities or NaN by IEEE division.
    matrix_c r(a.nrow(), a.ncol());
    for (std::size_t i = 0; i < a.nrow(); ++i)
        for (std::size_t j = 0; j < a.ncol(); ++j) r(i, j) = a(i, j) / s;
    return r;
}

matrix_c elementwise_product(const matrix_c& a, const matrix_c& b) {
    require_rows(a);
    require_rows(b);
    const std::size_t m = a.nrow(), n = a.ncol(), p = b.nrow(), q = b.ncol();
    // The same-shape test comes first, so two 1 x 1 operands multiply directly.
    if (m == p && n == q) {
        matrix_c r(m, n);
        for (std::size_t i = 0; i < m; ++i)
            for (std::size_t j = 0; j < n; ++j) r(i, j) = a(i, j) * b(i, j);
        return r;
    }
    // A 1 x 1 {2} against a 2 x 3 doubles every entry of the 2 x 3.
    if (m == 1 && n == 1) {
        matrix_c r(p, q);
        for (std::size_t i = 0; i < p; ++i)
            for (std::size_t j = 0; j < q; ++j) r(i, j) = a(0, 0) * b(i, j);
        return r;
    }
    if (p == 1 && q == 1) {
        matrix_c r(m, n);
        for (std::size_t i = 0; i < m; ++i)
            for (std::size_t j = 0; j < n; ++j) r(i, j) = b(0, 0) * a(i, j);
        return r;
    }
    throw velquor::error("Not conformable elementwise multiplication");
}

matrix_c direct_product(const matrix_c& a, const matrix_c& b) {
    require_rows(a);
    require_rows(b);
    const std::size_t m = a.nrow(), n = a.ncol(), p = b.nrow(), q = b.ncol();
    // A 2 x 2 with a 3 x 1 gives a 6 x 2, and a(1, 0) * b(2, 0) lands at row 3 * 1 + 2 = 5, column
    // 0.
    matrix_c r(m * p, n * q);
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t k = 0; k < p; ++k)
                for (std::size_t l = 0; l < q; ++l) r(p * i + k, q * j + l) = a(i, j) * b(k, l);
    return r;
}

matrix_c identity_matrix(std::size_t n) {
    matrix_c r(n, n);
    for (std::size_t i = 0; i < n; ++i) r(i, i) = 1.0;
    return r;
}

matrix_c transpose(const matrix_c& a) {
    require_rows(a);
    const std::size_t m = a.nrow(), n = a.ncol();
    matrix_c r(n, m);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < m; ++j) r(i, j) = a(j, i);
    return r;
}

matrix_c diag(const matrix_c& a) {
    require_rows(a);
    const std::size_t m = a.nrow(), n = a.ncol();
    const std::size_t d = m > n ? m : n;
    matrix_c r(d, d);
    // The square test comes first, so a 1 x 1 keeps its entry; a row {4, 5, 6} becomes a 3 x 3
    // diagonal, and a 2 x 3 throws.
    if (m == n) {
        for (std::size_t i = 0; i < m; ++i) r(i, i) = a(i, i);
    } else if (m == 1) {
        for (std::size_t i = 0; i < n; ++i) r(i, i) = a(0, i);
    } else if (n == 1) {
        for (std::size_t i = 0; i < m; ++i) r(i, i) = a(i, 0);
    } else {
        throw velquor::error("matrix is not square in diag()");
    }
    return r;
}

matrix_c vecdiag(const matrix_c& a) {
    require_rows(a);
    const std::size_t m = a.nrow();
    if (m != a.ncol()) throw velquor::error("matrix is not square in vecdiag()");
    matrix_c r(m, 1);
    for (std::size_t i = 0; i < m; ++i) r(i, 0) = a(i, i);
    return r;
}

matrix_c vec(const matrix_c& a) {
    require_rows(a);
    const std::size_t m = a.nrow(), n = a.ncol();
    matrix_c r(m * n, 1);
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < n; ++j) r(j * m + i, 0) = a(i, j);
    return r;
}

matrix_c unvec(const matrix_c& v) {
    const std::size_t length = v.nrow();
    // No rows gives no rows, built from an empty row_matrix that passes the row check.
    if (length == 0) return matrix_c(row_matrix());
    if (v.ncol() < 1) throw velquor::error("vector length is not a square in unvec()");
    // The 0.1 stops a root just below an integer from truncating; length 9 gives k = 3, while
    // length 8 gives 2 and throws.
    const std::size_t k = static_cast<std::size_t>(std::sqrt(static_cast<double>(length)) + 0.1);
    if (k * k != length) throw velquor::error("vector length is not a square in unvec()");
    matrix_c r(k, k);
    for (std::size_t j = 0; j < k; ++j)
        for (std::size_t i = 0; i < k; ++i) r(i, j) = v(j * k + i, 0);
    return r;
}

matrix_c sqrt_elements(const matrix_c& a) {
    matrix_c r(a.nrow(), a.ncol());
    for (std::size_t i = 0; i < a.nrow(); ++i)
        for (std::size_t j = 0; j < a.ncol(); ++j) r(i, j) = std::sqrt(a(i, j));
    return r;
}

double trace(const matrix_c& a) {
    require_rows(a);
    const std::size_t m = a.nrow();
    if (m != a.ncol()) throw velquor::error("matrix is not square in trace()");
    double sum = 0.0;
    for (std::size_t i = 0; i < m; ++i) sum += a(i, i);
    return sum;
}

double sum_elements(const matrix_c& a) {
    double sum = 0.0;
    for (std::size_t i = 0; i < a.nrow(); ++i)
        for (std::size_t j = 0; j < a.ncol(); ++j) sum += a(i, j);
    return sum;
}

matrix_c inverse(const matrix_c& a) { return a.inverse(); }
matrix_c pseudo_inverse(const matrix_c& a) { return a.pseudo_inverse(); }

}  // namespace velquor
