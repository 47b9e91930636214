#include <cmath>

#include "matrix/nr_array.h"
#include "matrix/sym_eigen.h"

namespace velquor {

// Sums that the steps write as running sums down a column are formed here row by row into a work
// vector: every element still adds its terms in the same order, and the matrix is walked along
// its rows.
void householder_tridiagonalize(double** a, int n, double* d, double* e) {
    nr_dvector work(1, n);
    double* column_sums = work.get();

    for (int i = n; i >= 2; --i) {
        const int l = i - 1;
        double h = 0.0;
        double scale = 0.0;
        double* ai = a[i];
        if (l > 1) {
            for (int k = 1; k <= l; ++k) scale += std::fabs(ai[k]);
            if (scale == 0.0) {
                e[i] = ai[l];
            } else {
                for (int k = 1; k <= l; ++k) {
                    ai[k] /= scale;
                    h += ai[k] * ai[k];
                }
                double f = ai[l];
                double g = f >= 0.0 ? -std::sqrt(h) : std::sqrt(h);
                e[i] = scale * g;
                h -= f * g;
                ai[l] = f - g;
                f = 0.0;
                for (int j = 1; j <= l; ++j) a[j][i] = ai[j] / h;
                // g_j = sum over k <= j of a[j][k] a[i][k], then over k = j+1..l of a[k][j] a[i][k].
                for (int j = 1; j <= l; ++j) {
                    const double* aj = a[j];
                    double sum = 0.0;
                    for (int k = 1; k <= j; ++k) sum += aj[k] * ai[k];
                    e[j] = sum;
                }
                for (int k = 2; k <= l; ++k) {
                    const double aik = ai[k];
                    const double* ak = a[k];
                    for (int j = 1; j < k; ++j) e[j] += ak[j] * aik;
                }
                for (int j = 1; j <= l; ++j) {
                    e[j] /= h;
                    f += e[j] * ai[j];
                }
                const double hh = f / (h + h);
                for (int j = 1; j <= l; ++j) {
                    f = ai[j];
                    e[j] = g = e[j] - hh * f;
                    double* aj = a[j];
                    for (int k = 1; k <= j; ++k) aj[k] -= (f * e[k] + g * ai[k]);
                }
            }
        } else {
            e[i] = ai[l];
        }
        d[i] = h;
    }
    d[1] = 0.0;
    e[1] = 0.0;
    for (int i = 1; i <= n; ++i) {
        const int l = i - 1;
        double* ai = a[i];
        if (d[i] != 0.0) {
            for (int j = 1; j <= l; ++j) column_sums[j] = 0.0;
            for (int k = 1; k <= l; ++k) {
                const double aik = ai[k];
                const double* ak = a[k];
                for (int j = 1; j <= l; ++j) column_sums[j] += aik * ak[j];
            }
            for (int k = 1; k <= l; ++k) {
                const double aki = a[k][i];
                double* ak = a[k];
                for (int j = 1; j <= l; ++j) ak[j] -= column_sums[j] * aki;
            }
        }
        d[i] = ai[i];
        ai[i] = 1.0;
        for (int j = 1; j <= l; ++j) a[j][i] = ai[j] = 0.0;
    }
}

}  // namespace velquor
