/*
 * Lemke's complementary pivoting on a dense tableau, plus two quadratic-programme reductions onto
 * it. lcp_solve builds the tableau and lets z0 enter. It then alternates lcp_ratio_test and
 * lcp_pivot, each time bringing in the complement of the variable that just left. This stops when
 * z0 leaves, z0 drops to zero, or no row limits the entering column. qp_solve_lcp writes the KKT
 * conditions of a QP over x >= 0 as an LCP. quadratic_prog_solve first splits free x into u - v
 * and each equality into two opposite inequalities.
 */
#include "optim/programming/lemke.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/matrix_utils.h"
#include "core/error.h"

namespace velquor {

int lcp_pivot_cap(int n) {
    // Computed in 64 bits and clamped, so a huge n cannot overflow int: n = 10 gives 2000.
    const std::int64_t cap = 100 * static_cast<std::int64_t>(n) + 1000;
    return static_cast<int>(std::min<std::int64_t>(cap, std::numeric_limits<int>::max()));
}

int lcp_ratio_test(const row_matrix& T, int c) {
    const int n = static_cast<int>(T.size());
    const int value_column = 2 * n + 1;
    double best = 1e30;
    int row = -1;
    for (int i = 0; i < n; ++i) {
        double v;
        // Every entry of z0's column is -1, so the row with the least (most negative) value is
        // taken. Pivoting there makes every value non-negative: row r becomes -q_r and each other
        // row becomes q_i - q_r.
        if (c == 2 * n) {
            v = T[i][value_column];
        } else {
            // Only entries above 1e-8 limit the step; the negated test also skips NaN.
            if (!(T[i][c] > 1e-8)) continue;
            v = T[i][value_column] / T[i][c];
        }
        // Strict < keeps the first row on ties; since best starts at 1e30, values at or above it
        // are never chosen.
        if (v < best) {
            best = v;
            row = i;
        }
    }
    return row;
}

void lcp_pivot(row_matrix& T, int r, int c) {
    std::vector<double>& pivot_row = T[r];
    const double p = pivot_row[c];
    // The pivot row is scaled first, so each elimination below subtracts a multiple of a row whose
    // pivot entry is 1.
    for (double& v : pivot_row) v /= p;
    const std::size_t width = pivot_row.size();
    for (std::size_t i = 0; i < T.size(); ++i) {
        if (static_cast<int>(i) == r) continue;
        std::vector<double>& row = T[i];
        const double f = row[c];
        // A row without the entering variable is unchanged (for finite entries).
        if (f == 0.0) continue;
        for (std::size_t j = 0; j < width; ++j) row[j] -= f * pivot_row[j];
    }
}

namespace {

// z_j from the values of the basic variables, skipping row skip (-1: none).
void read_out(const row_matrix& T, const std::vector<int>& basis, int skip, std::vector<double>& z) {
    // One slot per variable index 0..2n; nonbasic variables stay 0, and z is the slice n..2n-1.
    const int n = static_cast<int>(T.size());
    std::vector<double> values(2 * n + 1, 0.0);
    for (int i = 0; i < n; ++i)
        if (i != skip) values[basis[i]] = T[i][2 * n + 1];
    z.assign(values.begin() + n, values.begin() + 2 * n);
}

}  // namespace

int lcp_solve(const row_matrix& M, const std::vector<double>& q, std::vector<double>& z, int pivot_cap,
              int* pivots) {
    const int n = static_cast<int>(M.size());
    int count = 0;
    // Hands the count back on every return.
    struct pivot_report {
        int* to;
        const int& count;
        // The destructor writes the count on each exit, including the early returns and the throw
        // at the cap.
        ~pivot_report() {
            if (to) *to = count;
        }
    } report{pivots, count};
    // With q >= 0, z = 0 already solves the problem (w = q), so no tableau is built; an empty q
    // yields an empty z.
    if (q.empty() || *std::min_element(q.begin(), q.end()) >= 0.0) {
        z.assign(q.size(), 0.0);
        return 1;
    }
    row_matrix T = new_matrix(n, 2 * n + 2);
    std::vector<int> basis(n);
    for (int i = 0; i < n; ++i) {
        // Row i encodes w_i - sum_j M_ij z_j - z0 = q_i, with w_i basic at value q_i.
        T[i][i] = 1.0;
        for (int j = 0; j < n; ++j) T[i][n + j] = -M[i][j];
        T[i][2 * n] = -1.0;
        T[i][2 * n + 1] = q[i];
        basis[i] = i;
    }
    int entering = 2 * n;
    int r = lcp_ratio_test(T, entering);
    if (r == -1) return 0;
    for (;;) {
        // The cap is checked before each pivot, so exactly pivot_cap pivots can run before the
        // throw.
        if (count >= pivot_cap)
            throw velquor::error("Lemke's method stopped after " + std::to_string(pivot_cap) +
                " pivots without ending: the problem cycles");
        ++count;
        // basis maps each row to its basic variable; the leaving one decides the next entering
        // column.
        const int leaving = basis[r];
        basis[r] = entering;
        lcp_pivot(T, r, entering);
        const auto z0_row = std::find(basis.begin(), basis.end(), 2 * n);
        const int a = z0_row == basis.end() ? -1 : static_cast<int>(z0_row - basis.begin());
        // z0 leaving the basis leaves a complementary basis, and the current values are the
        // solution.
        if (leaving == 2 * n) {
            read_out(T, basis, -1, z);
            return 1;
        }
        // z0 still basic but within 1e-8 of zero also ends the run; its row is skipped when
        // reading out.
        if (a >= 0 && std::fabs(T[a][2 * n + 1]) < 1e-8) {
            read_out(T, basis, a, z);
            return 1;
        }
        // Complementary pivoting: if w_3 left, z_3 (index n + 3) enters, and the other way round.
        entering = leaving < n ? leaving + n : leaving - n;
        r = lcp_ratio_test(T, entering);
        // No positive entry in the entering column is ray termination, reported as no solution.
        if (r == -1) return 0;
    }
}

int qp_solve_lcp(const std::vector<double>& c, const row_matrix& H, const row_matrix& A, const std::vector<double>& b,
                 std::vector<double>& x, int* pivots) {
    const std::size_t n = H.size(), m = A.size();
    // M = [[H, -A'], [A, 0]] and q = [c, -b], so z = (x, y) with y the multipliers of A x >= b.
    // Then w = (Hx - A'y + c, Ax - b).
    row_matrix M = new_matrix(n + m, n + m);
    std::vector<double> q(n + m);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) M[i][j] = H[i][j];
        for (std::size_t k = 0; k < m; ++k) M[i][n + k] = -A[k][i];
        q[i] = c[i];
    }
    for (std::size_t k = 0; k < m; ++k) {
        for (std::size_t j = 0; j < n; ++j) M[n + k][j] = A[k][j];
        q[n + k] = -b[k];
    }
    std::vector<double> z;
    const int code = lcp_solve(M, q, z, lcp_pivot_cap(static_cast<int>(n + m)), pivots);
    // Only the first n entries of z are x; the multipliers are dropped.
    if (code == 1) x.assign(z.begin(), z.begin() + n);
    return code;
}

