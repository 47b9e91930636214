// Piecewise regression: the worked example, equal x never split, a brute force over every
// admissible split, variables without a split, and the report.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "core/error.h"
#include "long_double_least_squares.h"
#include "models/regression/piecewise_reg.h"
#include "models/regression/regression_functions.h"
#include "regression_cells.h"

using namespace velquor;

namespace {

row_matrix column(const std::vector<double>& x) {
    row_matrix X;
    for (double v : x) X.push_back({v});
    return X;
}

// Fits a single x column and returns row 0 of segments. That row is laid out the way brute_force
// builds its row: n1, n2, knot, a1, b1, a2, b2, R-square.
std::vector<double> fit_one(const std::vector<double>& x, const std::vector<double>& y) {
    row_matrix segments;
    fit_piecewise_linear_reg(column(x), y, segments);
    return segments.at(0);
}

// Every split between distinct x values with two records on each side: both lines fitted
// freely, or, when they meet outside the gap, under the condition that they meet at its nearer
// end (a three-parameter least-squares fit in long double).
std::vector<double> brute_force(std::vector<std::pair<double, double>> xy) {
    // Sorting by x, then y, makes each left segment a prefix of length n1.
    std::sort(xy.begin(), xy.end());
    const std::size_t n = xy.size();
    std::vector<double> ones(n, 1.0), ys;
    for (const auto& e : xy) ys.push_back(e.second);
    // best starts at 1e30 so the first admissible split always wins. sst is the total sum of
    // squares about the mean and gives the R-square at the end.
    long double best = 1e30L, sst = 0, mean = 0;
    for (double v : ys) mean += v;
    mean /= n;
    for (double v : ys) sst += (v - mean) * (v - mean);
    std::vector<double> row;
    // n1 stays in [2, n - 2], so each side keeps two records. With n = 4 the only split is n1 = 2.
    for (std::size_t n1 = 2; n1 + 2 <= n; ++n1) {
        // A split between equal x values would put one x value on both sides, so it is skipped.
        if (xy[n1 - 1].first == xy[n1].first) continue;
        row_matrix first, second;
        std::vector<double> y1(ys.begin(), ys.begin() + n1), y2(ys.begin() + n1, ys.end());
        for (std::size_t i = 0; i < n; ++i) (i < n1 ? first : second).push_back({xy[i].first});
        // With columns {0}, coefficients[0] is the slope and coefficients[1] the intercept,
        // because the intercept comes last.
        const auto f1 = fit_long_double(first, y1, std::vector<double>(n1, 1.0), {0});
        const auto f2 = fit_long_double(second, y2, std::vector<double>(n - n1, 1.0), {0});
        long double b1 = f1.coefficients[0], a1 = f1.coefficients[1], b2 = f2.coefficients[0],
                    a2 = f2.coefficients[1];
        // The lines meet where a1 + b1·x = a2 + b2·x. In the worked example, y = x and y = 3x - 8
        // give knot = -(0 + 8) / (1 - 3) = 4.
        long double sse = f1.sse + f2.sse, knot = -(a1 - a2) / (b1 - b2);
        const double u = xy[n1 - 1].first, v = xy[n1].first;
        // If the free knot falls outside the gap [u, v], both lines are refitted to pass through
        // the nearer gap end c.
        if (knot < u || knot > v) {
            const double c = knot < u ? u : v;
            row_matrix hinge;
            for (std::size_t i = 0; i < n; ++i) {
                const double dx = xy[i].first - c;
                // Each record gets dx only in its own segment's column. The shared intercept is
                // then the common value at x = c.
                hinge.push_back(i < n1 ? std::vector<double>{dx, 0.0} : std::vector<double>{0.0, dx});
            }
            const auto f = fit_long_double(hinge, ys, ones, {0, 1});
            b1 = f.coefficients[0];
            b2 = f.coefficients[1];
            // The hinge model is value(c) + b·(x - c), so each segment's intercept is recovered as
            // value(c) - b·c.
            a1 = f.coefficients[2] - b1 * c;
            a2 = f.coefficients[2] - b2 * c;
            knot = c;
            sse = f.sse;
        }
        // The strict < keeps the earliest split when two sse values are equal.
        if (sse < best) {
            best = sse;
            row = {double(n1), double(n - n1), double(knot), double(a1), double(b1), double(a2), double(b2),
                   double(1 - best / sst)};
        }
    }
    // Stays empty when no split is admissible.
    return row;
}

}  // namespace

TEST(PiecewiseReg, WorkedExampleAndEqualX) {
    const std::vector<double> six = fit_one({1, 2, 3, 5, 6, 7}, {1, 2, 3, 7, 10, 13});
    // {1,2,3} lies on y = x and {5,6,7} on y = 3x - 8. The lines meet at 4 and fit exactly, so
    // R-square is 1.
    const std::vector<double> expected{3, 3, 4, 0, 1, -8, 3, 1};
    for (std::size_t c = 0; c < expected.size(); ++c) EXPECT_NEAR(six[c], expected[c], 1e-12) << "column " << c;

    // The splits after the 1s and after the 3s leave a segment of one x value: only 4 and 4 remains.
    const std::vector<double> tied = fit_one({4, 1, 3, 2, 1, 2, 3, 4}, {2, 1, 5, 2, 1.5, 3, 4, 7});
    EXPECT_EQ(tied[piecewise_freq_1], 4);
    EXPECT_EQ(tied[piecewise_freq_2], 4);

    // Four distinct records: the one candidate, two on each side.
    const std::vector<double> four = fit_one({1, 2, 3, 4}, {1, 3, 2, 5});
    EXPECT_EQ(four[piecewise_freq_1], 2);
    EXPECT_EQ(four[piecewise_freq_2], 2);
}

