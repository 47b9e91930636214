/*
 * Spreadsheet entry point for the assignment problem: reads the objective and a labelled cost
 * range, solves with assignment_solve, and formats the 0/1 assignment and the total as an
 * allocation report.
 */
#include "addin/frame.h"
#include "core/matrix_utils.h"
#include "addin/mixed_tables.h"
#include "optim/network/allocation_report.h"
#include "optim/network/assignment.h"
#include "optim/network/network_functions.h"
#include "optim/network/objective_sense.h"

namespace velquor {

CellMatrix assignment_solver(const CellMatrix& cost, const CellMatrix& minOrMax) {
    const bool maximise = read_maximise(minOrMax, "Valid input of minOrMax are MIN or MAX");
    std::vector<std::string> row_labels, column_labels;
    row_matrix costs;
    range_to_labelled_matrix(cost, row_labels, column_labels, costs);
    int_matrix assignment;
    // assignment_solve minimises when passed true, hence the negated maximise flag.
    const double total = assignment_solve(costs, !maximise, assignment);
    // The solver's assignment is n x n, with n the larger dimension; only the real rows and
    // columns are copied, which drops any dummy marks.
    row_matrix marks = new_matrix(row_labels.size(), column_labels.size());
    for (std::size_t i = 0; i < row_labels.size(); ++i)
        for (std::size_t j = 0; j < column_labels.size(); ++j) marks[i][j] = assignment[i][j];
    return allocation_report("Solution to the Assignment Problem", "Optimal Assignment", total, row_labels,
                             column_labels, marks);
}

VELQUOR_FUNCTION(assignment_solver,
                 " Solves an assignment problem: find the optimal assignment that minimizes or maximizes the total cost ",
                 range("cost", " The cost matrix with the labels for rows and columns "),
                 range("minOrMax",
                       " Optional: the objective to seek. MIN for minimizing or MAX for maximizing the total cost. Default: MIN "))

}  // namespace velquor
