#include <cmath>

#include "core/error.h"
#include "matrix/decomposition_helpers.h"
#include "matrix/nr_array.h"
#include "matrix/sym_eigen.h"

namespace velquor {

namespace {

// Rotation t (1-based) of a QL sweep acts on columns i and i + 1 with i = top - t + 1:
// z[i+1] = s z[i] + c z[i+1], z[i] = c z[i] - s z[i+1]. The column one rotation hands to the next
// stays in a register, and four rows go through the chain together so that their dependency
// chains overlap; every element sees the same operations in the same order.
void apply_chain(double** z, int n, int top, int count, const double* s, const double* c) {
    if (count == 0) return;
    int k = 1;
    for (; k + 3 <= n; k += 4) {
        double* r[4] = {z[k], z[k + 1], z[k + 2], z[k + 3]};
        double carry[4] = {r[0][top + 1], r[1][top + 1], r[2][top + 1], r[3][top + 1]};
        for (int t = 1; t <= count; ++t) {
            const int i = top - t + 1;
            for (int q = 0; q < 4; ++q) {
                const double f = carry[q];
                const double zi = r[q][i];
                r[q][i + 1] = s[t] * zi + c[t] * f;
                carry[q] = c[t] * zi - s[t] * f;
            }
        }
        for (int q = 0; q < 4; ++q) r[q][top - count + 1] = carry[q];
    }
    for (; k <= n; ++k) {
        double* r = z[k];
        double carry = r[top + 1];
        for (int t = 1; t <= count; ++t) {
            const int i = top - t + 1;
            const double zi = r[i];
            r[i + 1] = s[t] * zi + c[t] * carry;
            carry = c[t] * zi - s[t] * carry;
        }
        r[top - count + 1] = carry;
    }
}

}  // namespace

void tqli(double* d, double* e, int n, double** z) {
    // The rotations of one QL sweep are kept and applied to z row by row afterwards, in the same
    // order for every element.
    nr_dvector rotation_s(1, n), rotation_c(1, n);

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
            if (iter == 30) throw velquor::error("Too many iterations in tqli");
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
                rotation_s[count] = s;
                rotation_c[count] = c;
            }
            apply_chain(z, n, m - 1, count, rotation_s.get(), rotation_c.get());
            if (left_early) continue;
            d[l] -= p;
            e[l] = g;
            e[m] = 0.0;
        } while (m != l);
    }
}

}  // namespace velquor
