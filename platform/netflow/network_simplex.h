// The project's minimum-cost-flow solver: LEMON's primal network simplex on doubles, behind
// the operations the network-flow functions use. Nodes are numbered 1..n, arcs keep their
// input order. Failures throw network_flow_error.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "network_checks.h"

class network_simplex_c {
public:
    enum status_code { optimal = 0, unsolved = 1, infeasible = 2, unbounded = 3 };

    network_simplex_c();
    ~network_simplex_c();
    network_simplex_c(const network_simplex_c&) = delete;
    network_simplex_c& operator=(const network_simplex_c&) = delete;

    // Copies the network: n nodes, m arcs with capacities (lower bounds 0), costs, start and
    // end nodes (1-based), and each node's deficit (inflow minus outflow).
    void load_network(uint32_t n, uint32_t m, const double* capacity, const double* cost, const double* deficit,
                      const uint32_t* start_node, const uint32_t* end_node);
    uint32_t node_count() const { return network_.node_count; }
    uint32_t arc_count() const { return static_cast<uint32_t>(network_.capacity.size()); }

    // Tolerances for data of magnitude 1; the node-balance tolerance follows the flow
    // tolerance (n times it). All grow with larger data (see scaled_tolerances).
    void set_flow_tolerance(double tolerance) { flow_tolerance_ = tolerance; }
    void set_cost_tolerance(double tolerance) { cost_tolerance_ = tolerance; }
    flow_tolerances tolerances() const;

    void solve();
    status_code status() const { return status_; }

    // Valid after an optimal solve: m flows, n potentials, m reduced costs, the objective.
    const std::vector<double>& flows() const { return solution_.flows; }
    const std::vector<double>& potentials() const { return solution_.potentials; }
    const std::vector<double>& reduced_costs() const { return solution_.reduced_costs; }
    double objective_value() const { return solution_.objective; }

    void check_primal_solution() const;
    void check_dual_solution() const;

private:
    struct lemon_graph;
    flow_network network_;
    flow_solution solution_;
    std::unique_ptr<lemon_graph> graph_;
    double flow_tolerance_ = 0.0, cost_tolerance_ = 0.0;
    status_code status_ = unsolved;
};
