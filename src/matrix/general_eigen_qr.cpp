// The general eigen solver's Francis double-shift QR iteration, the back-substitution for the
// eigenvectors, their normalisation, and the complex arithmetic they use.
#include <algorithm>
#include <cmath>

#include "matrix/general_eigen.h"
#include "matrix/general_eigen_work.h"

namespace velquor {

namespace {

// Relative tolerance for the deflation and bulge-start tests, and the scale of the small value
// that replaces a zero divisor in back-substitution.
constexpr double k_epsilon = 2.220446049250313e-16;
// QR iterations allowed on one eigenvalue; past this the solve returns that eigenvalue's index.
constexpr int k_max_iterations = 50;

// Rotation of rows na and en for columns from..n-1, with p and q as the two weights.
void rotate_rows(double** h, int na, int en, int from, int n, double p, double q) {
    for (int j = from; j < n; ++j) {
        const double zz = h[na][j];
        h[na][j] = q * zz + p * h[en][j];
        h[en][j] = q * h[en][j] - p * zz;
    }
}

// The same rotation on columns na and en for rows from..to.
void rotate_columns(double** h, int na, int en, int from, int to, double p, double q) {
    for (int i = from; i <= to; ++i) {
        const double zz = h[i][na];
        h[i][na] = q * zz + p * h[i][en];
        h[i][en] = q * h[i][en] - p * zz;
    }
}

// The double step's column operation on columns k, k+1 (and k+2 unless last) for rows from..to.
void reflect_columns(double** h, int k, int from, int to, bool notlast, double x, double y, double z, double q,
                     double r) {
    // Row i's dot product with (x, y, z) is subtracted times (1, q, r); the row update inside
    // hessenberg_qr uses the same two vectors with their roles swapped, so both sides form one
    // similarity.
    for (int i = from; i <= to; ++i) {
        double* hi = h[i];
        double p = x * hi[k] + y * hi[k + 1];
        if (notlast) {
            p = p + z * hi[k + 2];
            hi[k + 2] = hi[k + 2] - p * r;
        }
        hi[k + 1] = hi[k + 1] - p * q;
        hi[k] = hi[k] - p;
    }
}

}  // namespace

// Returns 0, the index en of an eigenvalue not found within the iteration limit, or 99 when
// back-substitution fails; cnt gets per-eigenvalue iteration counts.
int hessenberg_qr(int n, int low, int high, double** h, double* wr, double* wi, double** eivec, int* cnt) {
    // Rows outside low..high are taken as already deflated: their diagonal entries are the
    // eigenvalues, found in zero iterations.
    for (int i = 0; i < n; ++i)
        if (i < low || i > high) {
            wr[i] = h[i][i];
            wi[i] = 0.0;
            cnt[i] = 0;
        }

    if (high >= low) {
        // t totals the exceptional shifts subtracted from the diagonal and is added back to every
        // eigenvalue found afterwards.
        double t = 0.0;
        int en = high;
        while (en >= low) {
            int iter = 0;
            const int na = en - 1;
            for (;;) {
                // Scan upward for a subdiagonal entry negligible against its two diagonal
                // neighbours; l ends as the top row of the unreduced block ending at en, or low.
                int l = en;
                while (l > low && !(k_epsilon * (std::fabs(h[l - 1][l - 1]) + std::fabs(h[l][l])) >= std::fabs(h[l][l - 1])))
                    --l;
                double x = h[en][en];
                if (l == en) {
                    h[en][en] = x + t;
                    wr[en] = x + t;
                    wi[en] = 0.0;
                    cnt[en] = iter;
                    en -= 1;
                    break;
                }
                double y = h[na][na];
                double w = h[en][na] * h[na][en];
                // A 2x2 block: its eigenvalues are x + mu with mu^2 - 2p mu - w = 0 and q the
                // discriminant. Example with h = [[3, 2], [2, 1]], t = 0: p = 1, q = 5, zz =
                // 3.236, wr[na] = 4.236, wr[en] = 1 - 4/3.236 = -0.236.
                if (l == na) {
                    double p = (y - x) / 2.0;
                    double q = p * p + w;
                    double zz = std::sqrt(std::fabs(q));
                    x = x + t;
                    y = y + t;
                    h[en][en] = x;
                    h[na][na] = y;
                    // A pair is marked by a negative count on its lower row.
                    cnt[en] = -iter;
                    cnt[na] = iter;
                    if (q >= 0.0) {
                        // zz takes p's sign so p + zz adds magnitudes; the second root is x - w/zz
                        // because the two offsets multiply to -w, which avoids a cancelling
                        // subtraction. zz is 0 only for p = q = 0.
                        zz = p < 0.0 ? p - zz : p + zz;
                        wr[na] = x + zz;
                        wr[en] = zz != 0.0 ? x - w / zz : wr[na];
                        wi[na] = wi[en] = 0.0;
                        x = h[en][na];
                        // A rotation with cosine q and sine p zeroes h[en][na], leaving the block
                        // upper triangular; it is applied to h from both sides and to eivec.
                        const double r = std::sqrt(zz * zz + x * x);
                        p = x / r;
                        q = zz / r;
                        rotate_rows(h, na, en, na, n, p, q);
                        rotate_columns(h, na, en, 0, en, p, q);
                        rotate_columns(eivec, na, en, low, high, p, q);
                    } else {
                        // Complex pair x + p ± i zz: the positive imaginary part goes to na, the
                        // negative to en, the order back-substitution and normalisation read pairs
                        // by.
                        wr[na] = wr[en] = x + p;
                        wi[na] = zz;
                        wi[en] = -zz;
                    }
                    en -= 2;
                    break;
                }
                // cnt[en] is set to 51 and en returned; eigenvalues above en are stored, those at
                // or below it are not.
                if (iter >= k_max_iterations) {
                    cnt[en] = k_max_iterations + 1;
                    return en;
                }
                // Every tenth iteration an ad hoc shift replaces the block's own: the diagonal is
                // shifted by x, recorded in t. h[na][en-2] exists here because l <= en - 2.
                if (iter != 0 && iter % 10 == 0) {  // exceptional shift
                    t = t + x;
                    for (int i = low; i <= en; ++i) h[i][i] = h[i][i] - x;
                    const double s = std::fabs(h[en][na]) + std::fabs(h[na][en - 2]);
                    x = y = 0.75 * s;
                    w = -0.4375 * s * s;
                }
                ++iter;

                int m;
                double p = 0.0, q = 0.0, r = 0.0, z = 0.0, s = 0.0;
                // Look upward from en - 2 for a row m where the double step can start; p, q, r are
                // the leading entries of column m of (H - s1)(H - s2), s1 and s2 the trailing
                // block's eigenvalues, scaled by their absolute sum.
                for (m = en - 2; m >= l; --m) {
                    z = h[m][m];
                    r = x - z;
                    s = y - z;
                    p = (r * s - w) / h[m + 1][m] + h[m][m + 1];
                    q = h[m + 1][m + 1] - z - r - s;
                    r = h[m + 2][m + 1];
                    s = std::fabs(p) + std::fabs(q) + std::fabs(r);
                    p = p / s;
                    q = q / s;
                    r = r / s;
                    if (m == l) break;
                    // Start at m when h[m][m-1] times q and r is negligible against p, so the
                    // reflection would hardly touch row m - 1.
                    if (std::fabs(h[m][m - 1]) * (std::fabs(q) + std::fabs(r)) <=
                        k_epsilon * std::fabs(p) * (std::fabs(h[m - 1][m - 1]) + std::fabs(z) + std::fabs(h[m + 1][m + 1])))
                        break;
                }
                // Entries two and three below the diagonal are cleared from row m down: the chase
                // reads them as the bulge, and they may still hold reduction multipliers or fill
                // from earlier steps.
                for (int i = m + 2; i <= en; ++i) h[i][i - 2] = 0.0;
                for (int i = m + 3; i <= en; ++i) h[i][i - 3] = 0.0;

                // Bulge chase: step k builds a reflector on rows and columns k..k+2 (k..k+1 at the
                // last step) from p, q, r at k == m, afterwards from the bulge in column k - 1.
                for (int k = m; k <= na; ++k) {
                    const bool notlast = k != na;
                    if (k != m) {
                        p = h[k][k - 1];
                        q = h[k + 1][k - 1];
                        r = notlast ? h[k + 2][k - 1] : 0.0;
                        x = std::fabs(p) + std::fabs(q) + std::fabs(r);
                        if (x == 0.0) continue;
                        p = p / x;
                        q = q / x;
                        r = r / x;
                    }
                    s = std::sqrt(p * p + q * q + r * r);
                    // s takes p's sign so p + s never cancels.
                    if (p < 0.0) s = -s;
                    // The bulge column collapses to -s*x; at k == m there is no bulge, and the
                    // small h[m][m-1] is only negated.
                    if (k != m)
                        h[k][k - 1] = -s * x;
                    else if (l != m)
                        h[k][k - 1] = -h[k][k - 1];
                    p = p + s;
                    x = p / s;
                    y = q / s;
                    z = r / s;
                    q = q / p;
                    r = r / p;
                    // Rows run to column n - 1, not just en, so the whole matrix stays similar for
                    // the eigenvectors.
                    for (int j = k; j < n; ++j) {
                        p = h[k][j] + q * h[k + 1][j];
                        if (notlast) {
                            p = p + r * h[k + 2][j];
                            h[k + 2][j] = h[k + 2][j] - p * z;
                        }
                        h[k + 1][j] = h[k + 1][j] - p * y;
                        h[k][j] = h[k][j] - p * x;
                    }
                    // Rows past k + 3 hold no entries in these columns within the block, so the
                    // column update stops there.
                    reflect_columns(h, k, 0, std::min(en, k + 3), notlast, x, y, z, q, r);
                    reflect_columns(eivec, k, low, high, notlast, x, y, z, q, r);
                }
            }
        }
    }
    // Eigenvectors from the triangular form; their failure is reported as 99.
    return back_substitute_eigenvectors(n, low, high, h, wr, wi, eivec) != 0 ? 99 : 0;
}

// sqrt(a^2 + b^2) as big * sqrt(1 + (small/big)^2), so no square can overflow: a = 3, b = 4 gives
// ratio 0.75 and 4 * 1.25 = 5.
double complex_abs(double a, double b) {
    double big = std::fabs(a);
    double small = std::fabs(b);
    if (small > big) std::swap(big, small);
    if (big == 0.0) return 0.0;
    if (small == 0.0) return big;
    const double ratio = small / big;
    return big * std::sqrt(ratio * ratio + 1.0);
}

// (ar + i ai) / (br + i bi) by dividing through by the divisor's larger part; a zero divisor
// returns 1 with cr, ci unset. Inputs are by value, so cr and ci may alias them. Example 1 / i: t
// = 0, den = 1, cr = 0, ci = -1.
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

// Eigenvectors of the quasi-triangular h are built in h's upper triangle, one column per
// eigenvalue from the right, then multiplied into eivec. Returns 1 for an all-zero upper triangle
// or failed scratch memory.
int back_substitute_eigenvectors(int n, int low, int high, double** h, const double* wr, const double* wi,
                                 double** eivec) {
    double norm = 0.0;
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j) norm += std::fabs(h[i][j]);
    if (norm == 0.0) return 1;

