// The probability worksheet functions: one value per call, the nc argument and the order of
// failures, the table layouts and the Cornish-Fisher percentile.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numeric/distributions.h"
#include "numeric/probability_functions.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {
// These are shared expectations. root2_26 is the finite value prob_normal_inv returns at 0 and 1,
// and nc_text is the single message for every bad nc.
const double inf = std::numeric_limits<double>::infinity();
const double root2_26 = 36.76955262170048;
const char* const nc_text = "Input nc must be a non-negative number";

// Each scalar function returns a 1 by 1 table, so this checks that shape and returns the number.
double only(const CellMatrix& m) {
    EXPECT_EQ(m.RowsInStructure(), 1u);
    EXPECT_EQ(m.ColumnsInStructure(), 1u);
    return m(0, 0).NumericValue();
}
double number_at(const CellMatrix& m, std::size_t i, std::size_t j) { return m(i, j).NumericValue(); }
// Six decimals, as the tables' titles print their examples.
double six_decimals(double x) { return std::round(x * 1e6) / 1e6; }
}  // namespace

TEST(ProbabilityFunctions, OneValueEach) {
    EXPECT_EQ(only(prob_normal(0)), 0.5);
    // The inverse normal gives finite values at 0 and 1, not infinities, whereas prob_f_inv(1,
    // ...) below gives infinity and prob_t_inv(1, 3) fails.
    EXPECT_EQ(only(prob_normal_inv(0)), -root2_26);
    EXPECT_EQ(only(prob_normal_inv(1)), root2_26);
    EXPECT_EQ(only(prob_normal_inv(0.5)), 0.0);
    // Each wrapper must agree exactly with the distribution function it is compared to.
    EXPECT_EQ(only(prob_t_inv(0.9, 10)), t_quantile(0.9, 10));
    EXPECT_EQ(only(prob_t_inv(0.5, 4)), 0.0);
    EXPECT_EQ(only(prob_t(1.5, 3)), t_cdf(1.5, 3));
    EXPECT_EQ(only(prob_f(2, 3, 4)), f_cdf(2, 3, 4));
    EXPECT_EQ(only(prob_f_inv(0, 3, 4)), 0.0);
    EXPECT_EQ(only(prob_f_inv(1, 3, 4)), inf);
    // The inverse also accepts an empty nc, and p = 0 gives 0.
    EXPECT_EQ(only(prob_chi_inv(0, 3, range_of({{E}}))), 0.0);
    EXPECT_EQ(only(prob_chi_inv(0.9, 4, range_of({{2.0}}))), chi2_nc_quantile(0.9, 4, 2));
    // nc omitted (an empty cell) or 0: the central probability.
    for (const CellMatrix& nc : {range_of({{E}}), range_of({{0.0}})})
        EXPECT_DOUBLE_EQ(only(prob_chi(3, 4, nc)), chi2_cdf(3, 4));
}

