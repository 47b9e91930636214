// Worksheet function cmds: classical multidimensional scaling of a distance matrix.
#include <algorithm>

#include "addin/frame.h"
#include "multivariate/scaling/classical_scaling.h"
#include "multivariate/scaling/scaling_arguments.h"
#include "multivariate/scaling/scaling_functions.h"

namespace velquor {

CellMatrix cmds(const CellMatrix& distanceMatrix, const CellMatrix& dim) {
    const row_matrix D = read_distance_matrix(distanceMatrix);
    // d is capped at n, the row count of D, so a dim above the matrix size yields n columns; e.g.
    // dim 5 on a 3 x 3 matrix gives 3.
    const std::size_t d = std::min<std::size_t>(static_cast<std::size_t>(read_dimension(dim)), D.size());
    return coordinate_table(do_cmds(D, d), d);
}

// Registers cmds as a worksheet function with its two range arguments.
VELQUOR_FUNCTION(cmds, " Performs classical multi-dimensional scaling ",
                 range("distanceMatrix", " A distance matrix "), range("dim", " Dimensions to project to "))

}  // namespace velquor
