// The network simplex layer: fractional data, statuses, and the solution it reports.
#include <gtest/gtest.h>

#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>

#include <limits>
#include <random>

#include "platform/netflow/network_simplex.h"

namespace {

// Nodes 1 and 2 supply 0.1 and 0.2, node 3 takes 0.3: 0.1 + 0.2 - 0.3 is 5.6e-17 in doubles.
struct fractional_network {
    std::vector<double> capacity{0.15, 0.25, 0.1, 0.35}, cost{1.5, 0.25, 0.5, 2.0}, deficit{-0.1, -0.2, 0.3};
    std::vector<uint32_t> start{1, 2, 1, 1}, end{3, 3, 2, 2};
};

// Loads the 3-node, 4-arc network and sets both tolerances to 10 * 4 * epsilon, about 8.9e-15, so
// the allowed error grows with the number of arcs.
void load(network_simplex_c& solver, const fractional_network& net) {
    solver.load_network(3, 4, net.capacity.data(), net.cost.data(), net.deficit.data(), net.start.data(),
                        net.end.data());
    solver.set_flow_tolerance(10 * 4 * std::numeric_limits<double>::epsilon());
    solver.set_cost_tolerance(10 * 4 * std::numeric_limits<double>::epsilon());
}

}  // namespace

TEST(NetworkSimplex, FractionalSuppliesThatLemonAloneCallsInfeasible) {
    const fractional_network net;
    {
        // Builds the same graph directly in LEMON, turning the one-based node numbers into
        // zero-based ids and negating each deficit into a supply, so the library's own result can
        // be set against the wrapper's.
        lemon::SmartDigraph g;
        for (int v = 0; v < 3; ++v) g.addNode();
        lemon::SmartDigraph::ArcMap<double> upper(g), cost(g);
        for (std::size_t a = 0; a < 4; ++a) {
            auto arc = g.addArc(g.nodeFromId(int(net.start[a] - 1)), g.nodeFromId(int(net.end[a] - 1)));
            upper[arc] = net.capacity[a];
            cost[arc] = net.cost[a];
        }
        lemon::SmartDigraph::NodeMap<double> supply(g);
        for (int v = 0; v < 3; ++v) supply[g.nodeFromId(v)] = -net.deficit[v];
        lemon::NetworkSimplex<lemon::SmartDigraph, double, double> simplex(g);
        EXPECT_EQ(simplex.upperMap(upper).costMap(cost).supplyMap(supply).run(),
                  (lemon::NetworkSimplex<lemon::SmartDigraph, double, double>::INFEASIBLE));
    }
    network_simplex_c solver;
    load(solver, net);
    solver.solve();
    // ASSERT rather than EXPECT, so the reads of flows and potentials below run only on an optimal
    // result.
    ASSERT_EQ(solver.status(), network_simplex_c::optimal);
    // Unique optimum: node 1's 0.1 goes via node 2 (0.5 + 0.25) as far as arc 2 -> 3 has room
    // beside node 2's own 0.2, that is 0.05; the other 0.05 goes direct (1.5).
    const std::vector<double> expected{0.05, 0.25, 0.05, 0.0};
    // Arc 4 is the second arc 1 -> 2, at cost 2.0, and stays empty because the parallel arc at
    // cost 0.5 still has room: it carries 0.05 of its 0.1.
    for (std::size_t a = 0; a < 4; ++a) EXPECT_NEAR(solver.flows()[a], expected[a], 1e-15);
    // The optimum costs 0.075 + 0.0625 + 0.025 = 0.1625.
    EXPECT_NEAR(solver.objective_value(), 0.05 * 1.5 + 0.25 * 0.25 + 0.05 * 0.5, 1e-15);
    // Reduced costs are cost + p(from) - p(to).
    for (std::size_t a = 0; a < 4; ++a)
        EXPECT_EQ(solver.reduced_costs()[a],
                  net.cost[a] + solver.potentials()[net.start[a] - 1] - solver.potentials()[net.end[a] - 1]);
    // Both checks run with the tolerances set in load and must not throw.
    EXPECT_NO_THROW(solver.check_primal_solution());
    EXPECT_NO_THROW(solver.check_dual_solution());
}

