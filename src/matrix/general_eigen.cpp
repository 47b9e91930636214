// The general eigen solver: its driver, the storage of one solve, balancing and its undoing, and
// the reduction to Hessenberg form with the accumulation of its transformations.
#include "matrix/general_eigen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

#include "core/matrix_utils.h"
#include "matrix/general_eigen_work.h"

namespace velquor {

int general_eigen_solve(int n, double** mat, double** eivec, double* wr, double* wi, int* cnt) {
    // Bad arguments return 1; cnt is cleared before the eivec pointers are checked.
    if (n < 1 || !wr || !wi || !mat || !cnt) return 1;
    for (int i = 0; i < n; ++i)
        if (!mat[i]) return 1;
    for (int i = 0; i < n; ++i) cnt[i] = 0;
    if (!eivec) return 1;
    for (int i = 0; i < n; ++i)
        if (!eivec[i]) return 1;
    // Order 1 needs no iteration: the single entry is the eigenvalue and its eigenvector is [1].
    if (n == 1) {
        eivec[0][0] = 1.0;
        wr[0] = mat[0][0];
        wi[0] = 0.0;
        return 0;
    }

    // Every block comes from work and is freed when work goes out of scope, on every return path.
    work_block_list work;
    double* scal = work.doubles(n);
    if (!scal) return 2;
    int low = 0, high = 0;
    // Each stage's nonzero status is offset by its stage, so the caller can tell which stage
    // failed; for example, a 3 from hessenberg_qr becomes 403.
    if (int r = balance_matrix(n, mat, scal, low, high)) return 100 + r;
    if (int r = reduce_to_hessenberg(n, low, high, mat, cnt)) return 200 + r;
    if (int r = accumulate_hessenberg_transform(n, low, high, mat, cnt, eivec)) return 300 + r;
    if (int r = hessenberg_qr(n, low, high, mat, wr, wi, eivec, cnt)) return 400 + r;
    if (int r = unbalance_eigenvectors(n, low, high, scal, eivec)) return 500 + r;
    if (int r = normalize_eigenvectors(n, eivec, wi)) return 600 + r;
    return 0;
}

int general_eigen(const row_matrix& matrix, std::vector<double>& real_parts, std::vector<double>& imag_parts,
                  row_matrix& eigenvectors) {
    const std::size_t size = matrix.size();
    real_parts.assign(size, 0.0);
    imag_parts.assign(size, 0.0);
    eigenvectors = new_matrix(size, size);
    // n must fit in an int for the solver, so sizes beyond 0x7fffffff are rejected.
    if (size == 0 || size > 0x7fffffff) return 1;
    for (const std::vector<double>& row : matrix)
        if (row.size() < size) return 1;
    const int n = static_cast<int>(size);

    work_block_list work;
    // Allocations are not checked one by one: a failed call returns null and sets the failure
    // flag, which is checked once after all of them.
    double** copy = work.matrix(size, size);
    double** eivec = work.matrix(size, size);
    double* wr = work.doubles(size);
    double* wi = work.doubles(size);
    int* cnt = work.ints(size);
    if (work.failed()) return 1;
    // The solver destroys mat, so it works on a copy and the caller's matrix stays untouched.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) copy[i][j] = matrix[i][j];
    if (general_eigen_solve(n, copy, eivec, wr, wi, cnt) != 0) return 1;

    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) eigenvectors[i][j] = eivec[i][j];
        real_parts[i] = wr[i];
        imag_parts[i] = wi[i];
    }
    return 0;
}

work_block_list::~work_block_list() {
    // Each block came from calloc, so each is released with free.
    for (void* b : blocks_) std::free(b);
}

void* work_block_list::block(std::size_t count, std::size_t size) {
    void* b = nullptr;
    // A zero count or a count whose byte size would overflow size_t is treated as a failure
    // without allocating.
    if (count != 0 && count <= SIZE_MAX / size) {
        try {
            // Reserving first means the push_back below cannot throw after calloc, which would
            // leak the block.
            blocks_.reserve(blocks_.size() + 1);
            b = std::calloc(count, size);
        } catch (const std::bad_alloc&) {
            b = nullptr;
        }
    }
    if (b)
        blocks_.push_back(b);
    else
        failed_ = true;
    return b;
}

