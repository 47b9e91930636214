// The only translation unit that includes LEMON.
#include "network_simplex.h"

#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>

#include <cmath>

struct network_simplex_c::lemon_graph {
    lemon::SmartDigraph graph;
};

network_simplex_c::network_simplex_c() = default;
network_simplex_c::~network_simplex_c() = default;

void network_simplex_c::load_network(uint32_t n, uint32_t m, const double* capacity, const double* cost,
                                     const double* deficit, const uint32_t* start_node, const uint32_t* end_node) {
    status_ = unsolved;
    solution_ = flow_solution{};
    network_ = flow_network{};
    network_.node_count = n;
    network_.capacity.assign(capacity, capacity + m);
    network_.cost.assign(cost, cost + m);
    network_.deficit.assign(deficit, deficit + n);
    network_.start_node.assign(start_node, start_node + m);
    network_.end_node.assign(end_node, end_node + m);

    auto built = std::make_unique<lemon_graph>();
    lemon::SmartDigraph& g = built->graph;
    g.reserveNode(static_cast<int>(n));
    g.reserveArc(static_cast<int>(m));
    for (uint32_t v = 0; v < n; ++v) g.addNode();
    // Node v + 1 is LEMON's node v and arc a its arc a.
    for (uint32_t a = 0; a < m; ++a) {
        if (start_node[a] < 1 || start_node[a] > n) throw network_flow_error("Invalid from node");
        if (end_node[a] < 1 || end_node[a] > n) throw network_flow_error("Invalid to node");
        g.addArc(g.nodeFromId(static_cast<int>(start_node[a] - 1)), g.nodeFromId(static_cast<int>(end_node[a] - 1)));
    }
    graph_ = std::move(built);
}

flow_tolerances network_simplex_c::tolerances() const {
    return scaled_tolerances(network_, flow_tolerance_, cost_tolerance_);
}

namespace {

// Largest absolute imbalance of the flows against the deficits.
double largest_imbalance(const flow_network& network, const std::vector<double>& flows) {
    std::vector<double> balance(network.deficit);
    for (std::size_t a = 0; a < flows.size(); ++a) {
        balance[network.start_node[a] - 1] += flows[a];
        balance[network.end_node[a] - 1] -= flows[a];
    }
    double largest = 0.0;
    for (double b : balance) largest = std::max(largest, std::fabs(b));
    return largest;
}

}  // namespace

void network_simplex_c::solve() {
    using graph_type = lemon::SmartDigraph;
    status_ = unsolved;
    solution_ = flow_solution{};
    if (!graph_) throw network_flow_error("No network is loaded");
    const uint32_t n = network_.node_count;
    const std::size_t m = network_.capacity.size();
    if (n == 0) {
        status_ = optimal;
        return;
    }
    const flow_tolerances tol = tolerances();
    const graph_type& g = graph_->graph;

    graph_type::ArcMap<double> upper(g), cost(g);
    for (std::size_t a = 0; a < m; ++a) {
        const graph_type::Arc arc = g.arcFromId(static_cast<int>(a));
        upper[arc] = network_.capacity[a];
        cost[arc] = network_.cost[a];
    }
    // LEMON adds the supplies in its node order and, on doubles, refuses any sum but exactly
    // 0. A sum within the balance tolerance is rounding: the last node in that order takes
    // minus the sum of the others, so that LEMON's own sum is exactly 0.
    graph_type::NodeMap<double> supply(g);
    graph_type::Node last = lemon::INVALID;
    for (graph_type::NodeIt v(g); v != lemon::INVALID; ++v) {
        supply[v] = -network_.deficit[static_cast<std::size_t>(g.id(v))];
        last = v;
    }
    double others = 0.0;
    for (graph_type::NodeIt v(g); v != last; ++v) others += supply[v];
    if (!(std::fabs(others + supply[last]) <= tol.node_balance)) {
        status_ = infeasible;
        return;
    }
    supply[last] = -others;

    lemon::NetworkSimplex<graph_type, double, double> simplex(g);
    simplex.upperMap(upper).costMap(cost).supplyMap(supply);
    const auto outcome = simplex.run();
    if (outcome == lemon::NetworkSimplex<graph_type, double, double>::UNBOUNDED) {
        status_ = unbounded;
        return;
    }

    solution_.flows.resize(m);
    solution_.reduced_costs.resize(m);
    solution_.potentials.resize(n);
    for (std::size_t a = 0; a < m; ++a) solution_.flows[a] = simplex.flow(g.arcFromId(static_cast<int>(a)));
    for (uint32_t v = 0; v < n; ++v) solution_.potentials[v] = simplex.potential(g.nodeFromId(static_cast<int>(v)));
    // LEMON calls a solution infeasible when its artificial arcs keep any flow at all; flows
    // that balance every node within the tolerance leave only rounding there, and the
    // potentials are optimal for the real arcs.
    if (outcome == lemon::NetworkSimplex<graph_type, double, double>::INFEASIBLE &&
        !(largest_imbalance(network_, solution_.flows) <= tol.node_balance)) {
        solution_ = flow_solution{};
        status_ = infeasible;
        return;
    }
    for (std::size_t a = 0; a < m; ++a) {
        solution_.objective += network_.cost[a] * solution_.flows[a];
        solution_.reduced_costs[a] = network_.cost[a] + solution_.potentials[network_.start_node[a] - 1] -
                                     solution_.potentials[network_.end_node[a] - 1];
    }
    status_ = optimal;
}

void network_simplex_c::check_primal_solution() const { check_primal(network_, solution_, tolerances()); }

void network_simplex_c::check_dual_solution() const { check_dual(network_, solution_, tolerances()); }
