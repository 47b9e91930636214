/*
 * Computes eigenvectors from a quasi-triangular matrix h and its eigenvalues wr/wi by
 * back-substitution per eigenvalue from the last column up, maps them through the transformation
 * held in eivec, and scales each so its largest entry is 1. complex_abs and complex_div supply the
 * complex magnitude and division these steps use. back_substitute_eigenvectors must run before
 * normalize_eigenvectors. Both read a complex pair as a column with positive wi followed by one
 * with negative wi, real part first.
 */
#include <algorithm>
#include <cmath>

#include "matrix/general_eigen.h"
#include "matrix/general_eigen_work.h"

namespace velquor {

namespace {
// Scaled by the norm of h, it gives the divisor used in place of an exact zero.
constexpr double k_epsilon = 2.220446049250313e-16;
}

// Both parts zero gives 0; one zero part gives the other's absolute value without a square root.
double complex_abs(double a, double b) {
    double big = std::fabs(a);
    double small = std::fabs(b);
    if (small > big) std::swap(big, small);
    if (big == 0.0) return 0.0;
    if (small == 0.0) return big;
    const double ratio = small / big;
    return big * std::sqrt(ratio * ratio + 1.0);
}

// Uses the ratio of the divisor's smaller to larger part, so no square of the divisor is formed.
int complex_div(double ar, double ai, double br, double bi, double& cr, double& ci) {
    if (br == 0.0 && bi == 0.0) return 1;
    if (std::fabs(br) <= std::fabs(bi)) {
        const double t = br / bi;
        const double den = bi + t * br;
        cr = (t * ar + ai) / den;
        ci = (t * ai - ar) / den;
    } else {
        const double t = bi / br;
        const double den = br + t * bi;
        cr = (ar + t * ai) / den;
        ci = (ai - t * ar) / den;
    }
    return 0;
}

// h's upper triangle is overwritten by the triangular eigenvectors; eivec must hold the
// accumulated transformation on entry.
int back_substitute_eigenvectors(int n, int low, int high, double** h, const double* wr, const double* wi,
                                 double** eivec) {
    double norm = 0.0;
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j) norm += std::fabs(h[i][j]);
    // A zero upper triangle gives no scale for the zero-pivot fallback, so the solve fails with 1.
    if (norm == 0.0) return 1;

    for (int en = n - 1; en >= 0; --en) {
        const double p = wr[en];
        const double q = wi[en];
        const int na = en - 1;
        double zz = 0.0, r = 0.0, s = 0.0;
        if (q == 0.0) {
            int m = en;
            // The diagonal entry is reused as the vector's last component, fixed at 1.
            h[en][en] = 1.0;
            for (int i = en - 1; i >= 0; --i) {
                const double w = h[i][i] - p;
                r = 0.0;
                for (int j = m; j <= en; ++j) r += h[i][j] * h[j][en];
                // A pair's lower row is held back until its upper partner is reached.
                if (wi[i] < 0.0) {
                    zz = w;
                    s = r;
                    continue;
                }
                m = i;
                if (wi[i] == 0.0) {
                    // Example: w = 0 and norm = 10 divide by about 2.2e-15.
                    h[i][en] = -r / (w != 0.0 ? w : k_epsilon * norm);
                } else {
                    const double x = h[i][i + 1];
                    const double y = h[i + 1][i];
                    const double dr = wr[i] - p;
                    const double d = dr * dr + wi[i] * wi[i];
                    const double t = (x * s - zz * r) / d;
                    h[i][en] = t;
                    h[i + 1][en] = std::fabs(x) > std::fabs(zz) ? (-r - w * t) / x : (-s - y * t) / zz;
                }
            }
        } else if (q < 0.0 && en > 0) {
            int m = na;
            // Dividing by the larger off-diagonal entry keeps the first component bounded.
            if (std::fabs(h[en][na]) > std::fabs(h[na][en])) {
                h[na][na] = -(h[en][en] - p) / h[en][na];
                h[na][en] = -q / h[en][na];
            } else {
                complex_div(-h[na][en], 0.0, h[na][na] - p, q, h[na][na], h[na][en]);
            }
            // The last component is 0 + 1i: 0 in the real column, 1 in the imaginary one.
            h[en][na] = 1.0;
            h[en][en] = 0.0;
            for (int i = na - 1; i >= 0; --i) {
                const double w = h[i][i] - p;
                double ra = 0.0, sa = 0.0;
                for (int j = m; j <= en; ++j) {
                    ra += h[i][j] * h[j][na];
                    sa += h[i][j] * h[j][en];
                }
                if (wi[i] < 0.0) {
                    zz = w;
                    r = ra;
                    s = sa;
                    continue;
                }
                m = i;
                if (wi[i] == 0.0) {
                    complex_div(-ra, -sa, w, q, h[i][na], h[i][en]);
                } else {
                    const double x = h[i][i + 1];
                    const double y = h[i + 1][i];
                    const double dr = wr[i] - p;
                    // vr + i vi equals (dr + i q)^2 + wi[i]^2.
                    double vr = dr * dr + wi[i] * wi[i] - q * q;
                    const double vi = 2.0 * dr * q;
                    if (vr == 0.0 && vi == 0.0)
                        vr = k_epsilon * norm * (std::fabs(w) + std::fabs(q) + std::fabs(x) + std::fabs(y) + std::fabs(zz));
                    complex_div(x * r - zz * ra + q * sa, x * s - zz * sa - q * ra, vr, vi, h[i][na], h[i][en]);
                    if (std::fabs(x) > std::fabs(zz) + std::fabs(q)) {
                        h[i + 1][na] = (-ra - w * h[i][na] + q * h[i][en]) / x;
                        h[i + 1][en] = (-sa - w * h[i][en] - q * h[i][na]) / x;
                    } else {
                        complex_div(-r - y * h[i][na], -s - y * h[i][en], zz, q, h[i + 1][na], h[i + 1][en]);
                    }
                }
            }
        }
    }