double* work_block_list::doubles(std::size_t n) { return static_cast<double*>(block(n, sizeof(double))); }

int* work_block_list::ints(std::size_t n) { return static_cast<int*>(block(n, sizeof(int))); }

// Builds one array of row pointers into a single contiguous element block; for example, rows = 3
// and cols = 4 give 12 doubles with m[1] = elements + 4.
double** work_block_list::matrix(std::size_t rows, std::size_t cols) {
    if (rows != 0 && cols > SIZE_MAX / rows) {
        failed_ = true;
        return nullptr;
    }
    double** m = static_cast<double**>(block(rows, sizeof(double*)));
    // When the pointer block fails, the element block is skipped; the failure flag is already set.
    double* elements = m ? doubles(rows * cols) : nullptr;
    if (!elements) return nullptr;
    for (std::size_t i = 0; i < rows; ++i) m[i] = elements + i * cols;
    return m;
}

namespace {

// Both row_from..row_to here and col_from..col_to below are inclusive ranges.
void swap_columns(double** h, int a, int b, int row_from, int row_to) {
    for (int i = row_from; i <= row_to; ++i) std::swap(h[i][a], h[i][b]);
}

void swap_rows(double** h, int a, int b, int col_from, int col_to) {
    for (int j = col_from; j <= col_to; ++j) std::swap(h[a][j], h[b][j]);
}

// Radix-2 steps the scaling loops may take: c moves by a factor 4 a step, so this spans every
// exponent a double has, twice over.
constexpr int k_max_radix_steps = 2200;
// Passes of the scaling: a finite matrix settles within a handful.
constexpr int k_max_scaling_passes = 1000;

}  // namespace

// scal ends up holding the swap partner index for each position outside low..high and the
// power-of-2 scale factor for each position inside it.
int balance_matrix(int n, double** h, double* scal, int& low, int& high) {
    // Rows whose off-diagonal part within 0..k is zero go to the bottom.
    int k = n - 1;
    bool isolated = true;
    while (isolated) {
        isolated = false;
        for (int j = k; j >= 0; --j) {
            double r = 0.0;
            for (int i = 0; i <= k; ++i)
                if (i != j) r += std::fabs(h[j][i]);
            if (r == 0.0) {
                // The partner index is stored as a double, and unbalance_eigenvectors casts it
                // back to undo the swap.
                scal[k] = j;
                if (j != k) {
                    swap_columns(h, j, k, 0, k);
                    // A row swap paired with the matching column swap is a permutation similarity,
                    // so the eigenvalues do not change.
                    swap_rows(h, j, k, 0, n - 1);
                }
                --k;
                isolated = true;
            }
        }
    }
    // Columns whose off-diagonal part within m..k is zero go to the top.
    int m = 0;
    isolated = true;
    while (isolated) {
        isolated = false;
        for (int j = m; j <= k; ++j) {
            double c = 0.0;
            for (int i = m; i <= k; ++i)
                if (i != j) c += std::fabs(h[i][j]);
            if (c == 0.0) {
                scal[m] = j;
                if (j != m) {
                    swap_columns(h, j, m, 0, k);
                    swap_rows(h, j, m, m, n - 1);
                }
                ++m;
                isolated = true;
            }
        }
    }
    low = m;
    high = k;
    // Scale factors start at 1 and are multiplied by each accepted f.
    for (int i = low; i <= high; ++i) scal[i] = 1.0;

    // Scale rows and columns by powers of 2 until their norms are near each other. An index whose
    // column or row sum is zero or not finite is left unscaled: the radix loops would never end.
    bool scaled = true;
    for (int pass = 0; scaled && pass < k_max_scaling_passes; ++pass) {
        scaled = false;
        for (int i = low; i <= high; ++i) {
            double c = 0.0, r = 0.0;
            for (int j = low; j <= high; ++j) {
                if (j == i) continue;
                c += std::fabs(h[j][i]);
                r += std::fabs(h[i][j]);
            }
            if (!(c != 0.0 && r != 0.0 && std::isfinite(c) && std::isfinite(r))) continue;
            double f = 1.0;
            const double s = c + r;
            int steps = 0;
            // Example: c = 1 and r = 10 loop twice to give c = 16 and f = 4; (16 + 10) / 4 = 6.5
            // is below 0.95 × 11 = 10.45, so row i is divided by 4 and column i is multiplied by
            // 4.
            while (c < r / 2.0 && steps < k_max_radix_steps) {
                c *= 4.0;
                f *= 2.0;
                ++steps;
            }
            while (c >= 2.0 * r && steps < k_max_radix_steps) {
                c /= 4.0;
                f /= 2.0;
                ++steps;
            }
            // An index that reaches the step cap is left unscaled for this pass.
            if (steps == k_max_radix_steps) continue;
            if ((c + r) / f < 0.95 * s) {
                scal[i] *= f;
                const double g = 1.0 / f;
                // Dividing the row and multiplying the column by the same f is the similarity D^-1
                // H D, which preserves the eigenvalues.
                for (int j = low; j < n; ++j) h[i][j] *= g;
                for (int j = 0; j <= high; ++j) h[j][i] *= f;
                scaled = true;
            }
        }
    }
    return 0;
}

