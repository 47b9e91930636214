// The assignment problem: match rows to columns one to one at the least (or largest) total
// cost, by the O(n^3) Hungarian method with vertex labels, slacks and an alternating tree.
// A rectangular table is made square with dummy rows or columns of cost 0.
#pragma once

#include "core/row_matrix.h"

namespace velquor {

// cost: r x c. Returns the total cost; assignment becomes n x n (n = max(r, c)) of 0 and 1,
// each real row or column marked once unless matched to a dummy.
double assignment_solve(const row_matrix& cost, bool minimise, int_matrix& assignment);

}  // namespace velquor
