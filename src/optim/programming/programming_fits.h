// The linear, quadratic and complementarity programmes of the worksheet solvers, from the rows
// of their constraints table: the relations sorted into the solvers' groups, the solve and the
// objective's value in the user's sense.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// "Error: wrong format for constraints. The valid constraints are <=, >=, =".
extern const char* const wrong_constraint_format;

// The group of each constraint row of a linear programme: 0 "<=", 1 ">=", 2 "=", after a
// negative right-hand side is mirrored; counts holds the size of each group. Any other
// relation throws wrong_constraint_format.
struct lp_constraint_groups {
    std::vector<int> group;
    int counts[3] = {0, 0, 0};
};
lp_constraint_groups group_lp_constraints(const std::vector<std::string>& relations, const std::vector<double>& rhs);

// Status 0: x and the objective (in the sense asked for); 1 unbounded; -1 infeasible.
struct linear_prog_result {
    std::vector<double> x;
    double objective = 0.0;
    int status = 0;
};
// Maximises c.x (minimises with maximise false) over x >= 0 subject to the rows, each a
// coefficient row with its relation grouped above and its right-hand side.
linear_prog_result linear_prog_fit(std::vector<double> costs, bool maximise, const lp_constraint_groups& groups,
                                   const row_matrix& rows, const std::vector<double>& rhs);

// The number of "=" rows of a quadratic programme; a relation other than "<=", ">=" or "="
// throws wrong_constraint_format.
int count_qp_equalities(const std::vector<std::string>& relations);

// x empty when no solution satisfies the constraints; else x and f = c.x + 0.5 x'Hx in the
// sense asked for.
struct quadratic_prog_result {
    std::vector<double> x;
    double f = 0.0;
};
// Minimises (maximise: maximises) c.x + 0.5 x'Hx over free x subject to the rows; nEq is
// count_qp_equalities of the relations.
quadratic_prog_result quadratic_prog_fit(std::vector<double> costs, row_matrix hessian, bool maximise,
                                         const std::vector<std::string>& relations, const row_matrix& rows,
                                         const std::vector<double>& rhs, int nEq);

// solved false: no solution (ray termination); else z and w = M z + q.
struct lcp_result {
    bool solved = false;
    std::vector<double> w;
    std::vector<double> z;
};
lcp_result lcp_fit(const row_matrix& M, const std::vector<double>& q);

}  // namespace velquor
