/*
 * Worksheet entry points for the linear, quadratic and complementarity programmes. Each reads its
 * ranges into vectors and row matrices, checks their shapes, hands them to the matching fit and
 * lays out the answer as a two-column report. The anonymous helpers read the constraints table
 * shared by the linear and quadratic functions. Each VELQUOR_FUNCTION line pairs a function with
 * its description and the help text of each argument. Bad input ends in a velquor::error carrying
 * a message for the user.
 */
#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "optim/programming/programming_fits.h"
#include "optim/programming/programming_functions.h"

namespace velquor {

namespace {

// The constraints table: one row per constraint, n coefficient columns, a relation text and a
// right-hand side; no header row.

// Checks that the table has n + 2 columns, then reads the relations (trimmed of blanks, tabs
// and line feeds at both ends) and the right-hand sides.
void read_relations(const CellMatrix& constraints, int n, std::vector<std::string>& relations,
                    std::vector<double>& rhs) {
    // With n = 3 the table needs 5 columns: coefficients in columns 0 to 2, the relation in column
    // 3 and the right-hand side in column 4.
    const std::size_t columns = constraints.ColumnsInStructure();
    if (columns != static_cast<std::size_t>(n) + 2)
        throw velquor::error("Constraints with " + std::to_string(columns) +
                             " columns are not consistent with the objective function with " + std::to_string(n) +
                             " variables");
    column_to_string_vector(constraints, n, relations);
    for (std::string& r : relations) trim_string(r, 0);
    column_j_to_vector(constraints, n + 1, rhs);
}

// The n coefficient columns, one row per constraint as entered.
row_matrix read_coefficients(const CellMatrix& constraints, int n) {
    // Filled one column at a time because the converter reads whole columns. Each row is sized to
    // exactly n entries before it is filled.
    row_matrix rows(constraints.RowsInStructure(), std::vector<double>(n));
    std::vector<double> column;
    for (int j = 0; j < n; ++j) {
        column_j_to_vector(constraints, j, column);
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i][j] = column[i];
    }
    return rows;
}

// The objective sense: one text cell in any letter case, or an empty cell for the default.
// A cell that is not text throws convert_message, any word other than MAX or MIN check_message.
// True for MAX.
bool read_objective_max(const CellMatrix& range, const char* default_sense, const std::string& convert_message,
                        const std::string& check_message) {
    // The default stays in place for an empty cell, so an empty sense cell means MAX for
    // linear_prog and MIN for quadratic_prog.
    std::string sense = default_sense;
    arg_to_string(range, sense, convert_message);
    // Upper-casing lets max, Max and MAX all match.
    for (char& ch : sense) ch = ascii_toupper(ch);
    if (sense != "MAX" && sense != "MIN") throw velquor::error(check_message);
    return sense == "MAX";
}

}  // namespace

CellMatrix linear_prog(const CellMatrix& c, const CellMatrix& constraints, const CellMatrix& maxOrMin) {
    std::vector<double> costs;
    range_to_vector(c, costs, "Input c must be in one row or one column");
    // n, the number of variables, fixes the width the constraints table must have.
    const int n = static_cast<int>(costs.size());
    const bool maximise =
        read_objective_max(maxOrMin, "MAX", "Valid input of maxOrMin are MAX or MIN", "Valid input of maxOrMin are MAX or MIN");

    std::vector<std::string> relations;
    std::vector<double> rhs;
    read_relations(constraints, n, relations, rhs);
    // Relations are checked and grouped before the coefficients are read, so a bad relation text
    // throws without the coefficient columns being converted.
    const lp_constraint_groups groups = group_lp_constraints(relations, rhs);
    const row_matrix rows = read_coefficients(constraints, n);
    const linear_prog_result result = linear_prog_fit(costs, maximise, groups, rows, rhs);

    // With n = 2 the report is 4 by 2. Only the cells filled below carry content.
    CellMatrix report(n + 2, 2);
    if (result.status == 0) {
        report(0, 0) = "Solution found";
        report(1, 0) = "X";
        report(1, 1) = "Objective function";
        for (int k = 0; k < n; ++k) report(k + 2, 0) = result.x[k];
        report(2, 1) = result.objective;
    } else {
        // Status 1 means unbounded; any other non-zero status is reported as infeasible.
        report(0, 0) =
            result.status == 1 ? "Objective function is unbounded" : "No solution satisfies the given constraints";
    }
    return report;
}

