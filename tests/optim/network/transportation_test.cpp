// Transportation: totals against optima found by linear programming (and by hand), the
// dummy source and destination, the objective sense, failures and the pivot limit.
#include <gtest/gtest.h>

#include <cmath>

#include "core/error.h"
#include "optim/network/network_functions.h"
#include "optim/network/transportation.h"
#include "tests/addin/range_builder.h"
#include "tests/optim/network/solver_ranges.h"

using namespace velquor;

namespace {

struct transport_case {
    std::vector<double> supplies, demands;
    row_matrix costs;
    double least, largest;  // optimal totals from a linear-programming solver
};

// Totals, and allocations that ship within the supplies and meet the demands of the smaller side.
void expect_optimal(const transport_case& c) {
    for (bool maximise : {false, true}) {
        SCOPED_TRACE(maximise ? "MAX" : "MIN");
        row_matrix allocation;
        const double total = transportation_solve(maximise, c.supplies, c.demands, c.costs, allocation);
        EXPECT_NEAR(total, maximise ? c.largest : c.least, 1e-9 * std::max(1.0, std::fabs(total)));
        double shipped_cost = 0.0;
        for (std::size_t i = 0; i < c.supplies.size(); ++i)
            for (std::size_t j = 0; j < c.demands.size(); ++j) {
                EXPECT_GE(allocation[i][j], 0.0);
                shipped_cost += allocation[i][j] * c.costs[i][j];
            }
        EXPECT_NEAR(shipped_cost, total, 1e-9 * std::max(1.0, std::fabs(total)));
    }
}

}  // namespace

TEST(Transportation, OptimaOfTextbookRandomAndFractionalProblems) {
    const transport_case cases[] = {
        // The textbook problem: Vogel's start costs 779, the optimum is 743.
        {{7, 9, 18}, {5, 8, 7, 14}, {{19, 30, 50, 10}, {70, 30, 40, 60}, {40, 8, 70, 20}}, 743, 1548},
        {{53, 13, 52}, {36, 28, 25, 20}, {{13, 26, 27, 14}, {38, 31, 38, 28}, {27, 22, 33, 37}}, 2236, 3312},
        {{30, 38, 22, 52, 34},
         {34, 38, 20, 55, 27},
         {{16, 3, 22, 24, 17}, {25, 6, 28, 2, 37}, {10, 10, 24, 12, 36}, {29, 1, 8, 18, 25}, {32, 24, 38, 14, 7}},
         1165,
         4527},
        {{28, 8, 10, 13, 10, 22},
         {34, 25, 12, 37},
         {{6, 2, 35, 37}, {5, 26, 18, 21}, {18, 39, 34, 17}, {13, 12, 31, 30}, {23, 32, 14, 28}, {22, 34, 3, 5}},
         693,
         2890},
        {{28, 56, 37, 19},
         {17, 39, 11, 19, 31, 33, 15},
         {{37, 29, 14, 31, 39, 16, 20}, {17, 37, 18, 20, 23, 15, 37}, {32, 2, 12, 17, 32, 21, 12}, {27, 15, 13, 30, 19, 15, 2}},
         1599,
         4693},
        {{10.5, 20.25, 7.75}, {12.5, 13.25, 12.75}, {{1.5, 2.25, 3.0}, {4.0, 0.5, 2.5}, {3.25, 1.75, 0.25}}, 44.8125,
         110.3125},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(k);
        expect_optimal(cases[k]);
    }
}

TEST(Transportation, ReportHidesTheDummyOfASurplusSupplyOrDemand) {
    // Supply 65 against demand 50: a dummy destination takes 15 and is not shown.
    CellMatrix surplus_supply = transportation_solver(column_of({20, 30, 15}), column_of({25, 25}),
                                                      labelled_costs({{3, 5}, {4, 2}, {6, 1}}), range_of({{E}}));
    expect_report_head(surplus_supply, 3 + 6, 2 + 2, "Solution to the Transportation Problem", "Total Cost", 115.0,
                       "Optimal Allocation");
    EXPECT_EQ(surplus_supply(4, 1), CellValue("d1"));
    EXPECT_EQ(surplus_supply(4, 3), CellValue("Total"));
    EXPECT_EQ(surplus_supply(5, 0), CellValue("s1"));
    EXPECT_EQ(surplus_supply(8, 0), CellValue("Total"));
    // The optimum is unique: s1 20 to d1, s2 5 to d1 and 10 to d2, s3 15 to d2.
    EXPECT_EQ(report_block(surplus_supply, 5, 1, 4, 3),
              (row_matrix{{20, 0, 20}, {5, 10, 15}, {0, 15, 15}, {25, 25, 50}}));

    // Supply 50 against demand 65: a dummy source covers 15 of the demand.
    CellMatrix surplus_demand = transportation_solver(column_of({20, 30}), column_of({25, 25, 15}),
                                                      labelled_costs({{3, 5, 2}, {4, 2, 6}}), range_of({{"min"}}));
    ASSERT_EQ(surplus_demand.RowsInStructure(), 2u + 6);
    EXPECT_EQ(surplus_demand(2, 1), CellValue(115.0));
    const row_matrix shipped = report_block(surplus_demand, 5, 1, 3, 4);
    EXPECT_EQ(shipped[0][3], 20.0);
    EXPECT_EQ(shipped[1][3], 30.0);
    EXPECT_EQ(shipped[2][3], 50.0);
    EXPECT_LE(shipped[2][0], 25.0);
    EXPECT_LE(shipped[2][1], 25.0);
    EXPECT_LE(shipped[2][2], 15.0);
}

