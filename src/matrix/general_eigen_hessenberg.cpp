/*
 * Reduces rows and columns low..high of a square matrix to upper Hessenberg form by elementary
 * similarity transformations with row pivoting, then rebuilds the accumulated transformation as a
 * matrix. reduce_to_hessenberg leaves the multipliers below the subdiagonal of h and the pivot
 * rows in perm. accumulate_hessenberg_transform turns them into eivec, so it must run before
 * hessenberg_qr clears those entries.
 */
#include <cmath>
#include <utility>

#include "matrix/general_eigen.h"

namespace velquor {

int reduce_to_hessenberg(int n, int low, int high, double** h, int* perm) {
    for (int m = low + 1; m <= high - 1; ++m) {
        double x = 0.0;
        int i = m;
        for (int j = m; j <= high; ++j)
            if (std::fabs(h[j][m - 1]) > std::fabs(x)) {
                x = h[j][m - 1];
                i = j;
            }
        // The row holding the largest column m-1 entry in rows m..high becomes the pivot; a swap
        // of rows and columns keeps the transformation a similarity.
        perm[m] = i;
        if (i != m) {
            for (int j = m - 1; j < n; ++j) std::swap(h[i][j], h[m][j]);
            for (int j = 0; j <= high; ++j) std::swap(h[j][i], h[j][m]);
        }
        if (x != 0.0) {
            for (i = m + 1; i <= high; ++i) {
                double y = h[i][m - 1];
                if (y == 0.0) continue;
                // Each multiplier is stored in place of the entry it zeroes, where the
                // accumulation reads it back.
                y /= x;
                h[i][m - 1] = y;
                for (int j = m; j < n; ++j) h[i][j] -= y * h[m][j];
                for (int j = 0; j <= high; ++j) h[j][m] += y * h[j][i];
            }
        }
    }
    return 0;
}

int accumulate_hessenberg_transform(int n, int low, int high, double** h, const int* perm, double** eivec) {
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) eivec[i][j] = 0.0;
        eivec[i][i] = 1.0;
    }
    for (int i = high - 1; i >= low + 1; --i) {
        const int j = perm[i];
        for (int k = i + 1; k <= high; ++k) eivec[k][i] = h[k][i - 1];
        if (i != j) {
            for (int k = i; k <= high; ++k) {
                eivec[i][k] = eivec[j][k];
                eivec[j][k] = 0.0;
            }
            eivec[j][i] = 1.0;
        }
    }
    return 0;
}

}  // namespace velquor
