/*
 * Computes the singular value decomposition by the Golub-Reinsch scheme on 1-based work arrays,
 * then wraps it for row matrices. svd_core reduces a to bidiagonal form with alternating left and
 * right Householder reflections, keeping the diagonal in w and the superdiagonal in rv1. It then
 * accumulates the right transforms into v and the left ones into a, and drives rv1 to zero with
 * implicitly shifted QR sweeps. The plane rotations of each sweep are recorded in a rotation_list
 * and applied afterwards along the rows of v and a. svd copies its input into the work arrays,
 * runs svd_core and writes the columns back ordered by singular value.
 */
#include "matrix/svd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/text_numbers.h"
#include "core/matrix_utils.h"
#include "core/error.h"
#include "matrix/decomposition_helpers.h"
#include "matrix/matrix_c.h"
#include "matrix/nr_array.h"

namespace velquor {

namespace {

// Double-precision machine epsilon; scaled by the bidiagonal norm, it sets when an entry counts as
// zero.
constexpr double k_epsilon = 2.220446049250313e-16;
// Sweeps allowed per singular value before the error is thrown.
constexpr int k_max_iterations = 40;

// Magnitude of a with the sign of b, where zero counts as positive. with_sign_of(3, -1) is -3, but
// with_sign_of(3, -0.0) is 3 since -0.0 >= 0.0.
double with_sign_of(double a, double b) { return b >= 0.0 ? std::fabs(a) : -std::fabs(a); }

// Plane rotations of one sweep, kept so that they are applied row by row afterwards: a row-major
// matrix is then walked along its rows, and every element still sees the rotations in the same
// order. Rotation r acts on columns (first[r], second[r]): x' = x c + z s, z' = z c - x s.
struct rotation_list {
    // c, s, first and second are parallel arrays borrowed from the caller's work vectors; entry r
    // of each describes rotation r.
    double* c;
    double* s;
    int* first;
    int* second;
    // Callers reset count to 0 before recording each new sweep.
    int count = 0;