    for (int en = n - 1; en >= 0; --en) {
        const double p = wr[en];
        const double q = wi[en];
        const int na = en - 1;
        double zz = 0.0, r = 0.0, s = 0.0;
        if (q == 0.0) {
            int m = en;
            // Real eigenvalue: component en is 1 and rows above are solved upward from (T - p I) v
            // = 0; m is the highest row already solved, so sums run over m..en.
            h[en][en] = 1.0;
            for (int i = en - 1; i >= 0; --i) {
                const double w = h[i][i] - p;
                r = 0.0;
                for (int j = m; j <= en; ++j) r += h[i][j] * h[j][en];
                // wi[i] < 0 marks the lower row of a 2x2 block; its w and r wait in zz and s until
                // the upper row arrives and both are solved together.
                if (wi[i] < 0.0) {
                    zz = w;
                    s = r;
                    continue;
                }
                m = i;
                if (wi[i] == 0.0) {
                    // An exactly zero w becomes k_epsilon * norm, giving a large but finite
                    // component.
                    h[i][en] = -r / (w != 0.0 ? w : k_epsilon * norm);
                } else {
                    const double x = h[i][i + 1];
                    const double y = h[i + 1][i];
                    const double dr = wr[i] - p;
                    const double d = dr * dr + wi[i] * wi[i];
                    const double t = (x * s - zz * r) / d;
                    h[i][en] = t;
                    // The second unknown comes from whichever equation has the larger coefficient.
                    h[i + 1][en] = std::fabs(x) > std::fabs(zz) ? (-r - w * t) / x : (-s - y * t) / zz;
                }
            }
        } else if (q < 0.0 && en > 0) {
            // Complex pair: the vector's real part builds in column na, its imaginary part in
            // column en.
            int m = na;
            if (std::fabs(h[en][na]) > std::fabs(h[na][en])) {
                h[na][na] = -(h[en][en] - p) / h[en][na];
                h[na][en] = -q / h[en][na];
            } else {
                complex_div(-h[na][en], 0.0, h[na][na] - p, q, h[na][na], h[na][en]);
            }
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
                    // vr + i vi is the determinant of the complex 2x2 system; exactly zero becomes
                    // a small real value scaled by norm.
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

    // The product below covers only rows low..high, so other rows take h's entries directly.
    for (int i = 0; i < n; ++i)
        if (i < low || i > high)
            for (int j = i + 1; j < n; ++j) eivec[i][j] = h[i][j];

    // eivec times the triangular eigenvector data, column by column from the right; column j of h
    // is copied out once so that every row walks two contiguous vectors.
    work_block_list work;
    double* col = work.doubles(n);
    double* col_before = work.doubles(n);
    if (work.failed()) return 1;  // no memory: the solve fails as for a matrix it cannot use
    // Right to left: column j's product reads eivec columns only up to j, still untransformed
    // then.
    for (int j = n - 1; j >= low; --j) {
        const int m = std::min(j, high);
        // A complex pair's two columns are done together at its second index; the first (wi > 0)
        // is skipped.
        const bool pair_end = wi[j] < 0.0 && j > 0;
        if (!pair_end && wi[j] != 0.0) continue;
        for (int k = low; k <= m; ++k) {
            col[k] = h[k][j];
            if (pair_end) col_before[k] = h[k][j - 1];
        }
        for (int i = low; i <= high; ++i) {
            const double* row = eivec[i];
            double sum = 0.0;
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

// Each eigenvector is scaled so its largest-magnitude entry becomes 1: a real column by that
// entry, a pair by that complex entry. Returns 1 for n < 1.
int normalize_eigenvectors(int n, double** eivec, const double* wi) {
    if (n < 1) return 1;
    for (int j = 0; j < n;) {
        // Example real column (2, -4, 1): pivot -4 gives (-0.5, 1, -0.25).
        if (wi[j] == 0.0 || j + 1 >= n) {
            int at = 0;
            for (int i = 1; i < n; ++i)
                if (std::fabs(eivec[i][j]) > std::fabs(eivec[at][j])) at = i;
            const double pivot = eivec[at][j];
            // An all-zero vector is left as it is.
            if (pivot != 0.0) {
                const double scale = 1.0 / pivot;
                for (int i = 0; i < n; ++i) eivec[i][j] *= scale;
            }
            j += 1;
        } else {
            int at = 0;
            double largest = complex_abs(eivec[0][j], eivec[0][j + 1]);
            for (int i = 1; i < n; ++i) {
                const double size = complex_abs(eivec[i][j], eivec[i][j + 1]);
                if (size > largest) {
                    largest = size;
                    at = i;
                }
            }
            // pr and pi are copied first because the pivot row is itself divided in the loop.
            const double pr = eivec[at][j];
            const double pi = eivec[at][j + 1];
            if (pr != 0.0 || pi != 0.0)
                for (int i = 0; i < n; ++i) complex_div(eivec[i][j], eivec[i][j + 1], pr, pi, eivec[i][j], eivec[i][j + 1]);
            j += 2;
        }
    }
    return 0;
}

}  // namespace velquor
