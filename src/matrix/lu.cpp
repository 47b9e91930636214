#include "matrix/lu.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "core/error.h"
#include "matrix/nr_array.h"

namespace velquor {

const char* const k_ludcmp_singular = "Singular matrix in routine ludcmp";

namespace {

// s[r] = s[r] - row[r][k] * col[k] for k = from .. to - 1 in turn, for four rows at once: each
// sum keeps its own terms and order, and the four chains of dependent subtractions overlap.
void subtract_four(const double* const row[4], const double* col, int from, int to, double s[4]) {
    double s0 = s[0], s1 = s[1], s2 = s[2], s3 = s[3];
    const double *r0 = row[0], *r1 = row[1], *r2 = row[2], *r3 = row[3];
    for (int k = from; k < to; ++k) {
        const double c = col[k];
        s0 = s0 - r0[k] * c;
        s1 = s1 - r1[k] * c;
        s2 = s2 - r2[k] * c;
        s3 = s3 - r3[k] * c;
    }
    s[0] = s0, s[1] = s1, s[2] = s2, s[3] = s3;
}

}  // namespace

std::string ludcmp(double** a, int n, int* indx, double* d) {
    nr_dvector vv(1, n);
    *d = 1.0;
    for (int i = 1; i <= n; ++i) {
        double big = 0.0;
        for (int j = 1; j <= n; ++j) {
            double temp = std::fabs(a[i][j]);
            if (temp > big) big = temp;
        }
        if (big == 0.0) return k_ludcmp_singular;
        vv[i] = 1.0 / big;
    }
    // Column j is worked in a copy: the sums then walk row i and the copy, both in memory order,
    // where walking the column itself would touch one row per term. Rows go four at a time; every
    // sum has the same terms in the same order as one row at a time.
    nr_dvector col(1, n);
    for (int j = 1; j <= n; ++j) {
        double* cj = col.get();
        for (int i = 1; i <= n; ++i) cj[i] = a[i][j];
        // Above the diagonal row i needs the finished entries above it: the four share the terms
        // before the first of them, then each takes the ones its predecessors have just finished.
        int i = 1;
        for (; i + 3 < j; i += 4) {
            const double* const rows[4] = {a[i], a[i + 1], a[i + 2], a[i + 3]};
            double s[4] = {cj[i], cj[i + 1], cj[i + 2], cj[i + 3]};
            subtract_four(rows, cj, 1, i, s);
            for (int r = 0; r < 4; ++r) {
                for (int k = i; k < i + r; ++k) s[r] = s[r] - rows[r][k] * cj[k];
                cj[i + r] = s[r];
            }
        }
        for (; i < j; ++i) {
            const double* ai = a[i];
            double sum = cj[i];
            for (int k = 1; k < i; ++k) sum = sum - ai[k] * cj[k];
            cj[i] = sum;
        }
        for (; i + 3 <= n; i += 4) {
            const double* const rows[4] = {a[i], a[i + 1], a[i + 2], a[i + 3]};
            double s[4] = {cj[i], cj[i + 1], cj[i + 2], cj[i + 3]};
            subtract_four(rows, cj, 1, j, s);
            for (int r = 0; r < 4; ++r) cj[i + r] = s[r];
        }
        for (; i <= n; ++i) {
            const double* ai = a[i];
            double sum = cj[i];
            for (int k = 1; k < j; ++k) sum = sum - ai[k] * cj[k];
            cj[i] = sum;
        }
        double big = 0.0;
        int imax = j;
        for (i = j; i <= n; ++i) {
            double dum = vv[i] * std::fabs(cj[i]);
            if (dum >= big) {
                big = dum;
                imax = i;
            }
        }
        for (i = 1; i <= n; ++i) a[i][j] = cj[i];
        if (j != imax) {
            for (int k = 1; k <= n; ++k) std::swap(a[imax][k], a[j][k]);
            *d = -(*d);
            vv[imax] = vv[j];
        }
        indx[j] = imax;
        if (a[j][j] == 0.0) a[j][j] = 1e-20;
        if (j != n) {
            double dum = 1.0 / a[j][j];
            for (int i = j + 1; i <= n; ++i) a[i][j] = a[i][j] * dum;
        }
    }
    return "";
}

std::string lu_decompose(row_matrix& A, std::vector<int>& indx, double& d) {
    const int n = static_cast<int>(A.size());
    for (const auto& row : A)
        if (row.size() < static_cast<std::size_t>(n)) throw velquor::error("Row-matrix operands are not conformable");
    nr_matrix a(1, n, 1, n);
    nr_ivector record(1, n);
    indx.assign(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) a[i + 1][j + 1] = A[i][j];
    double parity = 1.0;
    std::string message = ludcmp(a.get(), n, record.get(), &parity);
    if (message.empty()) {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) A[i][j] = a[i + 1][j + 1];
            indx[i] = record[i + 1] - 1;
        }
    }
    d = parity;
    return message;
}

double determinant(const row_matrix& A) {
    row_matrix copy = A;
    double maxabs = 0.0;
    for (const auto& row : copy)
        for (double v : row)
            if (std::fabs(v) > maxabs) maxabs = std::fabs(v);
    const double tol = maxabs * 2.220446049250313e-14;
    std::vector<int> indx;
    double d = 1.0;
    std::string message = lu_decompose(copy, indx, d);
    double det = 0.0;
    if (message.empty()) {
        det = d;
        for (std::size_t i = 0; i < copy.size(); ++i) det = det * copy[i][i];
    }
    if (tol >= std::fabs(det)) det = 0.0;
    return det;
}

std::vector<std::size_t> lu_row_permutation(const std::vector<int>& indx) {
    const std::size_t n = indx.size();
    std::vector<std::size_t> perm(n);
    for (std::size_t i = 0; i < n; ++i) perm[i] = i;
    for (std::size_t i = 0; i < n; ++i) std::swap(perm[i], perm[static_cast<std::size_t>(indx[i])]);
    return perm;
}

}  // namespace velquor
