// Mann-Kendall trend test: worked values, a reference package, the merge count of S against
// the pairwise definition, degenerate series and messages.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "series_fixtures.h"
#include "tests/addin/range_builder.h"
#include "timeseries/diagnostics/diagnostics_functions.h"
#include "timeseries/diagnostics/mann_kendall.h"

using namespace velquor;

namespace {

// Applies the definition of S directly: each pair i < j adds the sign of x[j] - x[i]. Both
// comparisons are false when either value is NaN, so such a pair adds 0. Infinities compare like
// any other number.
double pairwise_s(const std::vector<double>& x) {
    double s = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
        for (std::size_t j = i + 1; j < x.size(); ++j) s += (x[j] > x[i]) - (x[j] < x[i]);
    return s;
}

// With no ties the variance of S is n(n-1)(2n+5)/18, which is 300/18 for n = 5. Z takes one off
// |S|, so S = 10 gives 9 / sqrt(300/18). In 1, 2, 2, 3 five pairs rise and the tied pair adds 0,
// giving S = 5. The tie group of two removes 2*1*9 from 156, leaving 138/18. D shrinks from 6
// pairs to sqrt(6 * 5) = sqrt(30).
TEST(MannKendall, WorkedSeries) {
    const double up_z = 9 / std::sqrt(300.0 / 18);
    // erfc(z / sqrt 2) is the two-sided normal tail 2(1 - Phi(z)).
    const double up_p = std::erfc(up_z / std::sqrt(2.0));
    const double tie_z = 4 / std::sqrt(138.0 / 18);
    struct {
        CellMatrix x;
        double s, var, d, tau, z, p;
    } cases[] = {
        {series({1, 2, 3, 4, 5}), 10, 300.0 / 18, 10, 1, up_z, up_p},
        {series({5, 4, 3, 2, 1}), -10, 300.0 / 18, 10, -1, -up_z, up_p},
        {series({1, 2, 2, 3}), 5, 138.0 / 18, std::sqrt(30.0), 5 / std::sqrt(30.0), tie_z,
         std::erfc(tie_z / std::sqrt(2.0))},
    };
    const char* const labels[] = {"S", "Variance of S", "D", "tau", "Z", "p-value"};
    for (const auto& c : cases) {
        // The second argument is the frequency, left out here.
        const CellMatrix t = Mann_Kendall_trend_test(c.x, left_out);
        ASSERT_EQ(t.RowsInStructure(), 7u);
        ASSERT_EQ(t.ColumnsInStructure(), 2u);
        EXPECT_EQ(t(0, 0).StringValue(), "Mann-Kendall trend test");
        for (std::size_t r = 0; r < 6; ++r) EXPECT_EQ(t(r + 1, 0).StringValue(), labels[r]);
        EXPECT_EQ(t(1, 1).NumericValue(), c.s);
        EXPECT_NEAR(t(2, 1).NumericValue(), c.var, 1e-13);
        EXPECT_NEAR(t(3, 1).NumericValue(), c.d, 1e-13);
        EXPECT_NEAR(t(4, 1).NumericValue(), c.tau, 1e-13);
        EXPECT_NEAR(t(5, 1).NumericValue(), c.z, 1e-13);
        // The table's p-value is matched to std::erfc only within 1e-7, far looser than the other
        // rows.
        EXPECT_NEAR(t(6, 1).NumericValue(), c.p, 1e-7);
    }
}

// For a constant series and for a single value, S, its variance and D are all 0. Tau is then 0 / 0
// = NaN, while Z is reported as 0. The frequency "anything" raises no message.
TEST(MannKendall, ConstantAndSingleValues) {
    for (const CellMatrix& x : {series({3, 3, 3}), series({8})}) {
        const CellMatrix t = Mann_Kendall_trend_test(x, one("anything"));
        EXPECT_EQ(t(1, 1).NumericValue(), 0.0);
        EXPECT_EQ(t(2, 1).NumericValue(), 0.0);
        EXPECT_EQ(t(3, 1).NumericValue(), 0.0);
        EXPECT_TRUE(std::isnan(t(4, 1).NumericValue()));
        EXPECT_EQ(t(5, 1).NumericValue(), 0.0);
        // 2 (1 - Phi(0)) by the Chebyshev erfc: a little above 1, as it comes out.
        EXPECT_GT(t(6, 1).NumericValue(), 1.0);
        EXPECT_LT(t(6, 1).NumericValue(), 1.0 + 1e-6);
    }
}

// scipy's kendalltau (tau-b against time is S / D) and the normal tail; S counted pairwise.
TEST(MannKendall, FiftyValuesWithTiesAgreeWithReference) {
    // Fifty small integers with many repeats, so the tie correction of the variance is exercised.
    const std::vector<double> v = {5, 5,  0, 2, 3, 3, 7, 1, 1, 7,  4, 2, 4, 8,  6,  2, 6, 5, 7, 6,
                                   8, 4,  7, 8, 2, 2, 5, 4, 9, 6,  5, 8, 5, 4,  9,  7, 5, 10, 3, 8,
                                   11, 7, 8, 5, 11, 11, 5, 8, 9, 8};
    // Calls the kernel on the plain vector, with no header or table around it.
    const mann_kendall_result r = mann_kendall_test(v);
    // S and the variance are whole numbers here, so they are compared exactly.
    EXPECT_EQ(r.s, 488.0);
    EXPECT_EQ(r.variance, 14052.0);
    EXPECT_NEAR(r.tau, 0.41849501413082874, 1e-14);
    EXPECT_NEAR(r.z, 4.108278631769505, 1e-13);
    // The p-value is held to a relative tolerance of one part in a million.
    EXPECT_NEAR(r.p_value, 3.9861902327045686e-05, 1e-6 * 3.99e-5);
    // Frequency is never read.
    const CellMatrix a = Mann_Kendall_trend_test(column_of(v), left_out);
    // A 2x2 range of mixed cells as frequency gives the same six values as leaving it out.
    const CellMatrix b = Mann_Kendall_trend_test(column_of(v), range_of({{1.0, 2.0}, {"x", true}}));
    for (std::size_t row = 1; row < 7; ++row) EXPECT_EQ(a(row, 1).NumericValue(), b(row, 1).NumericValue());
}

// The merge count against the definition, on series with many ties, runs of equal values,
// infinities and lengths around powers of two; NaN takes part in no pair.
TEST(MannKendall, MergeCountEqualsPairwiseSum) {
    lcg_uniforms u(42);
    // The lengths include 0 and 1 and sit on either side of 8 and 64. 300 gives a longer merge.
    for (std::size_t n : {0, 1, 2, 3, 7, 8, 9, 63, 64, 65, 300}) {
        // Two levels give heavy ties, and 1e9 levels give almost none.
        for (double levels : {2.0, 10.0, 1e9}) {
            std::vector<double> x(n);
            for (double& v : x) v = std::floor(u.next() * levels);
            // The n > 5 guard keeps indices 1, n - 2 and n / 2 + 2 inside the series.
            if (n > 5) {
                x[1] = std::numeric_limits<double>::infinity();
                x[n - 2] = -std::numeric_limits<double>::infinity();
                // Copies one value into the two cells before it, making a run of three equal
                // values mid-series.
                x[n / 2] = x[n / 2 + 1] = x[n / 2 + 2];
            }
            EXPECT_EQ(mann_kendall_s(x), pairwise_s(x)) << n << " " << levels;
            if (n > 5) {
                // A NaN is placed after the first comparison, so the same series is checked with
                // and without it.
                x[3] = std::numeric_limits<double>::quiet_NaN();
                EXPECT_EQ(mann_kendall_s(x), pairwise_s(x)) << n << " " << levels << " with NaN";
            }
        }
    }
}

// The input checks run in this order: no data, more than one column, a non-string header, then a
// non-number cell.
TEST(MannKendall, Messages) {
    struct {
        CellMatrix x;
        std::string message;
    } cases[] = {
        {range_of({{"x"}}), "there is no input data for x"},
        {range_of({{"x", "y"}, {1.0, 2.0}}), "Input data for x must be in one column"},
        {range_of({{4.0}, {1.0}}), "Header for variable name x must be a string"},
        {range_of({{"x"}, {1.0}, {E}}), "non number cell asked to be a number"},
    };
    for (const auto& c : cases) EXPECT_EQ(failure_of([&] { Mann_Kendall_trend_test(c.x, left_out); }), c.message);
}

}  // namespace
