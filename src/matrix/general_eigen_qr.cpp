#include <algorithm>
#include <cmath>

#include "matrix/general_eigen.h"

namespace velquor {

namespace {

constexpr double k_epsilon = 2.220446049250313e-16;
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

int hessenberg_qr(int n, int low, int high, double** h, double* wr, double* wi, double** eivec, int* cnt) {
    for (int i = 0; i < n; ++i)
        if (i < low || i > high) {
            wr[i] = h[i][i];
            wi[i] = 0.0;
            cnt[i] = 0;
        }

    if (high >= low) {
        double t = 0.0;
        int en = high;
        while (en >= low) {
            int iter = 0;
            const int na = en - 1;
            for (;;) {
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
                if (l == na) {
                    double p = (y - x) / 2.0;
                    double q = p * p + w;
                    double zz = std::sqrt(std::fabs(q));
                    x = x + t;
                    y = y + t;
                    h[en][en] = x;
                    h[na][na] = y;
                    cnt[en] = -iter;
                    cnt[na] = iter;
                    if (q >= 0.0) {
                        zz = p < 0.0 ? p - zz : p + zz;
                        wr[na] = x + zz;
                        wr[en] = zz != 0.0 ? x - w / zz : wr[na];
                        wi[na] = wi[en] = 0.0;
                        x = h[en][na];
                        const double r = std::sqrt(zz * zz + x * x);
                        p = x / r;
                        q = zz / r;
                        rotate_rows(h, na, en, na, n, p, q);
                        rotate_columns(h, na, en, 0, en, p, q);
                        rotate_columns(eivec, na, en, low, high, p, q);
                    } else {
                        wr[na] = wr[en] = x + p;
                        wi[na] = zz;
                        wi[en] = -zz;
                    }
                    en -= 2;
                    break;
                }
                if (iter >= k_max_iterations) {
                    cnt[en] = k_max_iterations + 1;
                    return en;
                }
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
                    if (std::fabs(h[m][m - 1]) * (std::fabs(q) + std::fabs(r)) <=
                        k_epsilon * std::fabs(p) * (std::fabs(h[m - 1][m - 1]) + std::fabs(z) + std::fabs(h[m + 1][m + 1])))
                        break;
                }
                for (int i = m + 2; i <= en; ++i) h[i][i - 2] = 0.0;
                for (int i = m + 3; i <= en; ++i) h[i][i - 3] = 0.0;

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
                    if (p < 0.0) s = -s;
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
                    for (int j = k; j < n; ++j) {
                        p = h[k][j] + q * h[k + 1][j];
                        if (notlast) {
                            p = p + r * h[k + 2][j];
                            h[k + 2][j] = h[k + 2][j] - p * z;
                        }
                        h[k + 1][j] = h[k + 1][j] - p * y;
                        h[k][j] = h[k][j] - p * x;
                    }
                    reflect_columns(h, k, 0, std::min(en, k + 3), notlast, x, y, z, q, r);
                    reflect_columns(eivec, k, low, high, notlast, x, y, z, q, r);
                }
            }
        }
    }
    return back_substitute_eigenvectors(n, low, high, h, wr, wi, eivec) != 0 ? 99 : 0;
}

}  // namespace velquor
