/*
 * A two-phase simplex on a one-based tableau that maximises c.x over x >= 0. The rows come as "<="
 * first, then ">=", then "=", each with a non-negative right-hand side. linear_prog_solve builds
 * the tableau and simplx runs the phases: largest_column chooses the entering column,
 * simplx_find_pivot_row the leaving row, and simplx_pivot exchanges them. After every pivot,
 * zero_var and basic_var record which variable sits at each column and row. Phase one drives the
 * artificial variables to zero through an extra bottom row; phase two then raises the objective
 * row. Each phase is capped in pivots, and count_pivot throws once its cap is used.
 */
#include "optim/programming/simplex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/error.h"
#include "matrix/nr_array.h"

namespace velquor {

namespace {

// Tolerance below which tableau entries and the phase-one value count as zero.
constexpr double EPS = 1e-6;

// The column of list[1..count] with the largest key (earliest on ties); 0 and bmax 0 for an
// empty list.
template <typename Key>
int largest_column(const int* list, int count, Key key, double& bmax) {
    if (count < 1) {
        bmax = 0.0;
        return 0;
    }
    int best = list[1];
    bmax = key(best);
    for (int j = 2; j <= count; ++j) {
        const double v = key(list[j]);
        if (v > bmax) {
            bmax = v;
            best = list[j];
        }
    }
    return best;
}

// Removes kp from list[1..count], shifting the later entries down so their order is kept.
void remove_column(int* list, int& count, int kp) {
    int j = 1;
    while (j <= count && list[j] != kp) ++j;
    for (; j < count; ++j) list[j] = list[j + 1];
    if (count > 0) --count;
}

void negate_column(double** a, int last_row, int column) {
    for (int i = 1; i <= last_row; ++i) a[i][column] = -a[i][column];
}

// Each phase counts its own pivots, so a cycling tableau ends in an error instead of an endless
// loop.
void count_pivot(int& pivots, int cap, const char* phase) {
    if (pivots >= cap)
        throw velquor::error(std::string("The simplex method stopped in ") + phase + " after " + std::to_string(cap) +
            " pivots without ending: the problem cycles");
    ++pivots;
}

}  // namespace

int simplx_pivot_cap(int m, int n) {
    // The sum is done in 64 bits so a large m + n cannot overflow before the clamp. For example, m
    // = 3 and n = 2 give 1500.
    const std::int64_t cap = 100 * (static_cast<std::int64_t>(m) + n) + 1000;
    return static_cast<int>(std::min<std::int64_t>(cap, std::numeric_limits<int>::max()));
}

// Exchanges the basic variable of row ip with the non-basic variable of column kp. Indices are in
// problem terms, so the pivot is tableau entry (ip + 1, kp + 1), and rows 1 to i1 + 1 and columns
// 1 to k1 + 1 are updated.
void simplx_pivot(double** a, int i1, int k1, int ip, int kp) {
    const double piv = 1.0 / a[ip + 1][kp + 1];
    const double* pivot_row = a[ip + 1];
    for (int r = 1; r <= i1 + 1; ++r) {
        if (r == ip + 1) continue;
        double* row = a[r];
        // In each other row, the pivot column is scaled by 1/pivot, and that new value times the
        // old pivot row is subtracted from the rest of the row.
        row[kp + 1] *= piv;
        const double f = row[kp + 1];
        for (int s = 1; s <= k1 + 1; ++s)
            if (s != kp + 1) row[s] -= pivot_row[s] * f;
    }
    // The pivot row is rewritten last because every other row reads its old entries.
    double* prow = a[ip + 1];
    for (int s = 1; s <= k1 + 1; ++s)
        if (s != kp + 1) prow[s] = -prow[s] * piv;
    prow[kp + 1] = piv;
}

// Ratio test over rows[1..nrows]. Only a coefficient below -EPS limits how far column kp can grow,
// row i allows -b_i / a_ik, and the smallest ratio wins. For example, rows with (b 4, coefficient
// -2) and (b 3, coefficient -1) give ratios 2 and 3, so the first leaves. ip stays 0 when no row
// limits the column.
void simplx_find_pivot_row(double** a, int n, const int* rows, int nrows, int kp, int& ip, double& q) {
    ip = 0;
    int j = 1;
    for (; j <= nrows; ++j)
        if (a[rows[j] + 1][kp + 1] < -EPS) break;
    if (j > nrows) return;
    ip = rows[j];
    q = -a[ip + 1][1] / a[ip + 1][kp + 1];
    for (++j; j <= nrows; ++j) {
        const int i = rows[j];
        if (!(a[i + 1][kp + 1] < -EPS)) continue;
        const double qi = -a[i + 1][1] / a[i + 1][kp + 1];
        if (qi < q) {
            ip = i;
            q = qi;
        } else if (qi == q) {
            // Degenerate tie: the first column whose ratios differ decides.
            for (int k = 1; k <= n; ++k) {
                const double qp = -a[ip + 1][k + 1] / a[ip + 1][kp + 1];
                const double q0 = -a[i + 1][k + 1] / a[i + 1][kp + 1];
                if (q0 != qp) {
                    if (q0 < qp) ip = i;
                    break;
                }
            }
        }
    }
}

int simplx(double** a, int m, int n, int m1, int m2, int m3, int& status, int* zero_var, int* basic_var,
            int pivot_cap) {
    // Rows must come as m1 "<=", m2 ">=" and m3 "=" in that order, because the phases find each
    // kind by its index range.
    if (m != m1 + m2 + m3) throw velquor::error("Bad input constraint counts in simplx");
    // cand_cols lists the columns still allowed to enter. ge_open[j] stays 1 until the variable in
    // the basis of ">=" row j is swapped out for the first time.
    nr_ivector cand_cols(1, n), rows(1, m), ge_open(1, m2);
    int pivots = 0, phase_pivots = 0;
    int ncand = n;
    for (int k = 1; k <= n; ++k) cand_cols[k] = zero_var[k] = k;
    for (int i = 1; i <= m; ++i) {
        // simplx rejects a negative right-hand side, so callers must flip such rows first.
        if (a[i + 1][1] < 0.0) throw velquor::error("Bad input tableau in simplx");
        // Every row starts with its own slack or artificial variable, numbered n + i, in the
        // basis.
        basic_var[i] = n + i;
        rows[i] = i;
    }
    for (int j = 1; j <= m2; ++j) ge_open[j] = 1;

    if (m2 + m3 > 0) {
        // Phase one: drive the artificial variables of the ">=" and "=" rows out of the basis.
        for (int k = 1; k <= n + 1; ++k) {
            double sum = 0.0;
            // Only the ">=" and "=" rows are summed, because their artificial variables are what
            // phase one must remove.
            for (int i = m1 + 1; i <= m; ++i) sum += a[i + 1][k];
            a[m + 2][k] = -sum;
        }
        for (;;) {
            double bmax;
            int kp = largest_column(cand_cols.get(), ncand, [&](int k) { return a[m + 2][k + 1]; }, bmax);
            int ip = 0;
            // No column improves and the artificial sum is still non-zero, so no feasible point
            // exists.
            if (bmax <= EPS && a[m + 2][1] < -EPS) {
                status = -1;
                return phase_pivots;
            }
            // The artificial sum is zero, but an equality's artificial may still be basic at level
            // zero. It is pivoted out on the column with the largest absolute entry in its row,
            // provided that entry is positive.
            if (bmax <= EPS && a[m + 2][1] <= EPS) {
                for (int r = m1 + m2 + 1; r <= m && ip == 0; ++r) {
                    if (basic_var[r] != n + r) continue;
                    kp = largest_column(cand_cols.get(), ncand, [&](int k) { return std::fabs(a[r + 1][k + 1]); },
                                        bmax);
                    if (kp != 0) bmax = a[r + 1][kp + 1];
                    if (bmax > 0.0) ip = r;
                }
                if (ip == 0) {
                    for (int i = m1 + 1; i <= m1 + m2; ++i)
                        if (ge_open[i - m1] == 1)
                            for (int k = 1; k <= n + 1; ++k) a[i + 1][k] = -a[i + 1][k];
                    break;
                }
                count_pivot(phase_pivots, pivot_cap, "phase one");
                simplx_pivot(a, m + 1, n, ip, kp);
            } else {
                double q;
                // With kp 0 no column is left to enter, and with ip 0 no row limits it. Both cases
                // end as infeasible.
                if (kp != 0) simplx_find_pivot_row(a, n, rows.get(), m, kp, ip, q);
                if (ip == 0) {
                    status = -1;
                    return phase_pivots;
                }
                count_pivot(phase_pivots, pivot_cap, "phase one");
                simplx_pivot(a, m + 1, n, ip, kp);
            }
            // An artificial variable that left turns into its surplus variable or drops out.
            const int v = basic_var[ip];
            // Variables above n + m1 + m2 are equality artificials. Their columns are dropped from
            // the candidates for good.
            const bool equality_artificial = v >= n + m1 + m2 + 1;
            const bool open_surplus = v >= n + m1 + 1 && v <= n + m1 + m2 && ge_open[v - n - m1] == 1;
            if (equality_artificial) remove_column(cand_cols.get(), ncand, kp);
            if (open_surplus) ge_open[v - n - m1] = 0;
            if (equality_artificial || open_surplus) {
                a[m + 2][kp + 1] += 1.0;
                negate_column(a, m + 2, kp + 1);
            }
            // Records the exchange: the leaving variable now sits at column kp, and the entering
            // one at row ip.
            std::swap(zero_var[kp], basic_var[ip]);
        }
    }

    // Phase two: the original objective, with feasibility kept by the ratio test.
    pivots = phase_pivots;
    // The counter restarts so phase two gets its own cap, while the returned count still totals
    // both phases.
    phase_pivots = 0;
    for (;;) {
        double bmax;
        const int kp = largest_column(cand_cols.get(), ncand, [&](int k) { return a[1][k + 1]; }, bmax);
        // No positive objective key means no entering column can raise c.x, so the tableau is
        // optimal.
        if (bmax <= 0.0) {
            status = 0;
            return pivots + phase_pivots;
        }
        int ip;
        double q;
        simplx_find_pivot_row(a, n, rows.get(), m, kp, ip, q);
        // No row limits the entering column, so c.x grows without bound.
        if (ip == 0) {
            status = 1;
            return pivots + phase_pivots;
        }
        count_pivot(phase_pivots, pivot_cap, "phase two");
        // i1 = m leaves the phase-one row out of every update from here on.
        simplx_pivot(a, m, n, ip, kp);
        std::swap(zero_var[kp], basic_var[ip]);
    }
}

void linear_prog_solve(const std::vector<double>& c, const row_matrix& A, const std::vector<double>& b, int m1,
                       int m2, int m3, std::vector<double>& x, double& objective, int& status, int* pivots) {
    const int n = static_cast<int>(c.size());
    const int m = m1 + m2 + m3;
    if (static_cast<int>(A.size()) != m || static_cast<int>(b.size()) != m ||
        (m > 0 && static_cast<int>(A[0].size()) != n))
        throw velquor::error("Data matrix not conformable in LP");
    for (const auto& row : A)
        if (static_cast<int>(row.size()) != n) throw velquor::error("Data matrix not conformable in LP");
    // Row 1 holds the objective, rows 2 to m + 1 the constraints and row m + 2 the phase-one
    // objective. Column 1 holds the right-hand sides and column k + 1 variable k. Storing -A means
    // each row reads: basic value = b + its coefficients times the non-basic variables.
    nr_matrix a(1, m + 2, 1, n + 1);
    nr_ivector zero_var(1, n), basic_var(1, m);
    x.assign(n, 0.0);
    a[1][1] = 0.0;
    for (int k = 0; k < n; ++k) a[1][k + 2] = c[k];
    for (int i = 0; i < m; ++i) {
        a[i + 2][1] = b[i];
        for (int k = 0; k < n; ++k) a[i + 2][k + 2] = -A[i][k];
    }
    // Example: maximise 3x with x <= 4 gives rows [0, 3] and [4, -1]. Column 1 enters with key 3
    // and row 1 leaves at ratio 4. The pivot yields a[1][1] = 12, a[2][1] = 4 and an objective key
    // of -3, so phase two stops with x = 4.
    const int exchanges =
        simplx(a.get(), m, n, m1, m2, m3, status, zero_var.get(), basic_var.get(), simplx_pivot_cap(m, n));
    if (pivots) *pivots = exchanges;
    // When the problem is infeasible or unbounded, x stays all zero and objective keeps the value
    // it was passed in with.
    if (status != 0) return;
    // A basic variable numbered at most n is an original variable and takes its row's right-hand
    // side. Higher numbers are slack, surplus or artificial variables.
    for (int i = 1; i <= m; ++i)
        if (basic_var[i] <= n) x[basic_var[i] - 1] = a[i + 1][1];
    for (int k = 1; k <= n; ++k)
        if (zero_var[k] <= n) x[zero_var[k] - 1] = 0.0;
    objective = 0.0;
    // The objective is recomputed as c.x from the extracted x.
    for (int k = 0; k < n; ++k) objective += c[k] * x[k];
}

}  // namespace velquor
