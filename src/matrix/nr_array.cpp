/*
 * Allocates int and double vectors and double and char matrices indexed from arbitrary lower
 * bounds, and frees them. Each block is allocated one element larger and offset so the lower bound
 * reaches element 1. A matrix is one pointer block over one contiguous element block. Failures
 * throw velquor::error with the caller's fixed message.
 */
#include "matrix/nr_array.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/error.h"

namespace velquor {

namespace {

// Elements of a vector block: nh - nl + 2, computed in 64 bits; 0 when the range is reversed by
// more than an empty range (a caller's fault, refused as a failed request).
std::size_t vector_count(int nl, int nh) {
    std::int64_t n = static_cast<std::int64_t>(nh) - nl + 2;
    return n < 1 ? 0 : static_cast<std::size_t>(n);
}

template <typename T>
T* alloc_vector(int nl, int nh, const char* failure) {
    std::size_t n = vector_count(nl, nh);
    // Refuses an empty count and any byte size that would overflow size_t.
    if (n == 0 || n > SIZE_MAX / sizeof(T)) throw velquor::error(failure);
    T* block = static_cast<T*>(std::malloc(n * sizeof(T)));
    if (!block) throw velquor::error(failure);
    // v[nl] lands on block[1], so block[0] stays unused; ivector(1, 3) allocates 4 elements, with
    // v[1] to v[3] on block[1..3].
    return block + (1 - static_cast<std::ptrdiff_t>(nl));
}

template <typename T>
void release_vector(T* v, int nl) {
    // Undoes the offset, since v + nl - 1 is the block malloc returned.
    if (v) std::free(v + (static_cast<std::ptrdiff_t>(nl) - 1));
}

template <typename T>
T** alloc_matrix(int nrl, int nrh, int ncl, int nch, const char* failure1, const char* failure2) {
    std::int64_t nrow = static_cast<std::int64_t>(nrh) - nrl + 1;
    std::int64_t ncol = static_cast<std::int64_t>(nch) - ncl + 1;
    // A reversed range is refused as a failed request of the block it sizes.
    if (nrow < 0) throw velquor::error(failure1);
    // nrow + 1 pointers, never fewer than 2, so that m[nrl] exists even for an empty row range.
    std::uint64_t pointers = static_cast<std::uint64_t>(nrow) + 1;
    if (pointers < 2) pointers = 2;
    if (pointers > SIZE_MAX / sizeof(T*)) throw velquor::error(failure1);
    T** rows = static_cast<T**>(std::malloc(static_cast<std::size_t>(pointers) * sizeof(T*)));
    if (!rows) throw velquor::error(failure1);
    std::uint64_t elements = 1;
    // Guards nrow * ncol + 1 elements against overflowing size_t, and counts a reversed column
    // range as too big.
    bool too_big = ncol < 0 || (ncol != 0 && static_cast<std::uint64_t>(nrow) >
                                              (SIZE_MAX / sizeof(T) - 1) / static_cast<std::uint64_t>(ncol));
    if (!too_big) elements = static_cast<std::uint64_t>(nrow) * static_cast<std::uint64_t>(ncol) + 1;
    T* block = too_big ? nullptr : static_cast<T*>(std::malloc(static_cast<std::size_t>(elements) * sizeof(T)));
    if (!block) {
        // The pointer block is freed before throwing, so the second failure leaks nothing.
        std::free(rows);
        throw velquor::error(failure2);
    }
    T** m = rows + (1 - static_cast<std::ptrdiff_t>(nrl));
    // m[nrl][ncl] lands on block[1], the same one-element offset that vectors use.
    m[nrl] = block + (1 - static_cast<std::ptrdiff_t>(ncl));
    // m[nrl] is rows[1], so each later row starts ncol elements on; matrix(1, 3, 1, 2) sets m[1],
    // m[2] and m[3] to block + 0, 2 and 4.
    for (std::int64_t i = 1; i < nrow; ++i) rows[i + 1] = rows[i] + ncol;
    return m;
}

template <typename T>
void release_matrix(T** m, int nrl, int ncl) {
    if (!m) return;
    // The element block is freed first, because its address is read through the pointer block.
    std::free(m[nrl] + (static_cast<std::ptrdiff_t>(ncl) - 1));
    std::free(m + (static_cast<std::ptrdiff_t>(nrl) - 1));
}

}  // namespace

int* ivector(int nl, int nh) { return alloc_vector<int>(nl, nh, "allocation failure in ivector()"); }
double* dvector(int nl, int nh) { return alloc_vector<double>(nl, nh, "allocation failure in dvector()"); }

double** matrix(int nrl, int nrh, int ncl, int nch) {
    return alloc_matrix<double>(nrl, nrh, ncl, nch, "allocation failure 1 in matrix()", "allocation failure 2 in matrix()");
}
char** cmatrix(int nrl, int nrh, int ncl, int nch) {
    return alloc_matrix<char>(nrl, nrh, ncl, nch, "allocation failure 1 in cmatrix()", "allocation failure 2 in cmatrix()");
}

// The upper bounds go unused, since freeing needs only the offsets.
void free_ivector(int* v, int nl, int) { release_vector(v, nl); }
void free_dvector(double* v, int nl, int) { release_vector(v, nl); }
void free_matrix(double** m, int nrl, int, int ncl, int) { release_matrix(m, nrl, ncl); }
void free_cmatrix(char** m, int nrl, int, int ncl, int) { release_matrix(m, nrl, ncl); }

}  // namespace velquor
