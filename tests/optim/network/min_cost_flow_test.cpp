// The minimum-cost-flow core: the loader's checks in their order, lower bounds, the balance
// test relative to the supplies, and correct optima of large data that are never refused.
#include <gtest/gtest.h>

#include <random>

#include "optim/network/min_cost_flow.h"

using namespace velquor;

namespace {

struct outcome {
    std::string message;
    std::vector<double> flows;
    double total = -1.0;
};

outcome solve(uint32_t n, const row_matrix& nodes, const row_matrix& arcs) {
    outcome o;
    o.message = solve_min_cost_flow(n, static_cast<uint32_t>(arcs.size()), nodes, arcs, o.flows, o.total);
    return o;
}

}  // namespace

TEST(MinCostFlow, FailuresInTheOrderOfTheChecks) {
    const row_matrix good_arc{{1, 2, 0, 5, 1}};
    struct test_case {
        row_matrix nodes, arcs;
        const char* message;
    };
    const test_case cases[] = {
        // Node rows are checked before any arc, and a self-loop before its bounds.
        {{{0, 1}}, {{1, 1, 5, 2, 1}}, "Invalid node name"},
        {{{3, 1}, {2, -1}}, good_arc, "Invalid node name"},
        {{{1, 1}, {2, -1}, {1, 1e-15}}, good_arc,
         "Flows provided from nodeNetSupplies are not balanced with nonzero net flow"},
        {{}, {{0, 2, 0, 5, 1}}, "Invalid from node"},
        {{}, {{1, 2.5, 0, 5, 1}, {1, 3, 0, 5, 1}}, "Invalid to node"},
        {{}, {{1, 2, 0, 5, 1}, {2, 2, 5, 2, 1}}, "Self-loops not permitted"},
        {{}, {{1, 2, 5, 2, 1}}, "lower bound > upper bound"},
        {{{1, 9}, {2, -9}}, good_arc, "No solution satisfies the given constraints"},
    };
    for (const test_case& c : cases) {
        const outcome o = solve(2, c.nodes, c.arcs);
        EXPECT_EQ(o.message, c.message);
        EXPECT_TRUE(o.flows.empty());
        EXPECT_EQ(o.total, 0.0);
    }
}

TEST(MinCostFlow, BalanceTestGrowsWithTheSupplies) {
    // 100.1 + 200.2 - 300.3 is -5.7e-14 in doubles: rounding, not an imbalance.
    const row_matrix arcs{{1, 3, 0, 1000, 1}, {2, 3, 0, 1000, 2}};
    const outcome o = solve(3, {{1, 100.1}, {2, 200.2}, {3, -300.3}}, arcs);
    EXPECT_EQ(o.message, "");
    EXPECT_NEAR(o.total, 100.1 + 2 * 200.2, 1e-9);
    // Two rows of one node add up; supplies summing to 1e-16 pass.
    EXPECT_EQ(solve(3, {{1, 0.5}, {1, 0.5}, {3, -1}, {2, 1e-16}}, arcs).total, 1.0);
}

TEST(MinCostFlow, LowerBoundsAreShiftedAndRestored) {
    // Arc 1 has bounds 2 and 5 (capacity 3 to the solver); 4 units must go from node 1 to 3.
    const row_matrix arcs{{1, 2, 2, 5, 3}, {2, 3, 0, 10, 1}, {1, 3, 0, 10, 10}};
    const outcome o = solve(3, {{1, 4}, {3, -4}}, arcs);
    ASSERT_EQ(o.message, "");
    EXPECT_EQ(o.flows, (std::vector<double>{4, 4, 0}));
    EXPECT_EQ(o.total, 16.0);
    // Without supplies, the lower bound alone forces 2 units round 1 -> 2 -> 3 -> 1.
    const outcome circulation = solve(3, {}, {{1, 2, 2, 5, 3}, {2, 3, 0, 10, 1}, {3, 1, 0, 10, 1}});
    EXPECT_EQ(circulation.flows, (std::vector<double>{2, 2, 2}));
    EXPECT_EQ(circulation.total, 10.0);
    // A negative lower bound lets the flow run backwards; equal bounds carry that flow.
    const outcome fixed = solve(2, {}, {{1, 2, -3, 4, 1}, {1, 2, 0, 5, 0}, {2, 1, 1.5, 1.5, 1}});
    EXPECT_EQ(fixed.flows, (std::vector<double>{-3, 4.5, 1.5}));
    EXPECT_EQ(fixed.total, -1.5);
}

TEST(MinCostFlow, LargeSuppliesAndCostsAreNotRefused) {
    // Random 30-node networks with supplies near 1e5 and costs near 1e3; a tolerance that did
    // not grow with the data refused a third of these correct optima as unbalanced.
    std::mt19937 g(2026);
    auto uniform = [&](double low, double high) { return low + (high - low) * (g() / 4294967296.0); };
    for (int trial = 0; trial < 40; ++trial) {
        const uint32_t n = 30;
        row_matrix arcs, nodes;
        for (uint32_t v = 1; v < n; ++v) {
            arcs.push_back({double(v), double(v + 1), 0, 1e7, uniform(500, 1500)});
            arcs.push_back({double(v + 1), double(v), 0, 1e7, uniform(500, 1500)});
        }
        for (int k = 0; k < 120; ++k) {
            const double from = 1 + (g() % n), to = 1 + (g() % n);
            if (from != to) arcs.push_back({from, to, 0, uniform(5e4, 2e5), uniform(500, 1500)});
        }
        // Supplies in cents, as typed: their sum in doubles is rarely exactly 0.
        long long cents = 0;
        for (uint32_t v = 1; v < n; ++v) {
            const long long s = static_cast<long long>(uniform(-1e7, 1e7));
            nodes.push_back({double(v), s / 100.0});
            cents += s;
        }
        nodes.push_back({double(n), -cents / 100.0});
        const outcome o = solve(n, nodes, arcs);
        EXPECT_EQ(o.message, "") << "trial " << trial;
    }
}

TEST(MinCostFlow, FractionalSuppliesBoundsAndCapacities) {
    // 0.1 + 0.2 - 0.3 is not 0 in doubles. Node 1 must send at least 0.05 direct (lower
    // bound); its other 0.05 goes via node 2 (0.5 + 0.25 beats 1.5), which fills arc 2 -> 3.
    const outcome o = solve(3, {{1, 0.1}, {2, 0.2}, {3, -0.3}},
                            {{1, 3, 0.05, 0.15, 1.5}, {2, 3, 0, 0.25, 0.25}, {1, 2, 0, 0.1, 0.5}});
    ASSERT_EQ(o.message, "");
    const std::vector<double> expected{0.05, 0.25, 0.05};
    for (std::size_t a = 0; a < 3; ++a) EXPECT_NEAR(o.flows[a], expected[a], 1e-15);
    EXPECT_NEAR(o.total, 0.05 * 1.5 + 0.25 * 0.25 + 0.05 * 0.5, 1e-15);
}
