/*
 * Implements the row-matrix and vector arithmetic declared in the header as free functions that
 * read their operands and build a new result. Shapes come from the operands themselves: a matrix's
 * column count is read from its first row. The helpers rows_of, first_row_length and
 * require_rows_at_least turn a row too short for the elements an operation reads into the shared
 * not-conformable error before the loops run. Matrix add, subtract and element product share one
 * template, and vector add and subtract share another; they differ only in the lambda passed. The
 * two products with a matrix on the right walk that matrix along its rows.
 */
#include "matrix/row_matrix_ops.h"

#include <cstddef>

#include "core/matrix_utils.h"
#include "core/error.h"

namespace velquor {

namespace {

// One message for every shape failure raised in this file.
const char* const k_not_conformable = "Row-matrix operands are not conformable";

int rows_of(const row_matrix& a) { return static_cast<int>(a.size()); }
// Column count taken from row 0 alone; an empty matrix counts as 0 columns.
int first_row_length(const row_matrix& a) { return a.empty() ? 0 : static_cast<int>(a[0].size()); }

// Every row of a at least `length` long.
void require_rows_at_least(const row_matrix& a, std::size_t length) {
    // Rows may be ragged: a longer row passes, and its extra entries are never read.
    for (const auto& row : a)
        if (row.size() < length) throw velquor::error(k_not_conformable);
}

}  // namespace

// Example: a 2 x 3 input gives a 3 x 2 result; entries past column n in longer rows are dropped.
row_matrix matrix_transpose(const row_matrix& a) {
    if (a.empty()) throw velquor::error(k_not_conformable);
    int m = rows_of(a), n = first_row_length(a);
    // The loop reads a[j][i] for every i < n, so each row needs n entries.
    require_rows_at_least(a, static_cast<std::size_t>(n));
    row_matrix r = new_matrix(static_cast<std::size_t>(n), static_cast<std::size_t>(m));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j) r[i][j] = a[j][i];
    return r;
}

// Second name for the same operation, with the same errors.
row_matrix transposed(const row_matrix& a) { return matrix_transpose(a); }

// The inner dimension is the row count p of b. An empty a passes the checks and yields a 0 x q
// result; only an empty b is refused.
row_matrix matrix_multiply(const row_matrix& a, const row_matrix& b) {
    if (b.empty()) throw velquor::error(k_not_conformable);
    int m = rows_of(a), p = rows_of(b), q = first_row_length(b);
    require_rows_at_least(a, static_cast<std::size_t>(p));
    require_rows_at_least(b, static_cast<std::size_t>(q));
    row_matrix r = new_matrix(static_cast<std::size_t>(m), static_cast<std::size_t>(q));
    // Each r[i][j] starts at 0.0 and receives a[i][k] * b[k][j] for k = 0, 1, ... in turn, the
    // same additions in the same order as an inner loop over k, so the result is the same to the
    // last bit; walking b along its rows keeps the loop in the cache.
    for (int i = 0; i < m; ++i) {
        const double* ai = a[i].data();
        double* ri = r[i].data();
        for (int k = 0; k < p; ++k) {
            const double aik = ai[k];
            const double* bk = b[k].data();
            for (int j = 0; j < q; ++j) ri[j] += aik * bk[j];
        }
    }
    return r;
}

// Example: a = [[1, 2], [3, 4]] and x = [1, 1] give [3, 7]. An empty a gives an empty result, and
// an empty x gives m zeros.
std::vector<double> matrix_vector_multiply(const row_matrix& a, const std::vector<double>& x) {
    int m = rows_of(a), n = static_cast<int>(x.size());
    require_rows_at_least(a, x.size());
    std::vector<double> r(static_cast<std::size_t>(m), 0.0);
    for (int i = 0; i < m; ++i) {
        double sum = 0.0;
        for (int k = 0; k < n; ++k) sum += a[i][k] * x[k];
        r[i] = sum;
    }
    return r;
}

std::vector<double> vector_matrix_multiply(const std::vector<double>& x, const row_matrix& a) {
    // a needs one row per entry of x; its extra rows are ignored.
    if (a.empty() || a.size() < x.size()) throw velquor::error(k_not_conformable);
    // Only the first n rows are read, so only those are checked against q.
    int n = static_cast<int>(x.size()), q = first_row_length(a);
    for (int k = 0; k < n; ++k)
        if (a[k].size() < static_cast<std::size_t>(q)) throw velquor::error(k_not_conformable);
    // Row by row of a: each r[j] still adds its terms in increasing k from 0.0.
    std::vector<double> r(static_cast<std::size_t>(q), 0.0);
    for (int k = 0; k < n; ++k) {
        const double xk = x[k];
        const double* ak = a[k].data();
        for (int j = 0; j < q; ++j) r[j] += xk * ak[j];
    }
    return r;
}

