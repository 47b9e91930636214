// The former ludcmp, kept as the reference for the kernel's column copy: each step walks column j
// down the rows of the row-pointer matrix. The arithmetic is the library's, term for term, so the
// two agree bit for bit.
#pragma once

#include <cmath>
#include <string>
#include <utility>

#include "matrix/lu.h"
#include "matrix/nr_array.h"

using namespace velquor;

inline std::string column_walking_ludcmp(double** a, int n, int* indx, double* d) {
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
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i < j; ++i) {
            double sum = a[i][j];
            for (int k = 1; k < i; ++k) sum = sum - a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        double big = 0.0;
        int imax = j;
        for (int i = j; i <= n; ++i) {
            double sum = a[i][j];
            for (int k = 1; k < j; ++k) sum = sum - a[i][k] * a[k][j];
            a[i][j] = sum;
            double dum = vv[i] * std::fabs(sum);
            if (dum >= big) {
                big = dum;
                imax = i;
            }
        }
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