VELQUOR_FUNCTION(linear_prog, " Solves a linear programming problem: f(x) = c x ",
                 range("c", " The coefficients of x in the objective function in one row or one column "),
                 range("constraints", " The constraints in rows excluding primary constraints "),
                 range("maxOrMin",
                       " Optional: the objective to seek. MAX for maximizing or MIN for minimizing the objective function. Default: MAX "))

CellMatrix quadratic_prog(const CellMatrix& c, const CellMatrix& H, const CellMatrix& constraints,
                          const CellMatrix& minOrMax) {
    std::vector<double> costs;
    range_to_vector(c, costs, "Input c must be in one row or one column");
    const int n = static_cast<int>(costs.size());
    // H must be square and match c in size for c.x + 0.5 x'Hx to be defined, so a 3-value c needs
    // a 3 by 3 H.
    if (H.RowsInStructure() != H.ColumnsInStructure()) throw velquor::error("Input matrix H must be a square matrix");
    if (H.RowsInStructure() != costs.size())
        throw velquor::error("Input matrix H with " + std::to_string(H.RowsInStructure()) +
            " rows and columns is not consistent with input c with " + std::to_string(n) + " values");
    const row_matrix hessian = range_to_matrix(H);
    const bool maximise =
        read_objective_max(minOrMax, "MIN", "Valid input of minOrMax are MIN or MAX", "Valid input of minOrMax are MAX or MIN");

    std::vector<std::string> relations;
    std::vector<double> rhs;
    read_relations(constraints, n, relations, rhs);
    // Counting also checks every relation, so a bad one throws before the coefficients are read.
    const int nEq = count_qp_equalities(relations);
    const row_matrix rows = read_coefficients(constraints, n);
    const quadratic_prog_result result = quadratic_prog_fit(costs, hessian, maximise, relations, rows, rhs, nEq);

    // The row count follows the solution's length, so an empty x gives a 2 by 2 report holding
    // only the failure text.
    CellMatrix report(result.x.size() + 2, 2);
    if (result.x.empty()) {
        report(0, 0) = "No solution satisfies the given constraints";
        return report;
    }
    report(0, 0) = "Solution found";
    report(1, 0) = "X";
    report(1, 1) = "Objective function";
    for (int k = 0; k < n; ++k) report(k + 2, 0) = result.x[k];
    report(2, 1) = result.f;
    return report;
}

VELQUOR_FUNCTION(quadratic_prog, " Solves a quadratic programming problem: f(x) = c x + 0.5x^T H x ",
                 range("c", " The coefficients of the linear terms of x in the objective function in one row or one column "),
                 range("H", " The coefficients of the quadratic terms of x in the objective function "),
                 range("constraints", " The linear constraints in rows "),
                 range("minOrMax",
                       " Optional: the objective to seek. MIN for minimizing or MAX for maximizing the objective function. Default: MIN "))

CellMatrix lcp(const CellMatrix& m, const CellMatrix& q) {
    std::vector<double> qv;
    // The length of q sets the size that m must match.
    column_to_vector(q, qv);
    const std::size_t n = qv.size();
    if (m.RowsInStructure() != m.ColumnsInStructure()) throw velquor::error("Input matrix m must be a square matrix");
    const row_matrix M = range_to_matrix(m);
    // Together with the squareness check, this requires m to be n by n.
    if (n != M.size()) throw velquor::error("the rows of the vector q must be the same as the rows of the matrix m");
    const lcp_result result = lcp_fit(M, qv);
    // A single text cell replaces the usual report shape.
    if (!result.solved) return CellMatrix(CellValue("No solution"));
    // w goes down column 0 and z down column 1, starting at row 2.
    CellMatrix report(n + 2, 2);
    report(0, 0) = "Solution found";
    report(1, 0) = "w";
    report(1, 1) = "z";
    for (std::size_t i = 0; i < n; ++i) {
        report(i + 2, 0) = result.w[i];
        report(i + 2, 1) = result.z[i];
    }
    return report;
}

VELQUOR_FUNCTION(lcp, " Solves a linear complementarity programming problem ", range("m", " an n x n matrix "),
                 range("q", " a column vector n x 1 "))

}  // namespace velquor