// Each trial draws 50 x values from the 31 thirds in [0, 10], with a true bend at x = 4. It adds a
// tilt of 0.3·trial·x, so the slopes change from trial to trial.
TEST(PiecewiseReg, MatchesBruteForce) {
    std::mt19937 gen(11);
    std::uniform_int_distribution<int> grid(0, 30);
    std::normal_distribution<double> noise;
    for (int trial = 0; trial < 5; ++trial) {
        std::vector<double> x, y;
        std::vector<std::pair<double, double>> xy;
        for (int i = 0; i < 50; ++i) {
            const double xi = grid(gen) / 3.0;  // repeated values on purpose
            const double yi = (xi < 4 ? 1 + 0.5 * xi : 3 - 2 * (xi - 4)) + 0.4 * noise(gen) + trial * 0.3 * xi;
            x.push_back(xi);
            y.push_back(yi);
            xy.emplace_back(xi, yi);
        }
        const std::vector<double> fast = fit_one(x, y), slow = brute_force(xy);
        ASSERT_EQ(slow.size(), fast.size());
        // Knot, coefficients and R-square are compared with a tolerance scaled by 1 + |value|. The
        // counts are checked separately below.
        for (std::size_t c = piecewise_intersect; c < slow.size(); ++c)
            EXPECT_NEAR(fast[c], slow[c], 1e-8 * (1 + std::fabs(slow[c]))) << "trial " << trial << " column " << c;
        // A knot at a data value fits the records at that value equally on either side, so the
        // two splits tie and rounding picks one: the counts may then differ by that group.
        const double knot = slow[piecewise_intersect];
        // below counts the records left of the knot, and at counts those exactly on it.
        std::size_t below = 0, at = 0;
        for (double v : x) {
            if (v < knot) ++below;
            else if (v == knot) ++at;
        }
        if (at == 0) {
            EXPECT_EQ(fast[piecewise_freq_1], slow[piecewise_freq_1]) << "trial " << trial;
        } else {
            EXPECT_GE(fast[piecewise_freq_1], static_cast<double>(below));
            EXPECT_LE(fast[piecewise_freq_1], static_cast<double>(below + at));
        }
        // Whatever the split, the two counts always add up to all 50 records.
        EXPECT_EQ(fast[piecewise_freq_1] + fast[piecewise_freq_2], 50.0);
    }
}

// Neither input has a split with two distinct x values on each side: three records cannot split
// two and two, and the tied set leaves a side holding only 1s or only 3s.
TEST(PiecewiseReg, NoSplitGivesADefinedRow) {
    for (const auto& x : {std::vector<double>{1, 2, 3}, std::vector<double>{1, 1, 2, 2, 3, 3}}) {
        std::vector<double> y(x.size());
        for (std::size_t i = 0; i < y.size(); ++i) y[i] = static_cast<double>(i * i);
        const std::vector<double> row = fit_one(x, y);
        // Without a split the row keeps its eight columns, all of them NaN.
        ASSERT_EQ(row.size(), 8u);
        for (double v : row) EXPECT_TRUE(std::isnan(v));
        EXPECT_FALSE(piecewise_segment_defined(row));
    }
    EXPECT_TRUE(piecewise_segment_defined(fit_one({1, 2, 3, 4}, {1, 3, 2, 5})));
}

TEST(PiecewiseReg, ReportAndWeights) {
    // b is 8 - a, so both variables give an exact two-line fit.
    const CellMatrix x = named_table({"a", "b"}, {{1, 7}, {2, 6}, {3, 5}, {5, 3}, {6, 2}, {7, 1}});
    const CellMatrix y = named_column("y", {1, 2, 3, 7, 10, 13});
    const CellMatrix plain = linear_reg_piecewise(x, y, left_out);
    const CellMatrix weighted = linear_reg_piecewise(x, y, named_column("w", {1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(plain.RowsInStructure(), 9u);
    // Ten columns: two label columns, then the eight fitted values from column 2 on, so the knot
    // of variable a is at row 5, column 4.
    ASSERT_EQ(plain.ColumnsInStructure(), 10u);
    EXPECT_EQ(text(plain, 0, 0).rfind("piecewiseLinearRegModel-", 0), 0u);
    EXPECT_EQ(text(plain, 2, 0), "Summary of Importance of Variables");
    EXPECT_EQ(text(plain, 4, 9), "R-Square");
    EXPECT_EQ(text(plain, 6, 1), "b");
    EXPECT_NEAR(number(plain, 5, 4), 4.0, 1e-12);
    EXPECT_EQ(text(plain, 8, 0), "End of output: Piecewise Linear Reg");
    // Both fits have zero residuals, so weights 1 to 6 cannot move the best split. The rows must
    // match exactly.
    for (std::size_t r = 5; r <= 6; ++r)
        for (std::size_t c = 2; c < 10; ++c) EXPECT_EQ(number(plain, r, c), number(weighted, r, c));
    try {
        // The third weight is negative, so this call must throw. Reaching ADD_FAILURE means it did
        // not.
        linear_reg_piecewise(x, y, named_column("w", {1, 2, -3, 4, 5, 6}));
        ADD_FAILURE();
    } catch (const velquor::error& e) {
        EXPECT_EQ(e.message(), "The input weight must be non-negative");
    }
}
