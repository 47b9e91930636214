// The network worksheet functions: node names and numbering, the three problems against
// independent optima, the path walk, the reports and the failures.
#include <gtest/gtest.h>

#include <cmath>

#include <queue>
#include <random>

#include "optim/network/network_sheet.h"
#include "optim/network/network_functions.h"
#include "tests/addin/range_builder.h"
#include "tests/optim/network/solver_ranges.h"

using namespace velquor;

namespace {

const CellMatrix no_supplies = range_of({{E}});
const CellMatrix minimum = range_of({{E}});

std::vector<double> flow_column(const CellMatrix& report, std::size_t column) {
    std::vector<double> flows;
    for (std::size_t i = 5; i < report.RowsInStructure(); ++i) flows.push_back(report(i, column).NumericValue());
    return flows;
}

}  // namespace

TEST(NetworkArcs, NamesAreTrimmedTextsAndFromNodesAreNumberedFirst) {
    const network_arcs arcs = read_network_arcs(range_of({{"b", " c\t", 1.0}, {" a", "b ", 2.0}}), 3, "shape");
    EXPECT_EQ(node_number_of(arcs, "b"), 1u);
    EXPECT_EQ(node_number_of(arcs, "a"), 2u);
    EXPECT_EQ(node_number_of(arcs, "c"), 3u);
    EXPECT_EQ(arcs.from_names, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(arcs.to_names, (std::vector<std::string>{"c", "b"}));

    // The number 2 and the text "2" are one node; "A" and "a" are two.
    const network_arcs mixed = read_network_arcs(range_of({{2.0, "A", 1.0}, {"2", "a", 1.0}, {2.5, true, 1.0}}), 3, "");
    EXPECT_EQ(mixed.node_count(), 5u);
    EXPECT_EQ(mixed.from, (std::vector<uint32_t>{1, 1, 2}));
    EXPECT_EQ(mixed.to_names, (std::vector<std::string>{"A", "a", "TRUE"}));
    EXPECT_EQ(mixed.from_names[2], "2.5");

    EXPECT_EQ(failure_of([] { read_network_arcs(range_of({{"a", "b", 1.0}, {"  ", "c", 1.0}}), 3, ""); }),
              "from node in arc 2 is empty");
    EXPECT_EQ(failure_of([] { read_network_arcs(range_of({{"a", E, 1.0}}), 3, ""); }), "to node in arc 1 is empty");
    // Numbers are read before names.
    EXPECT_EQ(failure_of([] { read_network_arcs(range_of({{E, "b", "x"}}), 3, ""); }),
              "non number cell asked to be a number");
}

TEST(NetflowSolver, MinimumAndMaximumAgainstALinearProgram) {
    // Six nodes, ten arcs with bounds; 12 units from a to f. Optima from a linear-programming
    // solver: 117 at least, 138 at most (the maximum is unique).
    const CellMatrix arcs = range_of({{"a", "b", 0.0, 10.0, 2.0}, {"a", "c", 1.0, 8.0, 4.0}, {"b", "c", 0.0, 5.0, 1.0},
                                      {"b", "d", 2.0, 9.0, 6.0}, {"c", "d", 0.0, 10.0, 3.0}, {"c", "e", 0.0, 4.0, 5.0},
                                      {"d", "e", 0.0, 7.0, 1.0}, {"d", "f", 0.0, 6.0, 2.0}, {"e", "f", 0.0, 9.0, 3.0},
                                      {"b", "e", 0.0, 3.0, 7.0}});
    const CellMatrix supplies = range_of({{"a", 12.0}, {" f ", -12.0}});
    CellMatrix least = netflow_solver(arcs, supplies, minimum);
    expect_report_head(least, 10 + 5, 7, "Solution to the Minimum Cost Network Flow Problem", "Total Cost", 117.0,
                       "Optimal Flows");
    EXPECT_EQ(least(4, 6), CellValue("Flow"));
    EXPECT_EQ(least(5, 0), CellValue(1.0));
    EXPECT_EQ(least(6, 1), CellValue("a"));
    EXPECT_EQ(least(6, 3), CellValue(1.0));

    CellMatrix largest = netflow_solver(arcs, supplies, range_of({{"max"}}));
    EXPECT_EQ(largest(0, 0), CellValue("Solution to the Maximum Cost Network Flow Problem"));
    EXPECT_EQ(largest(2, 1), CellValue(138.0));
    // Costs as entered, and the total is theirs times the flows (neither optimum is unique).
    const std::vector<double> costs = flow_column(largest, 5), flows = flow_column(largest, 6);
    EXPECT_EQ(costs, (std::vector<double>{2, 4, 1, 6, 3, 5, 1, 2, 3, 7}));
    double total = 0.0;
    for (std::size_t i = 0; i < costs.size(); ++i) total += costs[i] * flows[i];
    EXPECT_EQ(total, 138.0);
}

TEST(NetflowSolver, ReportedFlowIncludesTheLowerBound) {
    // Bounds 2 and 5 on a -> b: the solver sees capacity 3; with nothing to ship the flow is 2.
    CellMatrix report = netflow_solver(range_of({{"a", "b", 2.0, 5.0, 1.0}, {"b", "a", 0.0, 5.0, 1.0}}), no_supplies,
                                       minimum);
    EXPECT_EQ(flow_column(report, 6), (std::vector<double>{2, 2}));
    EXPECT_EQ(report(2, 1), CellValue(4.0));
    // Positive costs, zero lower bounds and no supplies: nothing flows.
    CellMatrix idle = netflow_solver(range_of({{1.0, 2.0, 0.0, 5.0, 1.0}}), no_supplies, minimum);
    EXPECT_EQ(idle(2, 1), CellValue(0.0));
    EXPECT_EQ(idle(5, 1), CellValue("1"));  // a numeric name comes back as a text
}

TEST(MaxflowSolver, FlowsAndTotals) {
    CellMatrix series = maxflow_solver(range_of({{"s", "m", 0.0, 3.0}, {"m", "t", 0.0, 4.0}}), range_of({{"s"}}),
                                       range_of({{"t"}}));
    expect_report_head(series, 2 + 5, 6, "Solution to the Maximum Flow Problem", "Total Flow", 3.0, "Optimal Flows");
    EXPECT_EQ(flow_column(series, 5), (std::vector<double>{3, 3}));

    // Two routes of 2.5 and 1.25 (the second limited by its first arc).
    CellMatrix parallel =
        maxflow_solver(range_of({{1.0, 2.0, 0.0, 2.5}, {2.0, 4.0, 0.0, 9.0}, {1.0, 3.0, 0.0, 1.25}, {3.0, 4.0, 0.0, 5.0}}),
                       range_of({{1.0}}), range_of({{"4"}}));
    EXPECT_EQ(parallel(2, 1), CellValue(3.75));

    // No path from the start to the end: total 0 (never -0).
    CellMatrix none = maxflow_solver(range_of({{"s", "a", 0.0, 3.0}, {"t", "a", 0.0, 4.0}}), range_of({{"s"}}),
                                     range_of({{"t"}}));
    EXPECT_EQ(none(2, 1), CellValue(0.0));
    EXPECT_FALSE(std::signbit(none(2, 1).NumericValue()));
}

TEST(MaxflowSolver, Failures) {
    const CellMatrix arcs = range_of({{"s", "m", 0.0, 3.0}, {"m", "t", 0.0, 4.0}});
    const CellMatrix s = range_of({{"s"}}), t = range_of({{"t"}});
    EXPECT_EQ(failure_of([&] { maxflow_solver(arcs, s, s); }), "Self-loops not permitted");
    EXPECT_EQ(failure_of([&] { maxflow_solver(range_of({{"s", "m", 0.0}}), s, t); }),
              "arcCapacity must have 4 columns: from node, to node, lower bound, upper bound");
    EXPECT_EQ(failure_of([&] { maxflow_solver(arcs, range_of({{"s", "t"}}), t); }), "startNode must be in one cell");
    EXPECT_EQ(failure_of([&] { maxflow_solver(arcs, s, range_of({{"s"}, {"t"}})); }), "endNode must be in one cell");
    EXPECT_EQ(failure_of([&] { maxflow_solver(arcs, range_of({{"S"}}), t); }), "The start node S is not in arcCapacity");
    EXPECT_EQ(failure_of([&] { maxflow_solver(arcs, s, range_of({{E}})); }), "The end node  is not in arcCapacity");
    EXPECT_EQ(failure_of([&] { maxflow_solver(range_of({{"s", "m", 4.0, 3.0}, {"m", "t", 0.0, 4.0}}), s, t); }),
              "lower bound > upper bound");
    // At least 4 must leave s, but only 3 can reach t and nothing can return.
    EXPECT_EQ(failure_of([&] { maxflow_solver(range_of({{"s", "m", 4.0, 5.0}, {"m", "t", 0.0, 3.0}}), s, t); }),
              "No solution satisfies the given constraints");
}

TEST(NetflowSolver, Failures) {
    const CellMatrix arcs = range_of({{"a", "b", 0.0, 5.0, 1.0}});
    struct test_case {
        CellMatrix arcs, supplies, sense;
        const char* message;
    };
    const test_case cases[] = {
        {range_of({{"a", "b", 0.0, 5.0}}), no_supplies, minimum,
         "arcCapacityAndCost must have 5 columns: from node, to node, lower bound, upper bound, cost"},
        {range_of({{"a", "b", 0.0, E, 1.0}}), no_supplies, minimum, "non number cell asked to be a number"},
        {arcs, range_of({{"a", 1.0, 2.0}}), minimum, "nodeNetSupplies must have 2 columns: node, net supply"},
        {arcs, range_of({{"a", "x"}}), minimum, "non number cell asked to be a number"},
        {arcs, range_of({{"A", 1.0}}), minimum, "The node A in nodeNetSupplies is not in arcCapacityAndCost"},
        {arcs, no_supplies, range_of({{"MINIMUM"}}), "Valid input of minOrMax is MIN or MAX"},
        {arcs, range_of({{"a", 1.0}}), minimum,
         "Flows provided from nodeNetSupplies are not balanced with nonzero net flow"},
        {arcs, range_of({{"a", 6.0}, {"b", -6.0}}), minimum, "No solution satisfies the given constraints"},
    };
    for (const test_case& c : cases) EXPECT_EQ(failure_of([&] { netflow_solver(c.arcs, c.supplies, c.sense); }), c.message);
}

namespace {

// Shortest distances from node 0 over arcs (from, to, length), by Dijkstra's method.
std::vector<double> dijkstra(std::size_t n, const std::vector<std::tuple<int, int, double>>& arcs) {
    std::vector<double> best(n, 1e300);
    using item = std::pair<double, int>;
    std::priority_queue<item, std::vector<item>, std::greater<item>> open;
    best[0] = 0;
    open.push({0.0, 0});
    while (!open.empty()) {
        auto [d, v] = open.top();
        open.pop();
        if (d > best[v]) continue;
        for (const auto& [from, to, length] : arcs)
            if (from == v && d + length < best[to]) {
                best[to] = d + length;
                open.push({best[to], to});
            }
    }
    return best;
}

}  // namespace

TEST(ShortestPathSolver, RandomPositiveGraphsAgainstDijkstra) {
    std::mt19937 g(7);
    for (int trial = 0; trial < 20; ++trial) {
        const int n = 12;
        std::vector<std::tuple<int, int, double>> arcs;
        for (int k = 0; k < 40; ++k) {
            const int from = static_cast<int>(g() % n), to = static_cast<int>(g() % n);
            if (from != to) arcs.emplace_back(from, to, 1 + static_cast<double>(g() % 1000) / 8);
        }
        CellMatrix range(arcs.size(), 3);
        for (std::size_t i = 0; i < arcs.size(); ++i) {
            range(i, 0) = "n" + std::to_string(std::get<0>(arcs[i]));
            range(i, 1) = "n" + std::to_string(std::get<1>(arcs[i]));
            range(i, 2) = std::get<2>(arcs[i]);
        }
        const std::vector<double> best = dijkstra(n, arcs);
        for (int end = 1; end < n; ++end) {
            const CellMatrix end_node = range_of({{"n" + std::to_string(end)}});
            std::string message = failure_of([&] { shortest_path_solver(range, range_of({{"n0"}}), end_node); });
            if (best[end] >= 1e300 || message != "(no failure)") {
                // Unreachable (or a node not in the arcs at all).
                EXPECT_TRUE(best[end] >= 1e300) << message;
                continue;
            }
            CellMatrix report = shortest_path_solver(range, range_of({{"n0"}}), end_node);
            EXPECT_NEAR(report(2, 1).NumericValue(), best[end], 1e-9);
            // Steps in walking order from n0 to the end, adding up to the total.
            std::string at = "n0";
            double walked = 0.0;
            for (std::size_t i = 5; i < report.RowsInStructure(); ++i) {
                EXPECT_EQ(report(i, 0), CellValue(static_cast<double>(i - 4)));
                EXPECT_EQ(report(i, 1), CellValue(at));
                at = report(i, 2).StringValue();
                walked += report(i, 3).NumericValue();
            }
            EXPECT_EQ(at, "n" + std::to_string(end));
            EXPECT_NEAR(walked, best[end], 1e-9);
        }
    }
}

TEST(ShortestPathSolver, ReportsAndTheEndsOfAWalk) {
    // Arcs out of order: the path is still listed from the start.
    CellMatrix path = shortest_path_solver(range_of({{"c", "d", 4.0}, {"a", "b", 1.0}, {"b", "c", 2.0}, {"a", "d", 9.0}}),
                                           range_of({{"a"}}), range_of({{"d"}}));
    expect_report_head(path, 3 + 5, 4, "Solution to the Shortest Path Problem", "Total Distance", 7.0, "Optimal Path");
    EXPECT_EQ(path(4, 3), CellValue("Distance"));
    EXPECT_EQ(path(5, 1), CellValue("a"));
    EXPECT_EQ(path(6, 1), CellValue("b"));
    EXPECT_EQ(path(7, 2), CellValue("d"));

    // The start is the end: distance 0 and no steps.
    CellMatrix stay = shortest_path_solver(range_of({{"a", "b", 1.0}, {"b", "a", 1.0}}), range_of({{"a"}}), range_of({{"a"}}));
    EXPECT_EQ(stay.RowsInStructure(), 5u);
    EXPECT_EQ(stay(2, 1), CellValue(0.0));

    // A negative cycle away from the path also carries flow: three flowing arcs, but the walk
    // ends at t, where no flowing arc leaves, and the two rows below stay empty.
    CellMatrix cycle = shortest_path_solver(range_of({{"s", "t", 1.0}, {"x", "y", -5.0}, {"y", "x", -5.0}}),
                                            range_of({{"s"}}), range_of({{"t"}}));
    ASSERT_EQ(cycle.RowsInStructure(), 3u + 5);
    EXPECT_EQ(cycle(2, 1), CellValue(-9.0));
    EXPECT_EQ(cycle(5, 2), CellValue("t"));
    EXPECT_TRUE(cycle(6, 0).IsEmpty());
    EXPECT_TRUE(cycle(7, 0).IsEmpty());

    EXPECT_EQ(failure_of([] { shortest_path_solver(range_of({{"a", "b"}}), range_of({{"a"}}), range_of({{"b"}})); }),
              "arcDistance must have 3 columns: from node, to node, distance");
    EXPECT_EQ(failure_of([] { shortest_path_solver(range_of({{"a", "b", 1.0}}), range_of({{"b"}}), range_of({{"a"}})); }),
              "No solution satisfies the given constraints");
    EXPECT_EQ(failure_of([] { shortest_path_solver(range_of({{"a", "b", 1.0}}), range_of({{"a"}}), range_of({{"c"}})); }),
              "The end node c is not in arcDistance");
}
