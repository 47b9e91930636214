// Bin tables and merges on small hand-made bin lists; reference p-values and quantiles from
// scipy, run once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "models/woe/ybin_bin_table.h"
#include "models/woe/ycont_bin_table.h"

using namespace velquor;

namespace {

void expect_row_near(const std::vector<double>& actual, const std::vector<double>& expected, double tol = 1e-12) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t j = 0; j < actual.size(); ++j)
        EXPECT_NEAR(actual[j], expected[j], tol * (1 + std::fabs(expected[j]))) << "value " << j;
}

// The merge as first described: rescan every adjacent pair after each join, keep the strictly
// best score, the first pair on ties, the first pair when no score is usable.
template <typename Score, typename Usable, typename Similar, typename Join>
row_matrix rescan_merge(row_matrix bins, double max_bins, Score score, Usable usable, Similar similar, Join join) {
    while (bins.size() > 1) {
        std::size_t best_k = 0;
        bool found = false;
        double best = 0.0;
        for (std::size_t k = 0; k + 1 < bins.size(); ++k) {
            const double s = score(bins[k], bins[k + 1]);
            if (usable(s) && (!found || s < best)) {
                best = s;
                best_k = k;
                found = true;
            }
        }
        if (!(found && similar(best)) && !(static_cast<double>(bins.size()) > max_bins)) break;
        bins[best_k] = join(bins[best_k], bins[best_k + 1]);
        bins.erase(bins.begin() + static_cast<std::ptrdiff_t>(best_k) + 1);
    }
    return bins;
}

}  // namespace

TEST(WoeTableYbin, TwoBinsByHand) {
    // C1 = 30, C0 = 45: p1 = 1/3 and 2/3, p0 = 2/3 and 1/3, so WOE = -ln 2 and ln 2.
    row_matrix table;
    build_woe_table_ybin({{1, 3, 10, 30}, {4, 7, 20, 15}}, table);
    ASSERT_EQ(table.size(), 3u);
    const double ln2 = std::log(2.0), iv = 2.0 / 3.0 * ln2;
    expect_row_near(table[0], {1, 3, 40, 10, 1.0 / 3, 30, 2.0 / 3, 50, 0.25, -ln2, ln2 / 3, 1.0 / 3});
    expect_row_near(table[1], {4, 7, 35, 20, 1, 15, 1, 200, 20.0 / 35, ln2, ln2 / 3, 0});
    expect_row_near(table[2], {1, 7, 75, 30, 1, 45, 1, 100, 0.4, 0, iv, 1.0 / 3});
}

TEST(WoeTableYbin, EmptySingleAndEventFreeBins) {
    row_matrix table;
    build_woe_table_ybin({}, table);
    ASSERT_EQ(table.size(), 1u);
    expect_row_near(table[0], std::vector<double>(12, 0.0));

    build_woe_table_ybin({{2, 5, 3, 4}}, table);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1][0], 2);
    EXPECT_EQ(table[1][1], 5);
    expect_row_near(table[1], {2, 5, 7, 3, 1, 4, 1, 100, 3.0 / 7, 0, table[0][10], table[0][11]});

    // No target 1 at all: p1 = 0, p0 = 1, WOE = ln(1e-30 / (1 + 1e-30)), about -69.08.
    build_woe_table_ybin({{0, 1, 0, 10}, {2, 3, 5, 0}}, table);
    EXPECT_NEAR(table[0][9], std::log(1e-30), 1e-12);
    EXPECT_NEAR(table[0][9], -69.0776, 1e-4);
    EXPECT_TRUE(std::isfinite(table[0][10]));
    EXPECT_TRUE(std::isfinite(table[2][10]));
}

