// netflow_solver on 10,000 nodes and 200,000 arcs (cells in, cells out) against LEMON's
// network simplex called directly on the same numbers (graph and maps built in each run).
#include <benchmark/benchmark.h>

#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>

#include <random>

#include "optim/network/network_functions.h"

using namespace velquor;

namespace {

// 200 terminal pairs each move one random amount across the ring.
const int k_nodes = 10000, k_arcs = 200000, k_terminals = 200;

// These are parallel arrays indexed by arc number, plus supply, which is indexed by node.
struct network {
    std::vector<int> from, to;
    std::vector<double> capacity, cost, supply;
};

// A ring in both directions keeps every supply feasible; the other arcs are random.
network random_network() {
    std::mt19937 g(32);
    network net;
    auto add = [&](int a, int b, double cap, double cost) {
        net.from.push_back(a);
        net.to.push_back(b);
        net.capacity.push_back(cap);
        net.cost.push_back(cost);
    };
    for (int v = 0; v < k_nodes; ++v) {
        // Each ring edge is added in both directions, giving 20,000 arcs with capacity 1e6 and
        // cost 500..999.
        add(v, (v + 1) % k_nodes, 1e6, 500 + g() % 500);
        add((v + 1) % k_nodes, v, 1e6, 500 + g() % 500);
    }
    while (static_cast<int>(net.from.size()) < k_arcs) {
        // A drawn pair is added only when a != b, and the loop continues until exactly 200,000
        // arcs exist. Self-loops are simply skipped.
        const int a = static_cast<int>(g() % k_nodes), b = static_cast<int>(g() % k_nodes);
        if (a != b) add(a, b, 100 + g() % 10000, 1 + g() % 1000);
    }
    net.supply.assign(k_nodes, 0.0);
    for (int k = 0; k < k_terminals; ++k) {
        const int v = static_cast<int>(g() % k_nodes);
        const double amount = 1000 + g() % 9000;
        // Every amount added at v is removed at the node halfway round the ring, so the supplies
        // always sum to zero. This holds even when pairs share nodes.
        net.supply[v] += amount;
        net.supply[(v + k_nodes / 2) % k_nodes] -= amount;
    }
    return net;
}

const network& shared_network() {
    // The network is built once and shared, so both benchmarks solve identical numbers.
    static const network net = random_network();
    return net;
}

}  // namespace

static void BM_NetflowSolver(benchmark::State& state) {
    const network& net = shared_network();
    CellMatrix arcs(k_arcs, 5), supplies(k_nodes, 2);
    for (int a = 0; a < k_arcs; ++a) {
        // Nodes are named "n" plus their index. The columns are from, to, 0.0, capacity and cost.
        arcs(a, 0) = "n" + std::to_string(net.from[a]);
        arcs(a, 1) = "n" + std::to_string(net.to[a]);
        arcs(a, 2) = 0.0;
        arcs(a, 3) = net.capacity[a];
        arcs(a, 4) = net.cost[a];
    }
    for (int v = 0; v < k_nodes; ++v) {
        supplies(v, 0) = "n" + std::to_string(v);
        supplies(v, 1) = net.supply[v];
    }
    const CellMatrix minimise{CellValue{}};
    for (auto _ : state) {
        CellMatrix report = netflow_solver(arcs, supplies, minimise);
        // A non-numeric cell at row 2, column 1 of the report is treated as a failed solve and
        // ends the benchmark with an error.
        if (!report(2, 1).IsANumber()) state.SkipWithError("no solution");
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(BM_NetflowSolver)->Unit(benchmark::kMillisecond);

static void BM_LemonNetworkSimplexDirect(benchmark::State& state) {
    using graph = lemon::SmartDigraph;
    const network& net = shared_network();
    for (auto _ : state) {
        // The graph and its maps are rebuilt inside the loop, so LEMON's timing also includes
        // construction.
        graph g;
        g.reserveNode(k_nodes);
        g.reserveArc(k_arcs);
        // SmartDigraph numbers nodes 0, 1, 2 and so on in creation order, so nodeFromId maps the
        // network's node indices directly.
        for (int v = 0; v < k_nodes; ++v) g.addNode();
        graph::ArcMap<double> upper(g), cost(g);
        graph::NodeMap<double> supply(g);
        for (int a = 0; a < k_arcs; ++a) {
            const graph::Arc arc = g.addArc(g.nodeFromId(net.from[a]), g.nodeFromId(net.to[a]));
            upper[arc] = net.capacity[a];
            cost[arc] = net.cost[a];
        }
        for (int v = 0; v < k_nodes; ++v) supply[g.nodeFromId(v)] = net.supply[v];
        lemon::NetworkSimplex<graph, double, double> simplex(g);
        // Any status other than OPTIMAL stops the benchmark with an error.
        if (simplex.upperMap(upper).costMap(cost).supplyMap(supply).run() !=
            lemon::NetworkSimplex<graph, double, double>::OPTIMAL)
            state.SkipWithError("not optimal");
        benchmark::DoNotOptimize(simplex.totalCost());
    }
}
BENCHMARK(BM_LemonNetworkSimplexDirect)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
