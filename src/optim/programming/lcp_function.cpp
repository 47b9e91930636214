/*
 * Sheet function for the linear complementarity problem: it reads M and q and calls lcp_solve. It
 * reports w = Mz + q beside z, one row per variable under two header rows, or else a single "No
 * solution" cell.
 */
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "optim/programming/lemke.h"
#include "optim/programming/programming_functions.h"

namespace velquor {

CellMatrix lcp(const CellMatrix& m, const CellMatrix& q) {
    std::vector<double> qv;
    column_to_vector(q, qv);
    const std::size_t n = qv.size();
    if (m.RowsInStructure() != m.ColumnsInStructure()) throw velquor::error("Input matrix m must be a square matrix");
    const row_matrix M = range_to_matrix(m);
    if (n != M.size()) throw velquor::error("the rows of the vector q must be the same as the rows of the matrix m");
    std::vector<double> z;
    if (lcp_solve(M, qv, z) == 0) return CellMatrix(CellValue("No solution"));
    CellMatrix report(n + 2, 2);
    report(0, 0) = "Solution found";
    report(1, 0) = "w";
    report(1, 1) = "z";
    // lcp_solve returns only z, so w is recomputed here from M, q and z.
    for (std::size_t i = 0; i < n; ++i) {
        double w = qv[i];
        for (std::size_t j = 0; j < n; ++j) w += M[i][j] * z[j];
        report(i + 2, 0) = w;
        report(i + 2, 1) = z[i];
    }
    return report;
}

VELQUOR_FUNCTION(lcp, " Solves a linear complementarity programming problem ", range("m", " an n x n matrix "),
                 range("q", " a column vector n x 1 "))

}  // namespace velquor
