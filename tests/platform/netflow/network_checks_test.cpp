// The primal and dual checks: each of their texts from a hand-made wrong solution, and
// tolerances that grow with the data only beyond magnitude 1.
#include <gtest/gtest.h>

#include <limits>

#include "platform/netflow/network_checks.h"

namespace {

constexpr double eps = std::numeric_limits<double>::epsilon();

// 1 -> 2 -> 3 and 1 -> 3; node 1 supplies 2, node 3 takes 2. Optimum: 1 unit each way
// (arc 1 -> 3 costs 3, the two-step route 2, and arc 1 -> 2 holds only 1).
flow_network triangle() {
    flow_network net;
    net.node_count = 3;
    net.capacity = {1, 5, 5};
    net.cost = {1, 1, 3};
    net.deficit = {-2, 0, 2};
    net.start_node = {1, 2, 1};
    net.end_node = {2, 3, 3};
    return net;
}

// Arcs 1 -> 3 and 2 -> 3 carry flow inside their bounds, so their reduced costs are 0: p = 0,
// 2, 3, and arc 1 -> 2 has reduced cost -1 and is full. Dual value 2 * 3 + 1 * (-1) = 5.
flow_solution optimum() {
    flow_solution s;
    s.flows = {1, 1, 1};
    s.potentials = {0, 2, 3};
    s.reduced_costs = {-1, 0, 0};
    s.objective = 1 + 1 + 3;
    return s;
}

std::string failure(void (*check)(const flow_network&, const flow_solution&, const flow_tolerances&),
                    const flow_network& net, const flow_solution& s) {
    try {
        check(net, s, scaled_tolerances(net, 10 * 3 * eps, 10 * 3 * eps));
    } catch (const network_flow_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(NetworkChecks, TheOptimumPassesBoth) {
    EXPECT_EQ(failure(check_primal, triangle(), optimum()), "");
    EXPECT_EQ(failure(check_dual, triangle(), optimum()), "");
}

TEST(NetworkChecks, EachTextFromAWrongSolution) {
    struct Case {
        void (*check)(const flow_network&, const flow_solution&, const flow_tolerances&);
        void (*spoil)(flow_solution&);
        const char* message;
    };
    const Case cases[] = {
        {check_primal, [](flow_solution& s) { s.flows = {1.5, 1.5, 0.5}; s.objective = 4.5; }, "Arc flow exceeds capacity"},
        {check_primal, [](flow_solution& s) { s.flows = {1, 1, -1e-9}; }, "Arc flow is negative"},
        {check_primal, [](flow_solution& s) { s.flows = {1, 1, 1 + 1e-9}; }, "Node is not balanced"},
        {check_primal, [](flow_solution& s) { s.objective = 5 + 1e-9; }, "Objective function value is wrong"},
        {check_dual, [](flow_solution& s) { s.reduced_costs[1] = 1e-9; }, "Reduced Cost value is wrong"},
        // Negative reduced cost on an arc below its capacity, positive on one that flows.
        {check_dual, [](flow_solution& s) { s.flows = {0.5, 0.5, 1.5}; }, "Complementary Slackness violated"},
        {check_dual, [](flow_solution& s) { s.potentials = {0, 1, 2}; s.reduced_costs = {0, 0, 1}; },
         "Complementary Slackness violated"},
        {check_dual, [](flow_solution& s) { s.objective = 5 - 1e-9; }, "Objective function value is wrong"},
    };
    for (const Case& c : cases) {
        flow_solution s = optimum();
        c.spoil(s);
        EXPECT_EQ(failure(c.check, triangle(), s), c.message);
    }
}

TEST(NetworkChecks, TolerancesGrowWithTheDataOnlyBeyondOne) {
    flow_network small = triangle();
    small.capacity = {0.5, 1, 1};
    small.cost = {0.25, -1, 1};
    small.deficit = {-1, 0, 1};
    const flow_tolerances given = scaled_tolerances(small, 8.881784197001252e-15, 8.881784197001252e-15);
    EXPECT_EQ(given.flow, 8.881784197001252e-15);
    EXPECT_EQ(given.cost, 8.881784197001252e-15);
    EXPECT_EQ(given.node_balance, 3 * 8.881784197001252e-15);
    EXPECT_EQ(given.objective, 3 * 8.881784197001252e-15);

    // Supplies near 1e5 and costs near 1e3 scale flows and costs; a return arc of capacity
    // 1e30 counts only as much as the rest of the network could send through it.
    flow_network large = triangle();
    large.capacity = {4e4, 1e30, 7e4};
    large.cost = {-1200, 3, 800};
    large.deficit = {-1e5, 0, 1e5};
    EXPECT_EQ(flow_magnitude(large), 2e5 + 4e4 + 7e4);
    EXPECT_EQ(cost_magnitude(large), 1200.0);
    const flow_tolerances grown = scaled_tolerances(large, 1e-14, 1e-14);
    EXPECT_DOUBLE_EQ(grown.flow, 1e-14 * 3.1e5);
    EXPECT_DOUBLE_EQ(grown.cost, 1e-14 * 1200);
    EXPECT_DOUBLE_EQ(grown.node_balance, 3 * 1e-14 * 3.1e5);
    EXPECT_DOUBLE_EQ(grown.objective, 3 * 1e-14 * 1200 * 3.1e5);
}