int unbalance_eigenvectors(int n, int low, int high, const double* scal, double** eivec) {
    // Eigenvector rows inside low..high get their scale factors back first.
    for (int i = low; i <= high; ++i) {
        const double s = scal[i];
        for (int j = 0; j < n; ++j) eivec[i][j] *= s;
    }
    auto exchange = [&](int i) {
        const int k = static_cast<int>(scal[i]);
        if (k != i) std::swap_ranges(eivec[i], eivec[i] + n, eivec[k]);
    };
    // The swaps are undone in the reverse order of balancing: the top block from low-1 down to 0,
    // then the bottom block from high+1 up to n-1.
    for (int i = low - 1; i >= 0; --i) exchange(i);
    for (int i = high + 1; i < n; ++i) exchange(i);
    return 0;
}

int reduce_to_hessenberg(int n, int low, int high, double** h, int* perm) {
    // Each step m zeroes column m-1 below the subdiagonal, using the largest entry in rows m..high
    // as the pivot.
    for (int m = low + 1; m <= high - 1; ++m) {
        double x = 0.0;
        int i = m;
        for (int j = m; j <= high; ++j)
            if (std::fabs(h[j][m - 1]) > std::fabs(x)) {
                x = h[j][m - 1];
                i = j;
            }
        // The pivot row is recorded so that accumulate_hessenberg_transform can replay the
        // interchange.
        perm[m] = i;
        if (i != m) {
            for (int j = m - 1; j < n; ++j) std::swap(h[i][j], h[m][j]);
            for (int j = 0; j <= high; ++j) std::swap(h[j][i], h[j][m]);
        }
        if (x != 0.0) {
            for (i = m + 1; i <= high; ++i) {
                double y = h[i][m - 1];
                if (y == 0.0) continue;
                y /= x;
                // The multiplier is stored in the entry it zeroes, and
                // accumulate_hessenberg_transform reads it from there.
                h[i][m - 1] = y;
                for (int j = m; j < n; ++j) h[i][j] -= y * h[m][j];
                // Subtracting y times row m from row i, then adding y times column i to column m,
                // is one elementary similarity transformation.
                for (int j = 0; j <= high; ++j) h[j][m] += y * h[j][i];
            }
        }
    }
    return 0;
}

int accumulate_hessenberg_transform(int n, int low, int high, double** h, const int* perm, double** eivec) {
    // The transform starts from the identity, so rows and columns outside low+1..high-1 stay as
    // unit vectors.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) eivec[i][j] = 0.0;
        eivec[i][i] = 1.0;
    }
    // The transforms are applied backwards from high-1, placing each stored multiplier column and
    // then the recorded interchange.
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