    void add(int j, int i, double cj, double sj) {
        first[count] = j;
        second[count] = i;
        c[count] = cj;
        s[count] = sj;
        ++count;
    }
    // Rows run 1..rows of a 1-based matrix. Each row takes every recorded rotation in order, which
    // gives the same result as applying each rotation to whole columns in turn.
    void apply(double** m, int rows) const {
        for (int row = 1; row <= rows; ++row) {
            double* r = m[row];
            for (int k = 0; k < count; ++k) {
                const double x = r[first[k]];
                const double z = r[second[k]];
                r[first[k]] = x * c[k] + z * s[k];
                r[second[k]] = z * c[k] - x * s[k];
            }
        }
    }
    // For a chain on columns (j, j + 1), j = first[0], first[0] + 1, ...: the column that one
    // rotation hands to the next stays in a register, and four rows go through the chain
    // together so that their independent dependency chains overlap.
    void apply_chain(double** m, int rows) const {
        if (count == 0) return;
        // The rotations must act on columns j0, j0 + 1, ... in order. Rotation k writes column j0
        // + k and carries the new value of column j0 + k + 1 on to rotation k + 1; the last carry
        // lands in column j0 + count.
        const int j0 = first[0];
        int row = 1;
        // Rows go in blocks of four, and the tail loop takes the rest. For rows = 10 that is
        // blocks 1-4 and 5-8, then rows 9 and 10 singly.
        for (; row + 3 <= rows; row += 4) {
            double* r[4] = {m[row], m[row + 1], m[row + 2], m[row + 3]};
            double carry[4] = {r[0][j0], r[1][j0], r[2][j0], r[3][j0]};
            for (int k = 0; k < count; ++k) {
                const int j = j0 + k;
                for (int q = 0; q < 4; ++q) {
                    const double x = carry[q];
                    const double z = r[q][j + 1];
                    r[q][j] = x * c[k] + z * s[k];
                    carry[q] = z * c[k] - x * s[k];
                }
            }
            for (int q = 0; q < 4; ++q) r[q][j0 + count] = carry[q];
        }
        for (; row <= rows; ++row) {
            double* r = m[row];
            double carry = r[j0];
            for (int k = 0; k < count; ++k) {
                const double x = carry;
                const double z = r[j0 + k + 1];
                r[j0 + k] = x * c[k] + z * s[k];
                carry = z * c[k] - x * s[k];
            }
            r[j0 + count] = carry;
        }
    }
};

}  // namespace

void svd_core(double** a, int m, int n, double* w, double** v) {
    // rv1 holds the bidiagonal's superdiagonal, with rv1[i] coupling w[i - 1] and w[i]; sums is
    // scratch for column-wise dot products.
    nr_dvector rv1_block(1, n);
    nr_dvector sums_block(1, n);  // per-column sums, formed row by row in the same k order
    // Rotation storage for one sweep; a sweep records at most n rotations.
    nr_dvector cv(0, n), sv(0, n), ca(0, n), sa(0, n);
    nr_ivector jv(0, n), iv(0, n), ja(0, n), ia(0, n);
    double* rv1 = rv1_block.get();
    double* sums = sums_block.get();

    double g = 0.0, scale = 0.0, anorm = 0.0, s = 0.0, f = 0.0, h = 0.0;
    int l = 0;
    // Householder reduction to bidiagonal form.
    for (int i = 1; i <= n; ++i) {
        l = i + 1;
        // On i = 1, scale and g are still 0, so rv1[1] = 0. This later stops the split search at l
        // = 1 before w[0] would be read.
        rv1[i] = scale * g;
        g = s = scale = 0.0;
        if (i <= m) {
            // Scaling column i by its 1-norm keeps s from overflowing or underflowing. scale == 0
            // means the column is already zero, and no reflection is made.
            for (int k = i; k <= m; ++k) scale += std::fabs(a[k][i]);
            if (scale != 0.0) {
                for (int k = i; k <= m; ++k) {
                    a[k][i] /= scale;
                    s += a[k][i] * a[k][i];
                }
                f = a[i][i];
                // g takes the sign opposite to f so that f - g adds magnitudes instead of
                // cancelling.
                g = -with_sign_of(std::sqrt(s), f);
                h = f * g - s;
                a[i][i] = f - g;
                for (int j = l; j <= n; ++j) sums[j] = 0.0;
                // The reflection is applied to columns l..n: first every column's dot product with
                // the Householder vector, accumulated row by row, then the rank-one update.
                for (int k = i; k <= m; ++k) {
                    const double aki = a[k][i];
                    const double* row = a[k];
                    for (int j = l; j <= n; ++j) sums[j] += aki * row[j];
                }
                for (int j = l; j <= n; ++j) sums[j] /= h;
                for (int k = i; k <= m; ++k) {
                    const double aki = a[k][i];
                    double* row = a[k];
                    for (int j = l; j <= n; ++j) row[j] += sums[j] * aki;
                }
                // Undoes the scaling on the stored Householder vector, which the accumulation
                // below reuses.
                for (int k = i; k <= m; ++k) a[k][i] *= scale;
            }
        }
        w[i] = scale * g;
        g = s = scale = 0.0;
        // Right reflection across row i, columns l..n; it is skipped for the last column and for
        // rows past m.
        if (i <= m && i != n) {
            double* ai = a[i];
            for (int k = l; k <= n; ++k) scale += std::fabs(ai[k]);
            if (scale != 0.0) {
                for (int k = l; k <= n; ++k) {
                    ai[k] /= scale;
                    s += ai[k] * ai[k];
                }
                f = ai[l];
                g = -with_sign_of(std::sqrt(s), f);
                h = f * g - s;
                ai[l] = f - g;
                // rv1[l..n] is scratch for the reflection vector here. The next iteration
                // overwrites rv1[l] with the real superdiagonal entry.
                for (int k = l; k <= n; ++k) rv1[k] = ai[k] / h;
                for (int j = l; j <= m; ++j) {
                    double* aj = a[j];
                    double sum = 0.0;
                    for (int k = l; k <= n; ++k) sum += aj[k] * ai[k];
                    for (int k = l; k <= n; ++k) aj[k] += sum * rv1[k];
                }
                for (int k = l; k <= n; ++k) ai[k] *= scale;
            }
        }
        // anorm bounds the bidiagonal's row sums and scales the convergence tolerance.
        anorm = std::max(anorm, std::fabs(w[i]) + std::fabs(rv1[i]));
    }

    // Right-hand transformations into v.
    for (int i = n; i >= 1; --i) {
        if (i < n) {
            l = i + 1;
            g = rv1[l];
            if (g != 0.0) {
                // a[i][l] * g equals the reflection's h, because (f - g) g = f g - s. This column
                // is therefore the reflection vector divided by h.
                for (int j = l; j <= n; ++j) v[j][i] = (a[i][j] / a[i][l]) / g;
                for (int j = l; j <= n; ++j) sums[j] = 0.0;
                for (int k = l; k <= n; ++k) {
                    const double aik = a[i][k];
                    const double* row = v[k];
                    for (int j = l; j <= n; ++j) sums[j] += aik * row[j];
                }
                for (int k = l; k <= n; ++k) {
                    const double vki = v[k][i];
                    double* row = v[k];
                    for (int j = l; j <= n; ++j) row[j] += sums[j] * vki;
                }
            }
            for (int j = l; j <= n; ++j) v[i][j] = v[j][i] = 0.0;
        }
        v[i][i] = 1.0;
    }

    // Left-hand transformations into a.
    for (int i = std::min(m, n); i >= 1; --i) {
        l = i + 1;
        g = w[i];
        // Row i right of the diagonal held the right reflection vector, which is already folded
        // into v.
        for (int j = l; j <= n; ++j) a[i][j] = 0.0;
        if (g != 0.0) {
            g = 1.0 / g;
            for (int j = l; j <= n; ++j) sums[j] = 0.0;
            for (int k = l; k <= m; ++k) {
                const double aki = a[k][i];
                const double* row = a[k];
                for (int j = l; j <= n; ++j) sums[j] += aki * row[j];
            }
            const double aii = a[i][i];
            for (int j = l; j <= n; ++j) sums[j] = (sums[j] / aii) * g;
            for (int k = i; k <= m; ++k) {
                const double aki = a[k][i];
                double* row = a[k];
                for (int j = l; j <= n; ++j) row[j] += sums[j] * aki;
            }
            for (int j = i; j <= m; ++j) a[j][i] *= g;
        } else {
            // A zero w[i] leaves no reflection: column i becomes the unit vector e_i after the
            // increment below.
            for (int j = i; j <= m; ++j) a[j][i] = 0.0;
        }
        ++a[i][i];
    }

    // Diagonalisation of the bidiagonal form.
    const double tolerance = k_epsilon * std::max(anorm, 1.0);
    auto negligible = [tolerance](double x) { return -tolerance <= x && x <= tolerance; };
    rotation_list on_v{cv.get(), sv.get(), jv.get(), iv.get()};
    rotation_list on_a{ca.get(), sa.get(), ja.get(), ia.get()};
    // Singular values are taken from the last upward, and each k is swept until its superdiagonal
    // entry rv1[k] is negligible.
    for (int k = n; k >= 1; --k) {
        for (int its = 1;; ++its) {
            bool cancel = true;
            int nm = 0;
            // A negligible rv1[l] splits off the block l..k. A negligible w[l - 1] is a zero on
            // the diagonal, which first needs the cancellation pass.
            for (l = k; l >= 1; --l) {
                nm = l - 1;
                if (negligible(rv1[l])) {
                    cancel = false;
                    break;
                }
                if (negligible(w[nm])) break;
            }
            // Chases rv1[l] off with rotations between column nm and columns l..k of U. These all
            // share their first column, so the general apply is used.
            if (cancel) {
                double c = 0.0;
                s = 1.0;
                on_a.count = 0;
                for (int i = l; i <= k; ++i) {
                    f = s * rv1[i];
                    rv1[i] = c * rv1[i];
                    if (negligible(f)) break;
                    g = w[i];
                    h = safe_hypot(f, g);
                    w[i] = h;
                    h = 1.0 / h;
                    c = g * h;
                    s = -f * h;
                    on_a.add(nm, i, c, s);
                }
                on_a.apply(a, m);
            }
            double z = w[k];
            // w[k] has converged. A negative value is flipped and column k of V negated, so that A
            // = U W V^T still holds.
            if (l == k) {
                if (z < 0.0) {
                    w[k] = -z;
                    for (int j = 1; j <= n; ++j) v[j][k] = -v[j][k];
                }
                break;
            }
            if (its == k_max_iterations)
                throw velquor::error(std::string("no convergence in ") + int_to_string(k_max_iterations) +
                                     " svd iterations");
            // The shift comes from the trailing 2 x 2 block formed by w[k - 1], w[k], rv1[k - 1]
            // and rv1[k].
            double x = w[l];
            nm = k - 1;
            double y = w[nm];
            g = rv1[nm];
            h = rv1[k];
            f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
            g = safe_hypot(f, 1.0);
            f = ((x - z) * (x + z) + h * ((y / (f + with_sign_of(g, f))) - h)) / x;
            double c = 1.0;
            s = 1.0;
            on_v.count = 0;
            on_a.count = 0;
            // One implicit QR sweep over l..k. Each step rotates the pair (j, j + 1) first on the
            // right (V) and then on the left (U), chasing the bulge down the bidiagonal.
            for (int j = l; j <= nm; ++j) {
                const int i = j + 1;
                g = rv1[i];
                y = w[i];
                h = s * g;
                g = c * g;
                z = safe_hypot(f, h);
                rv1[j] = z;
                c = f / z;
                s = h / z;
                f = x * c + g * s;
                g = g * c - x * s;
                h = y * s;
                y *= c;
                on_v.add(j, i, c, s);
                z = safe_hypot(f, h);
                w[j] = z;
                // When z is 0, c and s keep the values from the right rotation.
                if (z != 0.0) {
                    z = 1.0 / z;
                    c = f * z;
                    s = h * z;
                }
                f = c * g + s * y;
                x = c * y - s * g;
                on_a.add(j, i, c, s);
            }
            // Both lists hold consecutive pairs from l, which apply_chain requires.
            on_v.apply_chain(v, n);
            on_a.apply_chain(a, m);
            rv1[l] = 0.0;
            rv1[k] = f;
            w[k] = x;
        }
    }
}

void svd(row_matrix& a, std::vector<double>& w, row_matrix& v) {
    // Callers never pass an empty matrix; refuse one rather than read outside it.
    if (a.empty() || a[0].empty()) throw velquor::error("Input matrix is empty");
    // Sizes come from the first row; the core works on 1-based copies.
    const int m = static_cast<int>(a.size());
    const int n = static_cast<int>(a[0].size());
    nr_matrix u_work(1, m, 1, n);
    nr_dvector w_work(1, n);
    nr_matrix v_work(1, n, 1, n);
    w.assign(n, 0.0);
    v = new_matrix(n, n);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j) u_work[i + 1][j + 1] = a[i][j];
    svd_core(u_work.get(), m, n, w_work.get(), v_work.get());

    // Column j of each result is work column p[j] + 1. For w_work = {1, 3, 2} ordered largest
    // first, p = {1, 2, 0} and w = {3, 2, 1}.
    const std::vector<int> p = descending_order(w_work.get(), n);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j) a[i][j] = u_work[i + 1][p[j] + 1];
    for (int j = 0; j < n; ++j) w[j] = w_work[p[j] + 1];
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) v[i][j] = v_work[i + 1][p[j] + 1];
}

void svd_c(const matrix_c& a, matrix_c& u, matrix_c& w, matrix_c& v) {
    // Works on a copy of a's rows, so a itself is never handed to svd.
    row_matrix rows = a.rows();
    std::vector<double> values;
    row_matrix right;
    svd(rows, values, right);
    u = rows;
    w = values;
    v = right;
}

}  // namespace velquor