// Scales a copy in place; ragged rows keep their own lengths, and an empty a gives an empty
// result.
row_matrix matrix_scale(const double& s, const row_matrix& a) {
    row_matrix r = a;
    for (auto& row : r)
        for (double& v : row) v = v * s;
    return r;
}

// Examples: 1 x 3 gives 3 x 3, 3 x 1 gives 3 x 3, 2 x 3 stays 2 x 3. A 1 x 1 input takes the m ==
// 1 branch and gives 1 x 1.
void diagonal_shape(std::size_t m, std::size_t n, std::size_t& rows, std::size_t& cols) {
    if (m == 1) {
        rows = cols = n;
    } else if (n == 1) {
        rows = cols = m;
    } else {
        rows = m;
        cols = n;
    }
}

row_matrix matrix_diagonal(const row_matrix& a) {
    // An empty a gives m = n = 0 and so a 0 x 0 result.
    const std::size_t m = a.size(), n = a.empty() ? 0 : a[0].size();
    require_rows_at_least(a, n);
    std::size_t rows, cols;
    diagonal_shape(m, n, rows, cols);
    const std::size_t count = rows < cols ? rows : cols;
    row_matrix r = new_matrix(rows, cols);
    // A single row is read along row 0, a single column down column 0; otherwise a[i][i]. Example:
    // [[5, 6, 7]] gives diag(5, 6, 7).
    for (std::size_t i = 0; i < count; ++i) r[i][i] = m == 1 ? a[0][i] : (n == 1 ? a[i][0] : a[i][i]);
    return r;
}

// A non-square matrix sums only the leading min(m, n) diagonal entries; an empty matrix gives 0.0.
double matrix_trace(const row_matrix& a) {
    const std::size_t m = a.size(), n = a.empty() ? 0 : a[0].size();
    require_rows_at_least(a, n);
    const std::size_t count = m < n ? m : n;
    double trace = 0.0;
    for (std::size_t i = 0; i < count; ++i) trace += a[i][i];
    return trace;
}

// y may be longer than x, and its extra entries are ignored; an empty x gives 0.0.
double dot_product(const std::vector<double>& x, const std::vector<double>& y) {
    if (y.size() < x.size()) throw velquor::error(k_not_conformable);
    double sum = 0.0;
    int n = static_cast<int>(x.size());
    for (int i = 0; i < n; ++i) sum += x[i] * y[i];
    return sum;
}

namespace {

// The result shape comes from a. b needs at least as many rows as a, and each of those rows needs
// n entries.
template <typename Op>
row_matrix elementwise(const row_matrix& a, const row_matrix& b, Op op) {
    if (a.empty() || b.size() < a.size()) throw velquor::error(k_not_conformable);
    int m = rows_of(a), n = first_row_length(a);
    require_rows_at_least(a, static_cast<std::size_t>(n));
    for (int i = 0; i < m; ++i)
        if (b[i].size() < static_cast<std::size_t>(n)) throw velquor::error(k_not_conformable);
    row_matrix r = new_matrix(static_cast<std::size_t>(m), static_cast<std::size_t>(n));
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j) r[i][j] = op(a[i][j], b[i][j]);
    return r;
}

// The result has len(x) entries; y may be longer.
template <typename Op>
std::vector<double> elementwise(const std::vector<double>& x, const std::vector<double>& y, Op op) {
    if (y.size() < x.size()) throw velquor::error(k_not_conformable);
    std::vector<double> r(x.size(), 0.0);
    int n = static_cast<int>(x.size());
    for (int i = 0; i < n; ++i) r[i] = op(x[i], y[i]);
    return r;
}

}  // namespace

row_matrix matrix_add(const row_matrix& a, const row_matrix& b) {
    return elementwise(a, b, [](double u, double v) { return u + v; });
}
row_matrix matrix_subtract(const row_matrix& a, const row_matrix& b) {
    return elementwise(a, b, [](double u, double v) { return u - v; });
}
row_matrix matrix_elementwise_multiply(const row_matrix& a, const row_matrix& b) {
    return elementwise(a, b, [](double u, double v) { return u * v; });
}
std::vector<double> vector_add(const std::vector<double>& x, const std::vector<double>& y) {
    return elementwise(x, y, [](double u, double v) { return u + v; });
}
std::vector<double> vector_subtract(const std::vector<double>& x, const std::vector<double>& y) {
    return elementwise(x, y, [](double u, double v) { return u - v; });
}

}  // namespace velquor