TEST(ProbabilityFunctions, Failures) {
    struct test_case {
        std::string text;
        std::string expected;
    };
    // Each call runs through failure_of as the array is built, and the texts are compared
    // afterwards.
    const test_case cases[] = {
        {failure_of([] { prob_chi(1, 2, range_of({{-1.0}})); }), nc_text},
        {failure_of([] { prob_chi(1, 2, range_of({{"a"}})); }), nc_text},
        {failure_of([] { prob_chi(1, 2, range_of({{1.0, 2.0}})); }), nc_text},
        {failure_of([] { prob_chi_inv(0.5, 2, range_of({{-1.0}})); }), nc_text},
        // The nc argument is judged before c and df.
        {failure_of([] { prob_chi(-1, 0, range_of({{-1.0}})); }), nc_text},
        {failure_of([] { prob_chi(1, 0, range_of({{E}})); }), "df must be positive in non-central chi-squared distribution"},
        {failure_of([] { prob_chi_inv(-0.1, 2, range_of({{E}})); }),
         "p must be larger than or equal to 0 in non-central chi-squared distribution"},
        // The non-central quantile overflows at p = 1 even with nc = 0.
        {failure_of([] { prob_chi_inv(1, 2, range_of({{E}})); }),
         "Error in function quantile(non_central_chi_squared_distribution<double>, double): Overflow Error"},
        {failure_of([] { prob_t_inv(1, 3); }),
         "Error in function boost::math::quantile(const students_t_distribution<double>&, double): Overflow Error"},
    };
    for (const test_case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(ProbabilityTables, NormalTable) {
    CellMatrix t = prob_normal_table();
    // The table has a title, column headings, then z from 0 to 3.5 in steps of 0.01: 351 values in
    // 353 rows, with row i holding z = (i - 2) * 0.01.
    ASSERT_EQ(t.RowsInStructure(), 353u);
    ASSERT_EQ(t.ColumnsInStructure(), 2u);
    EXPECT_EQ(t(0, 0), CellValue("Cumulative Normal Distribution. Table Entry Is N(z) = Prob(Z < z). Example: Prob(Z < 2.18) = 0.985371."));
    EXPECT_TRUE(t(0, 1).IsEmpty());
    EXPECT_EQ(t(1, 0), CellValue("z"));
    EXPECT_EQ(t(1, 1), CellValue("N(z)"));
    EXPECT_EQ(number_at(t, 2, 0), 0.0);
    EXPECT_EQ(number_at(t, 2, 1), 0.5);
    // Row 220 is z = 2.18, the title's example, and the exact comparison requires z to equal 218 *
    // 0.01 bit for bit.
    EXPECT_EQ(number_at(t, 220, 0), 218 * 0.01);
    EXPECT_EQ(six_decimals(number_at(t, 220, 1)), 0.985371);
    EXPECT_EQ(number_at(t, 352, 0), 3.5);
}

TEST(ProbabilityTables, TTable) {
    CellMatrix t = prob_t_table();
    // Rows are the title, the headings, degrees of freedom 1 to 100 in rows 2 to 101, and an
    // Infinity row. Columns are d.f. plus six probabilities.
    ASSERT_EQ(t.RowsInStructure(), 103u);
    ASSERT_EQ(t.ColumnsInStructure(), 7u);
    EXPECT_EQ(t(0, 0), CellValue("Percentiles of the Student's t Distribution. Table Entry Is t Such That Prob(t_n < t) = P. Example: Prob(t_10 < 1.372184) = 0.9."));
    EXPECT_EQ(t(1, 0), CellValue("d.f."));
    const double p[] = {0.75, 0.9, 0.95, 0.975, 0.99, 0.995};
    for (int j = 0; j < 6; ++j) EXPECT_EQ(number_at(t, 1, j + 1), p[j]);
    EXPECT_EQ(number_at(t, 2, 0), 1.0);
    EXPECT_EQ(number_at(t, 101, 0), 100.0);
    // Row 11, column 2 is 10 degrees of freedom at 0.9, the title's example.
    EXPECT_EQ(six_decimals(number_at(t, 11, 2)), 1.372184);
    EXPECT_EQ(t(102, 0), CellValue("Infinity"));
    // The Infinity row holds exactly the normal quantiles.
    for (int j = 0; j < 6; ++j) EXPECT_EQ(number_at(t, 102, j + 1), normal_quantile(p[j]));
}

TEST(ProbabilityTables, ChiSquareTable) {
    for (const CellMatrix& nc : {range_of({{E}}), range_of({{0.0}})}) {
        CellMatrix t = prob_chi_table(nc);
        // Rows are the title, the headings and degrees of freedom 1 to 50. Columns are d.f. plus
        // 13 probabilities from 0.005 to 0.995, and an empty nc or 0 gives the same table.
        ASSERT_EQ(t.RowsInStructure(), 52u);
        ASSERT_EQ(t.ColumnsInStructure(), 14u);
        EXPECT_EQ(t(0, 0), CellValue("Percentiles of the Chi-Squared Distribution. Table Entry Is c Such That Prob(X^2 < c) = P. Example: Prob(X^2(10) < 9.341818) = 0.5."));
        EXPECT_EQ(t(1, 0), CellValue("d.f."));
        EXPECT_EQ(number_at(t, 1, 1), 0.005);
        EXPECT_EQ(number_at(t, 1, 13), 0.995);
        EXPECT_EQ(number_at(t, 51, 0), 50.0);
        // Row 11, column 7 is 10 degrees of freedom at 0.5, the title's example.
        EXPECT_EQ(six_decimals(number_at(t, 11, 7)), 9.341818);
    }
    // A non-centrality shifts every cell: scipy's ncx2.ppf(0.05, 3, 2).
    CellMatrix shifted = prob_chi_table(range_of({{2.0}}));
    // Row 4 is 3 degrees of freedom, and column 4 is the probability 0.05.
    EXPECT_NEAR(number_at(shifted, 4, 4), 0.6699483286676678, 1e-11);
    // A huge non-centrality (once a search of seconds): exact values by mpmath, as in the
    // distribution's own test.
    CellMatrix huge = prob_chi_table(range_of({{2147483648.0}}));
    // The tolerance is an absolute 3e-6 on values near 2.1e9.
    EXPECT_NEAR(number_at(huge, 2, 1), 2147244921.8809070084, 3e-6);
    EXPECT_NEAR(number_at(huge, 11, 7), 2147483657.0000000007, 3e-6);
    EXPECT_NEAR(number_at(huge, 51, 13), 2147722436.3902479876, 3e-6);
    for (const CellMatrix& nc : {range_of({{-1.0}}), range_of({{1.0, 2.0}}), range_of({{"x"}})})
        EXPECT_EQ(failure_of([&] { prob_chi_table(nc); }), nc_text);
}

TEST(ProbabilityTables, FTable) {
    CellMatrix t = prob_f_table(range_of({{E}}));
    ASSERT_EQ(t.RowsInStructure(), 103u);
    // Rows are the title, the headings, n2 from 1 to 100 and Infinity. Columns are the n2 labels,
    // n1 from 1 to 100 and Infinity. An empty p gives the 0.95 of the title's example.
    ASSERT_EQ(t.ColumnsInStructure(), 102u);
    EXPECT_EQ(t(0, 0), CellValue("Percentiles of the F-Distribution. Table Entry Is f Such That Prob(F(df1, df2) < f) = P. Example: Prob(F(5, 6) < 4.387374) = 0.95."));
    // The corner label holds a backslash followed by n, five characters in all, not a line break.
    EXPECT_EQ(t(1, 0), CellValue(std::string("n2\\n1")));
    EXPECT_EQ(t(1, 0).StringValue().size(), 5u);
    EXPECT_EQ(number_at(t, 1, 1), 1.0);
    EXPECT_EQ(number_at(t, 1, 100), 100.0);
    EXPECT_EQ(t(1, 101), CellValue("Infinity"));
    EXPECT_EQ(number_at(t, 2, 0), 1.0);
    EXPECT_EQ(t(102, 0), CellValue("Infinity"));
    // Row 7, column 5 is n2 = 6 and n1 = 5.
    EXPECT_EQ(six_decimals(number_at(t, 7, 5)), 4.387374);
    // Infinite degrees of freedom stand as 1e9: the limits 10 / chi2(0.05; 10) and chi2(0.95; 5) / 5
    // from scipy, to the digits that survive 1e9 degrees of freedom.
    EXPECT_NEAR(number_at(t, 11, 101), 2.5378783829720484, 1e-7);
    EXPECT_NEAR(number_at(t, 102, 5), 2.2140995387032705, 1e-7);
    // The Infinity corner uses 1e9 for both degrees of freedom.
    EXPECT_EQ(number_at(t, 102, 101), f_quantile(0.95, 1e9, 1e9));

    CellMatrix zero = prob_f_table(range_of({{0.0}}));
    CellMatrix one = prob_f_table(range_of({{1.0}}));
    // p = 0 fills every cell with 0 and p = 1 fills every cell with infinity, with no overflow
    // failure.
    for (std::size_t i = 2; i < 103; ++i)
        for (std::size_t j = 1; j < 102; ++j) {
            ASSERT_EQ(number_at(zero, i, j), 0.0);
            ASSERT_EQ(number_at(one, i, j), inf);
        }
    EXPECT_EQ(failure_of([] { prob_f_table(range_of({{"x"}})); }), "Input p must be a number between 0 and 1");
    // A number outside 0 to 1 passes this function's own check and reaches the quantile, whose
    // message is passed on.
    EXPECT_EQ(failure_of([] { prob_f_table(range_of({{1.5}})); }),
              "Error in function boost::math::quantile(fisher_f_distribution<double> const&, double): "
              "Probability argument is 1.5, but must be >= 0 and <= 1 !");
}

TEST(CornishFisher, ExpansionAroundTheNormalPercentile) {
    // The arguments are the confidence level, the skew S = 0.5 and the kurtosis K = 1.2. The
    // expansion's value sits in the title row, the normal percentile z in row 1 and the confidence
    // level in row 2.
    CellMatrix r = Cornish_Fisher_expansion(0.95, 0.5, 1.2);
    ASSERT_EQ(r.RowsInStructure(), 3u);
    ASSERT_EQ(r.ColumnsInStructure(), 2u);
    EXPECT_EQ(r(0, 0), CellValue("Cornish-Fisher expansion"));
    EXPECT_EQ(r(1, 0), CellValue("Gaussian variate"));
    EXPECT_EQ(r(2, 0), CellValue("Confidence level"));
    // By hand from z = 1.6448536269514722: w = z + (z^2-1)S/6 + (z^3-3z)K/24 - (2z^3-5z)S^2/36.
    EXPECT_NEAR(number_at(r, 0, 1), 1.7580696731399272, 1e-13);
    EXPECT_NEAR(number_at(r, 1, 1), 1.6448536269514722, 1e-13);
    EXPECT_EQ(number_at(r, 2, 1), 0.95);

    CellMatrix plain = Cornish_Fisher_expansion(0.3, 0, 0);
    // With no skew and no kurtosis, the expansion equals z itself.
    EXPECT_EQ(number_at(plain, 0, 1), number_at(plain, 1, 1));
    // At cl = 1 the percentile is the finite root2_26, as with prob_normal_inv(1), and 1 lies
    // inside the accepted range.
    EXPECT_EQ(number_at(Cornish_Fisher_expansion(1, 0, 0), 1, 1), root2_26);
    for (double cl : {1.5, -0.1})
        EXPECT_EQ(failure_of([&] { Cornish_Fisher_expansion(cl, 0, 0); }),
                  "Input confidence level cl must be between 0 and 1");
}
