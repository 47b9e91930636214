// The symmetric eigenproblem: Householder reduction to tridiagonal form, then the QL iteration
// with implicit shifts, and the drivers on row matrices and matrix_c.
#include "matrix/sym_eigen.h"

#include <cmath>

#include "core/error.h"
#include "core/matrix_utils.h"
#include "matrix/decomposition_helpers.h"
#include "matrix/matrix_c.h"
#include "matrix/nr_array.h"

namespace velquor {

void require_symmetric(const row_matrix& matrix) {
    const std::size_t n = matrix.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const double delta = matrix[i][j] - matrix[j][i];
            if (!(delta >= -2.220446049250313e-16 && 2.220446049250313e-16 >= delta))
                throw velquor::error("The matrix must be symmetric");
        }
}

void symmetric_eigen(const row_matrix& matrix, std::vector<double>& eigenvalues, row_matrix& eigenvectors) {
    const int n = static_cast<int>(matrix.size());
    if (n == 0) {  // nothing to decompose; the work arrays would have no element 1
        eigenvalues.clear();
        eigenvectors.clear();
        return;
    }
    require_symmetric(matrix);

    nr_matrix a(1, n, 1, n);
    nr_dvector d(1, n), e(1, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) a[i + 1][j + 1] = matrix[i][j];
    householder_tridiagonalize(a.get(), n, d.get(), e.get());
    tqli(d.get(), e.get(), n, a.get());

    const std::vector<int> order = descending_order(d.get(), n);
    std::vector<double> values(n, 0.0);
    row_matrix vectors = new_matrix(n, n);
    for (int j = 0; j < n; ++j) values[j] = d[order[j] + 1];
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) vectors[i][j] = a[i + 1][order[j] + 1];
    eigenvalues.swap(values);
    eigenvectors.swap(vectors);
}

void symmetric_eigen_c(const matrix_c& matrix, matrix_c& eigenvalues, matrix_c& eigenvectors) {
    std::vector<double> values;
    row_matrix vectors;
    symmetric_eigen(matrix.rows(), values, vectors);
    eigenvalues = values;
    eigenvectors = vectors;
}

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