TEST(NetworkSimplex, Statuses) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::vector<double> capacity, cost, deficit;
        network_simplex_c::status_code status;
    };
    // Each case uses the two arcs 1 -> 2 and 2 -> 1. The cycle costs -1 + 0.5 = -0.5, so with both
    // capacities infinite the cost falls without limit, and capping the return arc at 5 gives an
    // optimum. In the second case the deficits sum to -0.5.
    const Case cases[] = {
        {{1.0, 1.0}, {1.0, 1.0}, {-2.0, 2.0}, network_simplex_c::infeasible},   // capacity too small
        {{1.0, 1.0}, {1.0, 1.0}, {-1.0, 0.5}, network_simplex_c::infeasible},   // deficits do not balance
        {{inf, inf}, {-1.0, 0.5}, {0.0, 0.0}, network_simplex_c::unbounded},    // a negative cycle without bound
        {{inf, 5.0}, {-1.0, 0.5}, {0.0, 0.0}, network_simplex_c::optimal},
    };
    const std::vector<uint32_t> start{1, 2}, end{2, 1};
    for (const Case& c : cases) {
        // A new solver for each case, so no status carries over from the case before.
        network_simplex_c solver;
        solver.load_network(2, 2, c.capacity.data(), c.cost.data(), c.deficit.data(), start.data(), end.data());
        // A loaded solver reports unsolved until solve runs.
        EXPECT_EQ(solver.status(), network_simplex_c::unsolved);
        solver.solve();
        EXPECT_EQ(solver.status(), c.status);
    }
}

TEST(NetworkSimplex, NodesOutsideTheNetworkAreRefused) {
    network_simplex_c solver;
    const double one = 1.0;
    const uint32_t node1 = 1, node3 = 3;
    // The single arc starts at node 3 in a 2-node network, so the load is refused, and a solve
    // after the refused load throws as well.
    EXPECT_THROW(solver.load_network(2, 1, &one, &one, std::vector<double>(2).data(), &node3, &node1), network_flow_error);
    EXPECT_THROW(solver.solve(), network_flow_error);
}

TEST(NetworkSimplex, RandomFractionalNetworksSolveAndPassTheChecks) {
    // A ring of capacity 100 keeps them feasible. LEMON alone calls most of them infeasible:
    // its artificial arcs keep flows of rounding size.
    std::mt19937 g(5);
    for (int trial = 0; trial < 300; ++trial) {
        const uint32_t n = 8;
        std::vector<double> capacity, cost, deficit(n);
        std::vector<uint32_t> start, end;
        // Ring arcs v -> v % n + 1, for example 8 -> 1, each with capacity 100 and cost 1.
        for (uint32_t v = 1; v <= n; ++v) {
            capacity.push_back(100);
            cost.push_back(1);
            start.push_back(v);
            end.push_back(v % n + 1);
        }
        for (int k = 0; k < 20; ++k) {
            // Extra arcs between random node pairs, with self-loops skipped, so a trial can add
            // fewer than 20. Capacities run from 0.1 to 100.0 and costs from 0 to 9.9, in steps of
            // 0.1.
            const uint32_t a = 1 + g() % n, b = 1 + g() % n;
            if (a == b) continue;
            capacity.push_back((g() % 1000) / 10.0 + 0.1);
            cost.push_back((g() % 100) / 10.0);
            start.push_back(a);
            end.push_back(b);
        }
        double sum = 0.0;
        // Nodes 2 to 8 get deficits from -10.0 to 9.9, and node 1 takes minus their sum, so the
        // supplies total at most 70, within one ring arc's capacity. Tenths are not exact in
        // binary, so the sum balances only up to rounding.
        for (uint32_t v = 1; v < n; ++v) sum += deficit[v] = (static_cast<int>(g() % 200) - 100) / 10.0;
        deficit[0] = -sum;
        network_simplex_c solver;
        solver.load_network(n, static_cast<uint32_t>(capacity.size()), capacity.data(), cost.data(), deficit.data(),
                            start.data(), end.data());
        // The tolerance scales with the arc count: with all 28 arcs it is 10 * 28 * epsilon, about
        // 6.2e-14.
        solver.set_flow_tolerance(10 * capacity.size() * std::numeric_limits<double>::epsilon());
        solver.set_cost_tolerance(10 * capacity.size() * std::numeric_limits<double>::epsilon());
        solver.solve();
        // The trial index is streamed into each assertion, so a failure names its trial.
        ASSERT_EQ(solver.status(), network_simplex_c::optimal) << "trial " << trial;
        EXPECT_NO_THROW(solver.check_primal_solution()) << "trial " << trial;
        EXPECT_NO_THROW(solver.check_dual_solution()) << "trial " << trial;
    }
}
