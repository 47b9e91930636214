// Moore-Penrose pseudo-inverse through the ordered singular value decomposition, and a test of
// near-singularity. Neither fails on singular input; both fail only where svd fails.
#pragma once

#include "core/row_matrix.h"

namespace velquor {

// A+ (n x m) of an m x n matrix with at least one row. Singular values at or below
// 2.220446049250313e-14 times the largest count as zero.
row_matrix moore_penrose_inverse(const row_matrix& a);

// (A'A)+ (n x n) of an m x n matrix with at least one row, as V diag(1/s^2) V' from the
// decomposition of A itself: forming A'A first squares the condition number and loses the
// smaller singular values to rounding. The cut is the one above, on the singular values of A.
row_matrix gram_pseudo_inverse(const row_matrix& a);

// True when the smallest singular value is at most 1e-8 times max(largest, 1).
bool is_near_singular(const row_matrix& a);

}  // namespace velquor
