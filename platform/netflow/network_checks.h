// A minimum-cost-flow network with nodes 1..n and arcs in input order, a solution of it, and
// the primal and dual checks that verify the solution. Every value here is of the problem the
// solver sees: lower bounds already shifted to 0, so each arc's flow lies in [0, capacity].
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

// The layer's failures: a std::exception whose what() is the message.
class network_flow_error : public std::exception {
public:
    explicit network_flow_error(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

struct flow_network {
    uint32_t node_count = 0;
    std::vector<double> capacity;      // per arc
    std::vector<double> cost;          // per arc
    std::vector<double> deficit;       // per node: inflow minus outflow required
    std::vector<uint32_t> start_node;  // per arc, 1-based
    std::vector<uint32_t> end_node;    // per arc, 1-based
};

struct flow_solution {
    std::vector<double> flows;          // per arc
    std::vector<double> potentials;     // per node
    std::vector<double> reduced_costs;  // per arc: cost + p(from) - p(to)
    double objective = 0.0;             // sum of cost x flow
};

// The tolerances as the checks apply them.
struct flow_tolerances {
    double flow = 0.0;
    double cost = 0.0;
    double node_balance = 0.0;  // per node
    double objective = 0.0;     // on the objective value
};

// The sizes that flows and costs can reach, at least 1: the largest deficit, and the largest
// capacity that a flow can fill (an arc's capacity bounded by all the deficits and every
// other arc's capacity, so that a return arc of capacity 1e30 does not count as 1e30).
double flow_magnitude(const flow_network& network);
double cost_magnitude(const flow_network& network);

// Tolerances given for data of magnitude 1 grow with the data beyond it: flows with the flow
// magnitude, costs with the cost magnitude, node balance with n, the objective with n and both.
flow_tolerances scaled_tolerances(const flow_network& network, double flow_tolerance, double cost_tolerance);

// Each throws network_flow_error with the first violation: arcs in order, then nodes, then
// the objective value.
void check_primal(const flow_network& network, const flow_solution& solution, const flow_tolerances& tolerances);
void check_dual(const flow_network& network, const flow_solution& solution, const flow_tolerances& tolerances);