TEST(WoeMergeYbin, StatisticAndCriticalValues) {
    // scipy chi2_contingency([[10, 20], [30, 15]], correction=False).
    EXPECT_NEAR(chi_square_pair_statistic({0, 0, 10, 20}, {0, 0, 30, 15}), 8.035714285714285, 1e-12);
    EXPECT_EQ(chi_square_pair_statistic({0, 0, 5, 5}, {0, 0, 2, 2}), 0.0);
    // scipy chi2.isf(p, 1); the incomplete gamma kernels hold about seven digits.
    EXPECT_NEAR(chi_square_critical(0.05), 3.8414588206941, 3.8414588206941 * 1e-6);
    EXPECT_NEAR(chi_square_critical(0.2), 1.6423744151497892, 1.6423744151497892 * 1e-6);
    EXPECT_EQ(chi_square_critical(1.0), 0.0);
    EXPECT_EQ(chi_square_critical(0.0), 10000.0);
    EXPECT_EQ(chi_square_critical(1e-17), 10000.0);
}

TEST(WoeMergeYbin, NoMergeKeepsTheInputWithItsExtraValues) {
    const row_matrix bins{{0, 1, 3, 4, 99}, {2, 3, 8, 1, 98}};
    row_matrix out;
    merge_bins_chi_square(bins, 1.0, 2147483647.0, out);
    EXPECT_EQ(out, bins);
    merge_bins_chi_square({}, 0.5, 1.0, out);
    EXPECT_TRUE(out.empty());
}

TEST(WoeMergeYbin, TenBinsDownToThreeAndEqualProportionsFirst) {
    row_matrix bins;
    for (int k = 0; k < 10; ++k) bins.push_back({2.0 * k, 2.0 * k + 1, double(k % 4 + 1), double(7 - k % 3), -1});
    row_matrix out;
    merge_bins_chi_square(bins, 1.0, 3.0, out);
    ASSERT_EQ(out.size(), 3u);  // seven joins
    for (const auto& row : out) EXPECT_EQ(row.size(), 4u);
    EXPECT_EQ(out.front()[0], 0.0);
    EXPECT_EQ(out.back()[1], 19.0);

    // The pair (5, 5), (2, 2) has statistic 0 and goes first, though another pair comes earlier.
    merge_bins_chi_square({{0, 0, 1, 9}, {1, 1, 9, 1}, {2, 2, 5, 5}, {3, 3, 2, 2}}, 1.0, 3.0, out);
    const row_matrix expected{{0, 0, 1, 9}, {1, 1, 9, 1}, {2, 3, 7, 7}};
    EXPECT_EQ(out, expected);
}

TEST(WoeMergeYbin, AgreesWithAFullRescanOnRandomListsWithTies) {
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> count(0, 4);
    const auto score = [](const std::vector<double>& a, const std::vector<double>& b) {
        return chi_square_pair_statistic(a, b);
    };
    const auto usable = [](double s) { return s < std::numeric_limits<double>::max(); };
    const auto join = [](const std::vector<double>& a, const std::vector<double>& b) {
        return std::vector<double>{std::min(a[0], b[0]), std::max(a[1], b[1]), b[2] + a[2], b[3] + a[3]};
    };
    for (int trial = 0; trial < 200; ++trial) {
        row_matrix bins;
        const int n = 2 + trial % 25;
        for (int k = 0; k < n; ++k) bins.push_back({double(k), double(k), double(count(gen)), double(count(gen))});
        const double pvalue = trial % 3 == 0 ? 1.0 : 0.1, max_bins = 1 + trial % 6;
        const double critical = chi_square_critical(pvalue);
        row_matrix out;
        merge_bins_chi_square(bins, pvalue, max_bins, out);
        EXPECT_EQ(out, rescan_merge(bins, max_bins, score, usable, [&](double s) { return s < critical; }, join))
            << "trial " << trial;
    }
}

TEST(WoeMergeYbin, NoFiniteStatisticJoinsTheFirstPair) {
    // Weights this large overflow every statistic to infinity or not-a-number.
    const double h = 1e300;
    row_matrix out;
    merge_bins_chi_square({{0, 1, h, h}, {2, 3, h, 0}, {4, 5, 0, h}}, 1.0, 2.0, out);
    const row_matrix expected{{0, 3, 2 * h, h}, {4, 5, 0, h}};
    EXPECT_EQ(out, expected);
}