int quadratic_prog_solve(const std::vector<double>& c, const row_matrix& H, const row_matrix& A,
                         const std::vector<double>& b, int nEq, std::vector<double>& x, int* pivots) {
    const std::size_t n = H.size(), m = A.size(), eq = static_cast<std::size_t>(nEq);
    // x = u - v with u, v >= 0. c2 = [c, -c] and H2 = [[H, -H], [-H, H]] give c2.(u,v) = c.x and
    // (u,v)'H2(u,v) = x'Hx.
    std::vector<double> c2(2 * n);
    row_matrix H2 = new_matrix(2 * n, 2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        c2[i] = c[i];
        c2[n + i] = -c[i];
        for (std::size_t j = 0; j < n; ++j) {
            H2[i][j] = H2[n + i][n + j] = H[i][j];
            H2[i][n + j] = H2[n + i][j] = -H[i][j];
        }
    }
    row_matrix A2 = new_matrix(m + eq, 2 * n);
    std::vector<double> b2(m + eq);
    // Row `to` gets sign * [A_k, -A_k] >= sign * b_k.
    auto put = [&](std::size_t to, std::size_t k, double sign) {
        for (std::size_t j = 0; j < n; ++j) {
            A2[to][j] = sign * A[k][j];
            A2[to][n + j] = -sign * A[k][j];
        }
        b2[to] = sign * b[k];
    };
    // Equality k becomes rows k and eq + k with opposite signs, and the inequalities fill from 2 *
    // eq. With m = 3 and nEq = 1, A row 0 gives rows 0 and 1, and A rows 1 and 2 give rows 2 and
    // 3.
    for (std::size_t k = 0; k < eq; ++k) {
        put(k, k, 1.0);
        put(eq + k, k, -1.0);
    }
    for (std::size_t k = eq; k < m; ++k) put(eq + k, k, 1.0);
    std::vector<double> uv;
    const int code = qp_solve_lcp(c2, H2, A2, b2, uv, pivots);
    if (code == 1) {
        x.resize(n);
        for (std::size_t i = 0; i < n; ++i) x[i] = uv[i] - uv[n + i];
    }
    return code;
}

}  // namespace velquor
