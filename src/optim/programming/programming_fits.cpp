/*
 * Turns the rows of a constraints table into the forms the simplex, quadratic and Lemke solvers
 * take, and maps their answers back to the user's sense. For a linear programme,
 * group_lp_constraints must run first: its groups tell linear_prog_fit where each row goes, so
 * both calls need the same relations and right-hand sides in the same order. For a quadratic
 * programme, count_qp_equalities supplies the nEq that quadratic_prog_fit uses to put the
 * equalities ahead of the inequalities. Each fit negates the objective before the solve when the
 * solver's sense differs from the user's, and negates the value back afterwards.
 */
#include "optim/programming/programming_fits.h"

#include "core/error.h"
#include "optim/programming/lemke.h"
#include "optim/programming/simplex.h"

namespace velquor {

const char* const wrong_constraint_format = "Error: wrong format for constraints. The valid constraints are <=, >=, =";

// A negative right-hand side swaps "<=" and ">=", because linear_prog_fit multiplies that row by
// -1 to make its right-hand side non-negative. For example, "<=" with rhs -3 becomes ">= 3" and
// lands in group 1. rhs needs at least as many entries as relations.
lp_constraint_groups group_lp_constraints(const std::vector<std::string>& relations, const std::vector<double>& rhs) {
    lp_constraint_groups groups;
    std::vector<int>& group = groups.group;
    int* counts = groups.counts;
    group.resize(relations.size());
    for (std::size_t i = 0; i < relations.size(); ++i) {
        const bool negative = rhs[i] < 0.0;
        if (relations[i] == "<=") group[i] = negative ? 1 : 0;
        else if (relations[i] == ">=") group[i] = negative ? 0 : 1;
        else if (relations[i] == "=") group[i] = 2;
        else throw velquor::error(wrong_constraint_format);
        // Each branch sets group 0, 1 or 2, so the counts index stays in range and the three
        // counts sum to the number of relations.
        ++counts[group[i]];
    }
    return groups;
}

linear_prog_result linear_prog_fit(std::vector<double> costs, bool maximise, const lp_constraint_groups& groups,
                                   const row_matrix& rows, const std::vector<double>& rhs) {
    // The simplex solve maximises, so minimising c.x is done as maximising -c.x. The objective's
    // sign is restored after the solve.
    if (!maximise)
        for (double& ck : costs) ck = -ck;
    const std::vector<int>& group = groups.group;
    const int* counts = groups.counts;
    row_matrix A(rows.size());
    std::vector<double> b(rows.size());
    // These are the start slots of each group, so rows are packed as all of group 0, then 1, then
    // 2, each in input order. Counts {2, 1, 1} give starts {0, 2, 3}.
    int next[3] = {0, counts[0], counts[0] + counts[1]};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int slot = next[group[i]]++;
        A[slot] = rows[i];
        b[slot] = rhs[i];
        // Negating the whole row keeps the constraint and makes b non-negative, which simplx
        // requires. The group chosen earlier already reflects the flipped relation.
        if (rhs[i] < 0.0) {
            for (double& v : A[slot]) v = -v;
            b[slot] = -rhs[i];
        }
    }

    linear_prog_result result;
    linear_prog_solve(costs, A, b, counts[0], counts[1], counts[2], result.x, result.objective, result.status);
    if (!maximise) result.objective = -result.objective;
    return result;
}

int count_qp_equalities(const std::vector<std::string>& relations) {
    int nEq = 0;
    for (const std::string& r : relations) {
        if (r == "=") ++nEq;
        else if (r != "<=" && r != ">=") throw velquor::error(wrong_constraint_format);
    }
    return nEq;
}

quadratic_prog_result quadratic_prog_fit(std::vector<double> costs, row_matrix hessian, bool maximise,
                                         const std::vector<std::string>& relations, const row_matrix& rows,
                                         const std::vector<double>& rhs, int nEq) {
    const int n = static_cast<int>(costs.size());
    // Negating c and H makes the minimum of the negated objective the maximum of the original. The
    // f computed below is negated back.
    if (maximise) {
        for (double& ck : costs) ck = -ck;
        for (auto& row : hessian)
            for (double& h : row) h = -h;
    }
    // Equalities first, then every inequality as a ">=" row, each group in worksheet order.
    row_matrix A(rows.size());
    std::vector<double> b(rows.size());
    std::size_t next_eq = 0, next_ge = static_cast<std::size_t>(nEq);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Relations {"<=", "=", ">="} with nEq 1 put the equality in slot 0, the negated "<=" row
        // in slot 1 and the ">=" row in slot 2.
        const std::size_t slot = relations[i] == "=" ? next_eq++ : next_ge++;
        A[slot] = rows[i];
        b[slot] = rhs[i];
        if (relations[i] == "<=") {
            for (double& v : A[slot]) v = -v;
            b[slot] = -rhs[i];
        }
    }

    quadratic_prog_result result;
    std::vector<double>& x = result.x;
    quadratic_prog_solve(costs, hessian, A, b, nEq, x);
    // With no solution, f stays 0.
    if (x.empty()) return result;
    double f = 0.0;
    for (int i = 0; i < n; ++i) {
        f += costs[i] * x[i];
        for (int j = 0; j < n; ++j) f += x[i] * 0.5 * hessian[i][j] * x[j];
    }
    if (maximise) f = -f;
    result.f = f;
    return result;
}

lcp_result lcp_fit(const row_matrix& M, const std::vector<double>& q) {
    lcp_result result;
    // A zero return from lcp_solve means no solution, so solved stays false and w stays empty.
    if (lcp_solve(M, q, result.z) == 0) return result;
    result.solved = true;
    const std::size_t n = q.size();
    result.w.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        double w = q[i];
        for (std::size_t j = 0; j < n; ++j) w += M[i][j] * result.z[j];
        result.w[i] = w;
    }
    return result;
}

}  // namespace velquor
