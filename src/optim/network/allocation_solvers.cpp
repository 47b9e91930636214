/*
 * Exposes the transportation and assignment solvers. Each reads the objective direction and a
 * labelled cost matrix, calls its solver, and hands the total and the allocation with the cost
 * labels to allocation_report. Transportation also reads supply and demand vectors and requires
 * their lengths to match the cost rows and columns before solving. Assignment copies its integer
 * result into a numeric matrix so the same report can show it.
 */
#include "addin/frame.h"
#include "addin/mixed_tables.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "core/matrix_utils.h"
#include "optim/network/assignment.h"
#include "optim/network/network_functions.h"
#include "optim/network/network_sheet.h"
#include "optim/network/transportation.h"

namespace velquor {

CellMatrix transportation_solver(const CellMatrix& sources, const CellMatrix& destinations, const CellMatrix& cost,
                                 const CellMatrix& minOrMax) {
    // minOrMax is read first, so a bad direction is reported before any table error.
    const bool maximise = read_maximise(minOrMax, "Valid input of minOrMax are MIN or MAX");
    std::vector<std::string> row_labels, column_labels;
    row_matrix costs;
    // Row labels are matched by position with supplies and column labels with demands.
    range_to_labelled_matrix(cost, row_labels, column_labels, costs);
    std::vector<double> supplies, demands;
    range_to_vector(sources, supplies, "Input sources must be in one row or one column");
    range_to_vector(destinations, demands, "Input destinations must be in one row or one column");
    // For example, 3 labelled rows and 4 labelled columns need 3 supplies and 4 demands.
    if (supplies.size() != row_labels.size() || demands.size() != column_labels.size())
        throw velquor::error("The size of cost does not match with the sizes of sources and destinations");

    row_matrix allocation;
    // The report reads allocation as one row per row label and one column per column label.
    const double total = transportation_solve(maximise, supplies, demands, costs, allocation);
    return allocation_report("Solution to the Transportation Problem", "Optimal Allocation", total, row_labels,
                             column_labels, allocation);
}

// Pairs the function with its description and one help text per argument, in the order of its
// parameters.
VELQUOR_FUNCTION(transportation_solver,
                 " Solves a transportation problem: find the number of units to ship from each source to each destination that minimizes or maximizes the total cost ",
                 range("sources", " The number of units of supply in each source "),
                 range("destinations", " The number of units demanding in each destination "),
                 range("cost",
                       " The cost matrix with the labels for rows and columns. The entry is the ship cost for one unit from each source to each destination "),
                 range("minOrMax",
                       " Optional: the objective to seek. MIN for minimizing or MAX for maximizing the total cost. Default: MIN "))

CellMatrix assignment_solver(const CellMatrix& cost, const CellMatrix& minOrMax) {
    const bool maximise = read_maximise(minOrMax, "Valid input of minOrMax are MIN or MAX");
    std::vector<std::string> row_labels, column_labels;
    row_matrix costs;
    range_to_labelled_matrix(cost, row_labels, column_labels, costs);
    int_matrix assignment;
    // The flag passed is the negation of maximise, so it is true when minimising.
    const double total = assignment_solve(costs, !maximise, assignment);
    // The report takes doubles, so each integer entry is copied into a matrix sized by the labels.
    // assignment must cover every label pair.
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