TEST(WoeMergeYcont, WelchPValues) {
    // scipy ttest_ind([1, 2, 4, 7], [3, 5, 9, 10, 12], equal_var=False); bins hold the
    // standard deviation with divisor n.
    const std::vector<double> a{0, 0, 4, 3.5, 2.29128784747792}, b{0, 0, 5, 7.8, 3.3105890714493698};
    EXPECT_NEAR(welch_pair_pvalue(a, b), 0.08224709984368299, 1e-6);
    // One record against five: df = 4, not Welch's: 2 t.sf(|2 - 7.8| / sqrt(s^2 / 5), 4).
    EXPECT_NEAR(welch_pair_pvalue({0, 0, 1, 2, 0}, b), 0.024808233949156887, 1e-6);
    EXPECT_EQ(welch_pair_pvalue({0, 0, 3, 2, 1}, {0, 0, 9, 2, 5}), 1.0);
    EXPECT_EQ(welch_pair_pvalue({0, 0, 1, 2, 0}, {0, 0, 1, 3, 0}), 0.0);
}

TEST(WoeMergeYcont, MergeRules) {
    row_matrix out;
    // Equal means join first with any pvalue below 1.
    merge_bins_t_test({{0, 1, 5, 1, 1}, {2, 3, 5, 9, 1}, {4, 5, 5, 9, 2}}, 0.5, 2147483647, out);
    ASSERT_EQ(out.size(), 2u);
    expect_row_near(out[1], {2, 5, 10, 9, std::sqrt((4.0 * 5 + 1.0 * 5) / 10)});
    // Single records: every p is 0; above maxNumBins the first pair joins.
    merge_bins_t_test({{0, 0, 1, 1, 0}, {1, 1, 1, 5, 0}, {2, 2, 1, 9, 0}}, 0.5, 2, out);
    const row_matrix expected{{0, 1, 2, 3, 2}, {2, 2, 1, 9, 0}};
    EXPECT_EQ(out, expected);
    // No usable p at all (not-a-number means): still the first pair.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    merge_bins_t_test({{0, 0, 2, nan, 1}, {1, 1, 2, nan, 1}, {2, 2, 2, nan, 1}}, 1.0, 2, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0][1], 1.0);
    // pvalue 1 and maxNumBins 3 on ten bins: exactly three remain, keys in order.
    row_matrix bins;
    for (int k = 0; k < 10; ++k) bins.push_back({double(k), double(k), 2.0 + k % 3, double(k * k % 7), 1.0});
    merge_bins_t_test(bins, 1.0, 3, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0][0], 0.0);
    EXPECT_EQ(out[2][1], 9.0);
    EXPECT_EQ(out[0][2] + out[1][2] + out[2][2], 29.0);
}

TEST(WoeTableYcont, ThreeBinsByHand) {
    // N = 60, M = 140 / 60 = 7/3, Q = 420, S^2 = 7 - 49/9 = 14/9, W = 60, R^2 = 1 - 9/14.
    row_matrix table;
    build_woe_table_ycont({{1, 2, 10, 1, 1}, {3, 4, 20, 2, 1}, {5, 6, 30, 3, 1}}, table);
    ASSERT_EQ(table.size(), 4u);
    const double M = 7.0 / 3, g0 = 1.0 / 6 - 1.0 / 14, g1 = 0.5 - 50.0 / 140;
    expect_row_near(table[0], {1, 2, 10, 1.0 / 6, 1, 1, 1.0 / 14, 100 / M, g0, g0, g0, 0});
    expect_row_near(table[1], {3, 4, 20, 0.5, 2, 1, 50.0 / 140, 200 / M, g1, g0, g1, 0});
    expect_row_near(table[2], {5, 6, 30, 1, 3, 1, 1, 300 / M, 0, 0, g1, 0});
    expect_row_near(table[3], {1, 6, 60, 1, M, std::sqrt(14.0 / 9), 1, 100, 0, 0, g1, 5.0 / 14});

    build_woe_table_ycont({}, table);
    ASSERT_EQ(table.size(), 1u);
    expect_row_near(table[0], std::vector<double>(12, 0.0));
    // An unordered list: the total row still takes the smaller low key and the larger high key.
    build_woe_table_ycont({{5, 6, 1, 1, 0}, {1, 2, 1, 2, 0}}, table);
    EXPECT_EQ(table[2][0], 1.0);
    EXPECT_EQ(table[2][1], 6.0);
}
