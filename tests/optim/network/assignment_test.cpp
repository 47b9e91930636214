// Assignment: totals against a brute force over permutations, the matching, and failures.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <numeric>
#include <random>

#include "optim/network/assignment.h"
#include "optim/network/network_functions.h"
#include "tests/addin/range_builder.h"
#include "tests/optim/network/solver_ranges.h"

using namespace velquor;

namespace {

// The best total over every one-to-one matching of the smaller side into the larger.
double brute_force(const row_matrix& cost, bool minimise) {
    // Permutes n = max(rows, columns) indices; row i takes column p[i] only if that column exists,
    // so in a tall table surplus rows go unmatched. A 7 by 7 table means 5040 permutations.
    const std::size_t r = cost.size(), c = cost[0].size(), n = std::max(r, c);
    std::vector<std::size_t> p(n);
    std::iota(p.begin(), p.end(), 0);
    // 1e300 stands in for an unreached best; every table here has a finite total.
    double best = minimise ? 1e300 : -1e300;
    do {
        double total = 0.0;
        for (std::size_t i = 0; i < r; ++i)
            if (p[i] < c) total += cost[i][p[i]];
        best = minimise ? std::min(best, total) : std::max(best, total);
    } while (std::next_permutation(p.begin(), p.end()));
    return best;
}

// Uniform in [low, high) from the generator's raw 32-bit output, the same on every platform.
double uniform(std::mt19937& g, double low, double high) { return low + (high - low) * (g() / 4294967296.0); }

}  // namespace

TEST(Assignment, RandomTablesMatchABruteForce) {
    std::mt19937 g(32);
    struct table_shape {
        std::size_t rows, columns;
        double low, high;
        bool whole;
    };
    // The shapes cover square, wide and tall tables, negative and widely spread costs, and
    // whole-number costs that make ties likely.
    const table_shape shapes[] = {{3, 3, 0, 10, true},     {5, 5, -20, 20, true},  {7, 7, -1e6, 1e6, false},
                            {2, 5, 0, 50, true},     {6, 3, -5, 5, false},   {4, 7, 1e5, 1e7, false},
                            {7, 2, -1e4, -1e3, false}, {1, 4, 0, 9, true},   {6, 6, 0, 3, true}};
    for (const table_shape& s : shapes)
        for (int repeat = 0; repeat < 4; ++repeat) {
            row_matrix cost(s.rows, std::vector<double>(s.columns));
            for (auto& row : cost)
                for (double& x : row) x = s.whole ? std::floor(uniform(g, s.low, s.high)) : uniform(g, s.low, s.high);
            for (bool minimise : {true, false}) {
                SCOPED_TRACE(testing::Message() << s.rows << "x" << s.columns << (minimise ? " MIN" : " MAX"));
                int_matrix assignment;
                const double total = assignment_solve(cost, minimise, assignment);
                const double expected = brute_force(cost, minimise);
                // The tolerance grows with the size of the total, with a floor of 1 for totals
                // near zero.
                const double scale = std::max(1.0, std::fabs(expected));
                EXPECT_NEAR(total, expected, 1e-12 * scale * 8);
                // The marks match every row of the smaller side once, and cost the total.
                double marked = 0.0;
                std::vector<int> per_row(s.rows, 0), per_column(s.columns, 0);
                for (std::size_t i = 0; i < s.rows; ++i)
                    for (std::size_t j = 0; j < s.columns; ++j)
                        if (assignment[i][j]) {
                            ++per_row[i];
                            ++per_column[j];
                            marked += cost[i][j];
                        }
                // On the smaller side each line is matched exactly once; on the larger side each
                // is matched at most once, since min(k, 1) equals k only when k is 0 or 1.
                for (int k : per_row) EXPECT_EQ(k, s.rows <= s.columns ? 1 : std::min(k, 1));
                for (int k : per_column) EXPECT_EQ(k, s.columns <= s.rows ? 1 : std::min(k, 1));
                EXPECT_NEAR(marked, expected, 1e-12 * scale * 8);
            }
        }
}

// With every cost 3, any full matching totals 15; ties resolve to the diagonal.
TEST(Assignment, EqualCostsMatchRowIToColumnI) {
    for (bool minimise : {true, false}) {
        int_matrix assignment;
        EXPECT_EQ(assignment_solve(row_matrix(5, std::vector<double>(5, 3.0)), minimise, assignment), 15.0);
        for (std::size_t i = 0; i < 5; ++i)
            for (std::size_t j = 0; j < 5; ++j) EXPECT_EQ(assignment[i][j], i == j ? 1 : 0);
    }
}

TEST(Assignment, CostsFarApartStillEnd) {
    // Every slack starts above 1e30: a label step capped at 1e30 would never reach them.
    int_matrix assignment;
    EXPECT_EQ(assignment_solve({{0, 1e35}, {1e35, 0}}, false, assignment), 2e35);
    EXPECT_EQ(assignment_solve({{0, 1e35}, {1e35, 0}}, true, assignment), 0.0);
}

TEST(Assignment, ReportOfARectangularTable) {
    // Three agents, two tasks: the least total is 1 + 2 with agent s2 left idle.
    CellMatrix report = assignment_solver(labelled_costs({{1, 4}, {3, 3}, {6, 2}}), range_of({{"Min"}}));
    expect_report_head(report, 3 + 6, 2 + 2, "Solution to the Assignment Problem", "Total Cost", 3.0,
                       "Optimal Assignment");
    EXPECT_EQ(report(4, 2), CellValue("d2"));
    EXPECT_EQ(report(4, 3), CellValue("Total"));
    EXPECT_EQ(report(8, 0), CellValue("Total"));
    // The block lists the marks for s1 to s3 with a row total column, then a Total row of column
    // counts.
    EXPECT_EQ(report_block(report, 5, 1, 4, 3), (row_matrix{{1, 0, 1}, {0, 0, 0}, {0, 1, 1}, {1, 1, 2}}));
    // The largest total is 6 + 4 = 10: s3 to d1 and s1 to d2.
    CellMatrix largest = assignment_solver(labelled_costs({{1, 4}, {3, 3}, {6, 2}}), range_of({{"MAX"}}));
    EXPECT_EQ(largest(2, 1), CellValue(10.0));
}

TEST(Assignment, Failures) {
    // "Min" and "MAX" are accepted, but "MINIMUM" is refused.
    EXPECT_EQ(failure_of([] { assignment_solver(labelled_costs({{1}}), range_of({{"MINIMUM"}})); }),
              "Valid input of minOrMax are MIN or MAX");
    EXPECT_EQ(failure_of([] { assignment_solver(range_of({{E, "d1", "d2"}}), range_of({{E}})); }),
              "Input table must have the first row as column labels and the first column as row labels");
}
