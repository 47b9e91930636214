// Classical (Torgerson) multidimensional scaling: double-centred squared distances and the
// coordinates read from the largest eigenvalues.
#pragma once

#include <cstddef>

#include "core/row_matrix.h"

namespace velquor {

// D: n x n distances (neither symmetry nor a zero diagonal is required: B is formed from every
// entry and its upper triangle decomposed). d <= n. Returns n x d coordinates
// x_ik = v_ik sqrt(lambda_k); a negative lambda_k among the first d throws
// "There is no solution in cmds()".
row_matrix do_cmds(const row_matrix& D, std::size_t d);

}  // namespace velquor