TEST(Transportation, ImbalanceBelowAMillionthAddsNoDummy) {
    // 2e-5 short of a supply of 50 (within a millionth of it): no dummy takes the 2e-5, which
    // the last source keeps; the demand is met at the optimum of the balanced problem, 60.
    std::vector<transport_flow> flows;
    row_matrix costs{{1, 2}, {3, 1}};
    EXPECT_NEAR(transport_simplex({20, 30}, {25, 25 - 2e-5}, costs, flows), 60.0, 1e-4);
    double shipped = 0.0;
    for (const transport_flow& f : flows) shipped += f.amount;
    EXPECT_DOUBLE_EQ(shipped, 50.0 - 2e-5);
    EXPECT_TRUE(costs.empty());  // the solve consumes its cost table

    // 2e-3 short is beyond it: a dummy destination takes the surplus, which is not listed.
    flows.clear();
    costs = {{1, 2}, {3, 1}};
    transport_simplex({20, 30}, {25, 25 - 2e-3}, costs, flows);
    shipped = 0.0;
    for (const transport_flow& f : flows) shipped += f.amount;
    EXPECT_NEAR(shipped, 50.0 - 2e-3, 1e-12);
}

TEST(Transportation, DegenerateProblemEnds) {
    // Equal costs and equal quantities: every basis is optimal and most pivots have theta 0.
    row_matrix costs(6, std::vector<double>(6, 4.0));
    row_matrix allocation;
    EXPECT_EQ(transportation_solve(false, std::vector<double>(6, 10.0), std::vector<double>(6, 10.0), costs, allocation),
              240.0);
    // Quantities that tie at every step of the first phase, with costs that make it pivot.
    const row_matrix ties{{4, 1, 3, 2}, {2, 4, 1, 3}, {3, 2, 4, 1}, {1, 3, 2, 4}};
    EXPECT_EQ(transportation_solve(false, {5, 5, 5, 5}, {5, 5, 5, 5}, ties, allocation), 20.0);
    EXPECT_EQ(transportation_solve(true, {5, 5, 5, 5}, {5, 5, 5, 5}, ties, allocation), 80.0);
}

TEST(Transportation, QuantitiesAbove1e20) {
    // The textbook problem in units of 1e20: every total and every leaving amount exceeds 1e20.
    row_matrix allocation;
    EXPECT_DOUBLE_EQ(transportation_solve(false, {7e20, 9e20, 18e20}, {5e20, 8e20, 7e20, 14e20},
                                          {{19, 30, 50, 10}, {70, 30, 40, 60}, {40, 8, 70, 20}}, allocation),
                     743e20);
}

TEST(Transportation, PivotLimitEndsARunWithAClearMessage) {
    // This problem (costs negated: a maximum) needs more than two pivots after Russell's start.
    const std::vector<double> supplies{30, 38, 22, 52, 34}, demands{34, 38, 20, 55, 27};
    const row_matrix costs{{-16, -3, -22, -24, -17}, {-25, -6, -28, -2, -37}, {-10, -10, -24, -12, -36},
                           {-29, -1, -8, -18, -25}, {-32, -24, -38, -14, -7}};
    std::vector<transport_flow> flows;
    row_matrix table = costs;
    try {
        transport_simplex(supplies, demands, table, flows, 2);
        FAIL() << "no failure";
    } catch (const velquor::error& e) {
        EXPECT_STREQ(e.what(), "transportation_solver failed: the method of potentials found no optimum in 2 pivots");
    }
    table = costs;
    EXPECT_EQ(transport_simplex(supplies, demands, table, flows, 1000), -4527.0);
}

TEST(Transportation, Failures) {
    const CellMatrix costs = labelled_costs({{1, 2}, {3, 4}});
    const CellMatrix two = column_of({5, 5});
    struct test_case {
        CellMatrix sources, destinations, cost, sense;
        const char* message;
    };
    const test_case cases[] = {
        {two, two, costs, range_of({{"least"}}), "Valid input of minOrMax are MIN or MAX"},
        {two, two, costs, range_of({{1.0}}), "Valid input of minOrMax are MIN or MAX"},
        {two, two, range_of({{E, "d1"}}), range_of({{E}}),
         "Input table must have the first row as column labels and the first column as row labels"},
        {range_of({{1.0, 2.0}, {3.0, 4.0}}), two, costs, range_of({{E}}), "Data must be in 1 row or 1 column"},
        {range_of({{5.0}, {"x"}}), two, costs, range_of({{E}}), "Input sources must be in one row or one column"},
        {two, range_of({{5.0, E}}), costs, range_of({{E}}), "Input destinations must be in one row or one column"},
        {column_of({5, 5, 5}), two, costs, range_of({{E}}),
         "The size of cost does not match with the sizes of sources and destinations"},
        {column_of({5, -5}), two, costs, range_of({{E}}), "transportation_solver failed!"},
        {two, column_of({12, -2}), costs, range_of({{E}}), "transportation_solver failed!"},
    };
    for (const test_case& c : cases)
        EXPECT_EQ(failure_of([&] { transportation_solver(c.sources, c.destinations, c.cost, c.sense); }), c.message);
}
