/*
 * Solves a quadratic programme entered on the worksheet. It reads c, the square matrix H and the
 * constraints table, and flips the objective's sign when the user asks for a maximum. It then
 * hands the solver the equalities first, followed by every inequality as a ">=" row.
 * quadratic_prog_solve leaves x empty when no point meets the constraints. Otherwise the objective
 * is evaluated at x from the possibly negated c and H, and its sign is restored before it is
 * reported.
 */
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "optim/programming/constraint_rows.h"
#include "optim/programming/lemke.h"
#include "optim/programming/programming_functions.h"

namespace velquor {

CellMatrix quadratic_prog(const CellMatrix& c, const CellMatrix& H, const CellMatrix& constraints,
                          const CellMatrix& minOrMax) {
    std::vector<double> costs;
    range_to_vector(c, costs, "Input c must be in one row or one column");
    const int n = static_cast<int>(costs.size());
    if (H.RowsInStructure() != H.ColumnsInStructure()) throw velquor::error("Input matrix H must be a square matrix");
    if (H.RowsInStructure() != costs.size())
        throw velquor::error("Input matrix H with " + std::to_string(H.RowsInStructure()) +
            " rows and columns is not consistent with input c with " + std::to_string(n) + " values");
    row_matrix hessian = range_to_matrix(H);
    const bool maximise =
        read_objective_max(minOrMax, "MIN", "Valid input of minOrMax are MIN or MAX", "Valid input of minOrMax are MAX or MIN");
    // Negating c and H makes the maximum of f the minimum of -f, so the value computed below is
    // negated back.
    if (maximise) {
        for (double& ck : costs) ck = -ck;
        for (auto& row : hessian)
            for (double& h : row) h = -h;
    }

    std::vector<std::string> relations;
    std::vector<double> rhs;
    read_relations(constraints, n, relations, rhs);
    // The count also rejects any relation other than <=, >= and =.
    int nEq = 0;
    for (const std::string& r : relations) {
        if (r == "=") ++nEq;
        else if (r != "<=" && r != ">=") throw velquor::error(wrong_constraint_format);
    }
    // Equalities first, then every inequality as a ">=" row, each group in worksheet order.
    const row_matrix rows = read_coefficients(constraints, n);
    row_matrix A(rows.size());
    std::vector<double> b(rows.size());
    // Equalities fill slots 0 to nEq - 1 and inequalities start at nEq. With relations {">=", "=",
    // "<="}, the "=" row goes to slot 0, the ">=" row to slot 1 and the negated "<=" row to slot
    // 2.
    std::size_t next_eq = 0, next_ge = static_cast<std::size_t>(nEq);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t slot = relations[i] == "=" ? next_eq++ : next_ge++;
        A[slot] = rows[i];
        b[slot] = rhs[i];
        // Multiplying a "<=" row and its right-hand side by -1 gives the equivalent ">=" row.
        if (relations[i] == "<=") {
            for (double& v : A[slot]) v = -v;
            b[slot] = -rhs[i];
        }
    }

    std::vector<double> x;
    quadratic_prog_solve(costs, hessian, A, b, nEq, x);
    // The report has x.size() + 2 rows, so an empty x gives a 2 by 2 report holding only the
    // failure text.
    CellMatrix report(x.size() + 2, 2);
    if (x.empty()) {
        report(0, 0) = "No solution satisfies the given constraints";
        return report;
    }
    double f = 0.0;
    // With c = {1, 0}, H the 2 by 2 identity and x = {1, 2}, f = 1 + 0.5 * (1 + 4) = 3.5.
    for (int i = 0; i < n; ++i) {
        f += costs[i] * x[i];
        for (int j = 0; j < n; ++j) f += x[i] * 0.5 * hessian[i][j] * x[j];
    }
    if (maximise) f = -f;
    report(0, 0) = "Solution found";
    report(1, 0) = "X";
    report(1, 1) = "Objective function";
    for (int k = 0; k < n; ++k) report(k + 2, 0) = x[k];
    report(2, 1) = f;
    return report;
}

VELQUOR_FUNCTION(quadratic_prog, " Solves a quadratic programming problem: f(x) = c x + 0.5x^T H x ",
                 range("c", " The coefficients of the linear terms of x in the objective function in one row or one column "),
                 range("H", " The coefficients of the quadratic terms of x in the objective function "),
                 range("constraints", " The linear constraints in rows "),
                 range("minOrMax",
                       " Optional: the objective to seek. MIN for minimizing or MAX for maximizing the objective function. Default: MIN "))

}  // namespace velquor
