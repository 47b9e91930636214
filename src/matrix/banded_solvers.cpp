/*
 * Solves banded linear systems straight from their band vectors: a forward sweep removes the
 * sub-diagonals row by row, then back substitution fills x from the last row up. Neither solver
 * exchanges rows, so each stops with an error at a pivot that is exactly zero; the five-band
 * solver works in place on its arguments.
 */
#include "matrix/banded_solvers.h"

#include "core/error.h"

namespace velquor {

void tridiagonalMatrixSolver(const std::vector<double>& a, const std::vector<double>& b, const std::vector<double>& c,
                             const std::vector<double>& r, std::vector<double>& x) {
    const std::size_t n = b.size();
    // n is tested for zero first, because n - 1 on an unsigned zero would wrap to the largest
    // size_t.
    if (n == 0 || a.size() != n - 1 || c.size() != n - 1 || r.size() != n)
        throw velquor::error("The numbers of off-diagonal elements must be compatible with diagonal elements in "
              "tridiagonalMatrixSolver");
    x.assign(n, 0.0);
    std::vector<double> gamma(n - 1);
    if (b[0] == 0.0) throw velquor::error("tridiagonalMatrixSolver failed: rewrite equations");
    double beta = b[0];
    x[0] = r[0] / beta;
    // beta is row j's pivot once its sub-diagonal entry is removed; gamma[j - 1] keeps the scaled
    // super-diagonal for back substitution. Example a = {1}, b = {2, 2}, c = {1}, r = {3, 3}: x[0]
    // = 1.5, gamma = 0.5, beta = 1.5, x[1] = 1, then x[0] = 1.5 - 0.5 = 1.
    for (std::size_t j = 1; j < n; ++j) {
        gamma[j - 1] = c[j - 1] / beta;
        beta = b[j] - gamma[j - 1] * a[j - 1];
        if (beta == 0.0) throw velquor::error("tridiagonalMatrixSolver failed");
        x[j] = (r[j] - x[j - 1] * a[j - 1]) / beta;
    }
    // j-- > 0 visits n - 2 down to 0 without an unsigned wrap.
    for (std::size_t j = n - 1; j-- > 0;) x[j] -= x[j + 1] * gamma[j];
}

namespace {
// Each elimination divides by a diagonal entry that no row exchange protects: a zero there
// would spread infinities through the answer, so it is refused instead.
double pivot(double value) {
    if (value == 0.0) throw velquor::error("pentagonalMatrixSolver failed: zero pivot");
    return value;
}
}  // namespace

void pentagonalMatrixSolver(std::vector<double>& e, std::vector<double>& c, std::vector<double>& d,
                            std::vector<double>& a, std::vector<double>& b, std::vector<double>& r,
                            std::vector<double>& x) {
    const std::size_t n = d.size();
    // Lengths compared in signed arithmetic: below 2 rows the short bands cannot have n - 2 entries.
    const auto expected = [n](const std::vector<double>& band, long long shorter) {
        return static_cast<long long>(band.size()) == static_cast<long long>(n) - shorter;
    };
    if (!expected(e, 2) || !expected(c, 1) || !expected(a, 1) || !expected(b, 2) || !expected(r, 0))
        throw velquor::error("The numbers of off-diagonal elements must be compatible with diagonal elements in "
              "pentagonalMatrixSolver");
    if (n < 3) throw velquor::error("The dimension of a pentagonal must be larger than or equal to 3");
    x.assign(n, 0.0);
    // Step k clears column k below the pivot: row k + 1 through c[k] and row k + 2 through e[k].
    // Row k + 2's first sub-diagonal entry is c[k + 1], so that entry is updated as well.
    for (std::size_t k = 0; k + 2 < n; ++k) {
        double m = c[k] / pivot(d[k]);
        d[k + 1] -= m * a[k];
        a[k + 1] -= m * b[k];
        r[k + 1] -= m * r[k];
        m = e[k] / d[k];
        c[k + 1] -= m * a[k];
        d[k + 2] -= m * b[k];
        r[k + 2] -= m * r[k];
    }
    // After the loop only c[n - 2] is left below the diagonal. It is removed here without storing
    // the new r[n - 1].
    const double m = c[n - 2] / pivot(d[n - 2]);
    d[n - 1] -= m * a[n - 2];
    x[n - 1] = (r[n - 1] - m * r[n - 2]) / pivot(d[n - 1]);
    x[n - 2] = (r[n - 2] - a[n - 2] * x[n - 1]) / d[n - 2];
    // Rows n - 3 down to 0 use both super-diagonals; every d[i] here already passed pivot() in the
    // loop.
    for (std::size_t i = n - 2; i-- > 0;) x[i] = (r[i] - b[i] * x[i + 2] - a[i] * x[i + 1]) / d[i];
}

}  // namespace velquor
