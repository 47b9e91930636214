/*
 * Sheet function for a linear programme. It reads the costs and the constraints table, and negates
 * the costs for MIN so the solver always maximises. It sorts the constraint rows into <=, >= and =
 * groups with non-negative right-hand sides and passes the group sizes to linear_prog_solve. The
 * objective is negated back before the report is built.
 */
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "optim/programming/constraint_rows.h"
#include "optim/programming/programming_functions.h"
#include "optim/programming/simplex.h"

namespace velquor {

CellMatrix linear_prog(const CellMatrix& c, const CellMatrix& constraints, const CellMatrix& maxOrMin) {
    std::vector<double> costs;
    range_to_vector(c, costs, "Input c must be in one row or one column");
    const int n = static_cast<int>(costs.size());
    const bool maximise =
        read_objective_max(maxOrMin, "MAX", "Valid input of maxOrMin are MAX or MIN", "Valid input of maxOrMin are MAX or MIN");
    if (!maximise)
        for (double& ck : costs) ck = -ck;

    std::vector<std::string> relations;
    std::vector<double> rhs;
    read_relations(constraints, n, relations, rhs);
    // Group of each row: 0 "<=", 1 ">=", 2 "=", after a negative right-hand side is mirrored.
    std::vector<int> group(relations.size());
    int counts[3] = {0, 0, 0};
    for (std::size_t i = 0; i < relations.size(); ++i) {
        // A row with a negative right-hand side is multiplied by -1 below, which swaps <= and >=:
        // x1 <= -2 is stored as -x1 >= 2.
        const bool negative = rhs[i] < 0.0;
        if (relations[i] == "<=") group[i] = negative ? 1 : 0;
        else if (relations[i] == ">=") group[i] = negative ? 0 : 1;
        else if (relations[i] == "=") group[i] = 2;
        else throw velquor::error(wrong_constraint_format);
        ++counts[group[i]];
    }
    const row_matrix rows = read_coefficients(constraints, n);
    row_matrix A(rows.size());
    std::vector<double> b(rows.size());
    // Start slot of each group: counts {2, 1, 1} send the <= rows to slots 0 and 1, the >= row to
    // 2 and the = row to 3, in input order within each group.
    int next[3] = {0, counts[0], counts[0] + counts[1]};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int slot = next[group[i]]++;
        A[slot] = rows[i];
        b[slot] = rhs[i];
        if (rhs[i] < 0.0) {
            for (double& v : A[slot]) v = -v;
            b[slot] = -rhs[i];
        }
    }

    std::vector<double> x;
    double objective = 0.0;
    int status = 0;
    // The report below reads status 0 as solved, 1 as unbounded and any other value as infeasible.
    linear_prog_solve(costs, A, b, counts[0], counts[1], counts[2], x, objective, status);
    if (!maximise) objective = -objective;

    // The report keeps n + 2 rows in every case; on failure only the message cell is set.
    CellMatrix report(n + 2, 2);
    if (status == 0) {
        report(0, 0) = "Solution found";
        report(1, 0) = "X";
        report(1, 1) = "Objective function";
        for (int k = 0; k < n; ++k) report(k + 2, 0) = x[k];
        report(2, 1) = objective;
    } else {
        report(0, 0) = status == 1 ? "Objective function is unbounded" : "No solution satisfies the given constraints";
    }
    return report;
}

VELQUOR_FUNCTION(linear_prog, " Solves a linear programming problem: f(x) = c x ",
                 range("c", " The coefficients of x in the objective function in one row or one column "),
                 range("constraints", " The constraints in rows excluding primary constraints "),
                 range("maxOrMin",
                       " Optional: the objective to seek. MAX for maximizing or MIN for minimizing the objective function. Default: MAX "))

}  // namespace velquor
