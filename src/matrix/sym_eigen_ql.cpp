#include <cmath>

#include "matrix/decomposition_helpers.h"
#include "matrix/nr_array.h"
#include "matrix/sym_eigen.h"

void tqli(double* d, double* e, int n, double** z) {
    // The rotations of one QL sweep are kept and applied to z row by row afterwards, in the same
    // order for every element.
    nr_dvector rotation_s(1, n), rotation_c(1, n);
    nr_ivector rotation_i(1, n);

    for (int i = 2; i <= n; ++i) e[i - 1] = e[i];
    e[n] = 0.0;
    for (int l = 1; l <= n; ++l) {
        int iter = 0;
        int m;
        do {
            for (m = l; m <= n - 1; ++m) {
                const double dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
                if (std::fabs(e[m]) + dd == dd) break;
            }
            if (m == l) break;
            if (iter == 30) throw "Too many iterations in tqli";
            ++iter;
            double g = (d[l + 1] - d[l]) / (2.0 * e[l]);
            double r = safe_hypot(g, 1.0);
            g = d[m] - d[l] + e[l] / (g + (g >= 0.0 ? std::fabs(r) : -std::fabs(r)));
            double s = 1.0, c = 1.0, p = 0.0;
            bool left_early = false;
            int count = 0;
            for (int i = m - 1; i >= l; --i) {
                const double f = s * e[i];
                const double b = c * e[i];
                e[i + 1] = (r = safe_hypot(f, g));
                if (r == 0.0) {
                    d[i + 1] -= p;
                    e[m] = 0.0;
                    left_early = true;
                    break;
                }
                s = f / r;
                c = g / r;
                g = d[i + 1] - p;
                r = (d[i] - g) * s + 2.0 * c * b;
                d[i + 1] = g + (p = s * r);
                g = c * r - b;
                ++count;
                rotation_i[count] = i;
                rotation_s[count] = s;
                rotation_c[count] = c;
            }
            for (int k = 1; k <= n; ++k) {
                double* zk = z[k];
                for (int t = 1; t <= count; ++t) {
                    const int i = rotation_i[t];
                    const double f = zk[i + 1];
                    zk[i + 1] = rotation_s[t] * zk[i] + rotation_c[t] * f;
                    zk[i] = rotation_c[t] * zk[i] - rotation_s[t] * f;
                }
            }
            if (left_early) continue;
            d[l] -= p;
            e[l] = g;
            e[m] = 0.0;
        } while (m != l);
    }
}
