/*
 * Sizes a minimum-cost-flow problem and checks a solution against it. flow_magnitude and
 * cost_magnitude feed scaled_tolerances. check_primal tests capacity, sign, node balance and the
 * objective. check_dual tests the reduced costs, complementary slackness, and whether the dual
 * objective equals the solution's objective.
 */
#include "network_checks.h"

#include <algorithm>
#include <cmath>

double flow_magnitude(const flow_network& network) {
    // Starting at 1 keeps both magnitudes at 1 or more.
    double largest = 1.0, deficits = 0.0;
    for (double d : network.deficit) {
        largest = std::max(largest, std::fabs(d));
        deficits += std::fabs(d);
    }
    // No flow exceeds what the deficits and the other arcs can bring to its start: the largest
    // finite capacity counts up to that, an infinite one as that.
    const std::vector<double>& capacity = network.capacity;
    // top equal to the size means no finite capacity has been seen yet; otherwise it is the index
    // of the largest absolute finite capacity.
    std::size_t top = capacity.size();
    bool unbounded_arc = false;
    for (std::size_t a = 0; a < capacity.size(); ++a) {
        if (!std::isfinite(capacity[a])) unbounded_arc = true;
        else if (top == capacity.size() || std::fabs(capacity[a]) > std::fabs(capacity[top])) top = a;
    }
    // With no finite capacity, an infinite arc can carry at most the sum of all deficits.
    if (top == capacity.size()) return unbounded_arc ? std::max(largest, deficits) : largest;
    // Summed without the largest capacity, so that a huge one does not swamp the others.
    double others = deficits;
    for (std::size_t a = 0; a < capacity.size(); ++a) {
        if (a == top || !std::isfinite(capacity[a])) continue;
        others += std::fabs(capacity[a]);
        largest = std::max(largest, std::fabs(capacity[a]));
    }
    // Capacities 1e30, 5 and 3 with deficits summing to 4 give others = 4 + 5 + 3 = 12, so the
    // 1e30 arc counts as 12.
    largest = std::max(largest, std::min(std::fabs(capacity[top]), others));
    // An infinite arc can carry at most the deficits plus every finite capacity.
    return unbounded_arc ? std::max(largest, others + std::fabs(capacity[top])) : largest;
}

double cost_magnitude(const flow_network& network) {
    double largest = 1.0;
    for (double c : network.cost) largest = std::max(largest, std::fabs(c));
    return largest;
}

flow_tolerances scaled_tolerances(const flow_network& network, double flow_tolerance, double cost_tolerance) {
    const double flows = flow_magnitude(network), costs = cost_magnitude(network);
    const double n = network.node_count;
    flow_tolerances t;
    t.flow = flow_tolerance * flows;
    t.cost = cost_tolerance * costs;
    // With n = 10, a flow tolerance of 1e-9 and a flow magnitude of 100, t.flow is 1e-7 and each
    // node may be off by 1e-6.
    t.node_balance = n * t.flow;
    t.objective = n * cost_tolerance * costs * flows;
    return t;
}

void check_primal(const flow_network& network, const flow_solution& solution, const flow_tolerances& tolerances) {
    const std::size_t m = network.capacity.size();
    const double eps = tolerances.flow;
    std::vector<double> balance(network.deficit);
    double objective = 0.0;
    for (std::size_t a = 0; a < m; ++a) {
        const double x = solution.flows[a];
        // Flows within eps of zero are left out of the balance and the objective.
        if (x > eps) {
            if (x > network.capacity[a] + eps) throw network_flow_error("Arc flow exceeds capacity");
            // Balance starts at the deficit and adds outflow at the start node and subtracts
            // inflow at the end node, so it is zero when inflow minus outflow equals the deficit.
            balance[network.start_node[a] - 1] += x;
            balance[network.end_node[a] - 1] -= x;
            objective += network.cost[a] * x;
        }
        if (x < -eps) throw network_flow_error("Arc flow is negative");
    }
    for (double b : balance)
        if (!(std::fabs(b) <= tolerances.node_balance)) throw network_flow_error("Node is not balanced");
    if (!(std::fabs(objective - solution.objective) <= tolerances.objective))
        throw network_flow_error("Objective function value is wrong");
}

void check_dual(const flow_network& network, const flow_solution& solution, const flow_tolerances& tolerances) {
    const std::size_t m = network.capacity.size();
    const double eps_flow = tolerances.flow, eps_cost = tolerances.cost;
    const std::vector<double>& p = solution.potentials;
    double dual = 0.0;
    for (std::size_t a = 0; a < m; ++a) {
        const double r = solution.reduced_costs[a], x = solution.flows[a], u = network.capacity[a];
        const double computed = network.cost[a] + p[network.start_node[a] - 1] - p[network.end_node[a] - 1];
        if (!(std::fabs(computed - r) <= eps_cost)) throw network_flow_error("Reduced Cost value is wrong");
        // A negative reduced cost requires a saturated arc, one within eps_flow of capacity, and
        // it adds u * r to the dual.
        if (r < -eps_cost) {
            if (u - eps_flow > x) throw network_flow_error("Complementary Slackness violated");
            dual += u * r;
        }
        // A positive reduced cost requires zero flow.
        if (r > eps_cost && x > eps_flow) throw network_flow_error("Complementary Slackness violated");
    }
    // The dual value is the sum of deficit * potential over the nodes plus the u * r terms of the
    // saturated arcs.
    for (std::size_t v = 0; v < network.deficit.size(); ++v) dual += network.deficit[v] * p[v];
    if (!(std::fabs(dual - solution.objective) <= tolerances.objective))
        throw network_flow_error("Objective function value is wrong");
}
