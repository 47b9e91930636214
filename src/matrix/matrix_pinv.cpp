#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "matrix/decomposition_functions.h"
#include "matrix/matrix_tables.h"
#include "matrix/pinv.h"

namespace velquor {

CellMatrix matrix_pinv(const CellMatrix& matrix) {
    // The bare n x m inverse, returned at its own size.
    return numbers_table(moore_penrose_inverse(range_to_matrix(matrix)), false);
}

VELQUOR_FUNCTION(matrix_pinv, " Computes the pseudoinverse of a real matrix ", range("matrix", " Input real matrix "))

}  // namespace velquor