    // Rows outside low..high take h's entries as they are.
    for (int i = 0; i < n; ++i)
        if (i < low || i > high)
            for (int j = i + 1; j < n; ++j) eivec[i][j] = h[i][j];

    // eivec times the triangular eigenvector data, column by column from the right; column j of h
    // is copied out once so that every row walks two contiguous vectors.
    work_block_list work;
    double* col = work.doubles(n);
    double* col_before = work.doubles(n);
    if (work.failed()) return 1;  // no memory: the solve fails as for a matrix it cannot use
    for (int j = n - 1; j >= low; --j) {
        const int m = std::min(j, high);
        // j > 0 keeps column j - 1 inside the matrix.
        const bool pair_end = wi[j] < 0.0 && j > 0;
        if (!pair_end && wi[j] != 0.0) continue;
        for (int k = low; k <= m; ++k) {
            col[k] = h[k][j];
            if (pair_end) col_before[k] = h[k][j - 1];
        }
        for (int i = low; i <= high; ++i) {
            const double* row = eivec[i];
            double sum = 0.0;
            // The sum stops at m = min(j, high).
            for (int k = low; k <= m; ++k) sum += row[k] * col[k];
            if (pair_end) {
                double sum_before = 0.0;
                for (int k = low; k <= m; ++k) sum_before += row[k] * col_before[k];
                eivec[i][j - 1] = sum_before;
            }
            eivec[i][j] = sum;
        }
    }
    return 0;
}

int normalize_eigenvectors(int n, double** eivec, const double* wi) {
    if (n < 1) return 1;
    for (int j = 0; j < n;) {
        // j + 1 >= n treats a complex marker in the final column as real, so no column past n - 1
        // is read.
        if (wi[j] == 0.0 || j + 1 >= n) {
            int at = 0;
            for (int i = 1; i < n; ++i)
                if (std::fabs(eivec[i][j]) > std::fabs(eivec[at][j])) at = i;
            const double pivot = eivec[at][j];
            if (pivot != 0.0) {
                const double scale = 1.0 / pivot;
                for (int i = 0; i < n; ++i) eivec[i][j] *= scale;
            }
            j += 1;
        } else {
            int at = 0;
            // Only a strictly larger magnitude moves at, so ties keep the earlier row.
            double largest = complex_abs(eivec[0][j], eivec[0][j + 1]);
            for (int i = 1; i < n; ++i) {
                const double size = complex_abs(eivec[i][j], eivec[i][j + 1]);
                if (size > largest) {
                    largest = size;
                    at = i;
                }
            }
            const double pr = eivec[at][j];
            const double pi = eivec[at][j + 1];
            // Afterwards the pivot entry is 1 + 0i up to rounding.
            if (pr != 0.0 || pi != 0.0)
                for (int i = 0; i < n; ++i) complex_div(eivec[i][j], eivec[i][j + 1], pr, pi, eivec[i][j], eivec[i][j + 1]);
            j += 2;
        }
    }
    return 0;
}

}  // namespace velquor
