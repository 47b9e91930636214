/*
 * Validates node and arc tables, converts them to a network with zero lower bounds, and solves it
 * with network_simplex_c, reporting problems as a message string. load_network_tables turns
 * supplies and lower bounds into per-node deficits before loading. solve_min_cost_flow catches
 * every exception, maps the solver status to a message, and then adds the lower bounds back into
 * the flows to form the total cost.
 */
#include "min_cost_flow.h"

#include <cmath>
#include <limits>

#include "core/error.h"
#include "platform/netflow/network_simplex.h"

namespace velquor {

namespace {

constexpr double k_epsilon = std::numeric_limits<double>::epsilon();

// A node number from a table cell: truncated toward zero, valid when it lies in 1..n.
bool node_number(double value, uint32_t n, uint32_t& node) {
    // Truncation makes 2.9 node 2, while 0.5 becomes 0 and fails; NaN fails because both
    // comparisons are false.
    const double whole = std::trunc(value);
    if (!(whole >= 1.0 && whole <= static_cast<double>(n))) return false;
    node = static_cast<uint32_t>(whole);
    return true;
}

// Checks both tables (throwing velquor::error), shifts the lower bounds to 0 and loads the
// network into the solver.
void load_network_tables(network_simplex_c& solver, uint32_t n, uint32_t m, const row_matrix& nodes,
                         const row_matrix& arcs) {
    std::vector<double> capacity(m), cost(m), deficit(n, 0.0);
    std::vector<uint32_t> start(m), end(m);

    double supplies = 0.0, absolute = 0.0;
    // Supplies must sum to zero when any are given: 5 and -5 pass, while 5 and -4 leave 1, far
    // above the epsilon scaled by the total size 9, and throw.
    for (const std::vector<double>& row : nodes) {
        uint32_t node = 0;
        if (!node_number(row[0], n, node)) throw velquor::error("Invalid node name");
        // A deficit is the negated net supply, and repeated rows for a node add up.
        deficit[node - 1] -= row[1];
        supplies += row[1];
        absolute += std::fabs(row[1]);
    }
    // Relative to the supplies' size, so that rounding in a correct sum is never refused.
    if (!nodes.empty() && !(std::fabs(supplies) <= k_epsilon * std::max(1.0, absolute)))
        throw velquor::error("Flows provided from nodeNetSupplies are not balanced with nonzero net flow");

    for (uint32_t a = 0; a < m; ++a) {
        const std::vector<double>& row = arcs[a];
        if (!node_number(row[0], n, start[a])) throw velquor::error("Invalid from node");
        if (!node_number(row[1], n, end[a])) throw velquor::error("Invalid to node");
        if (start[a] == end[a]) throw velquor::error("Self-loops not permitted");
        const double lower = row[2], upper = row[3];
        if (lower > upper) throw velquor::error("lower bound > upper bound");
        // The arc is pre-loaded with its lower bound, so only upper - lower stays free. For
        // example, lower 3 and upper 10 leave capacity 7, and the deficits record that the from
        // node has already sent 3 and the to node has received 3.
        capacity[a] = upper - lower;
        cost[a] = row[4];
        deficit[start[a] - 1] += lower;
        deficit[end[a] - 1] -= lower;
    }
    // start and end keep the 1-based node numbers, while deficit is indexed from 0.
    solver.load_network(n, m, capacity.data(), cost.data(), deficit.data(), start.data(), end.data());
}

}  // namespace

std::string solve_min_cost_flow(uint32_t n, uint32_t m, const row_matrix& nodes, const row_matrix& arcs,
                                std::vector<double>& flows, double& total_cost) {
    std::string message;
    try {
        network_simplex_c solver;
        load_network_tables(solver, n, m, nodes, arcs);
        // Tolerances grow with the arc count; for example, 100 arcs give 1000 times the epsilon.
        const double tolerance = 10.0 * static_cast<double>(solver.arc_count()) * k_epsilon;
        solver.set_flow_tolerance(tolerance);
        solver.set_cost_tolerance(tolerance);
        solver.solve();
        switch (solver.status()) {
            case network_simplex_c::optimal:
                // Flows are appended before the solution checks, so a check that throws still
                // leaves them in place for the total below.
                flows.insert(flows.end(), solver.flows().begin(), solver.flows().end());
                solver.check_primal_solution();
                solver.check_dual_solution();
                break;
            case network_simplex_c::infeasible:
                message = "No solution satisfies the given constraints";
                break;
            case network_simplex_c::unbounded:
                message = "Objective function unbounded";
                break;
            default:
                message = "Error in netflow_solver";
        }
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "Error in netflow_solver";
    }
    // Runs on every path: each flow gets its arc's lower bound back and the total sums cost times
    // flow over the flows present, so a solve that copied no flows adds nothing to total_cost.
    total_cost = 0.0;
    for (std::size_t i = 0; i < flows.size() && i < arcs.size(); ++i) {
        flows[i] += arcs[i][2];
        total_cost += arcs[i][4] * flows[i];
    }
    return message;
}

}  // namespace velquor
