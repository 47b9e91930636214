#include "models/eval/bin_performance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "models/eval/performance_reports.h"
#include "tests/addin/range_builder.h"
#include "tests/stats/cell_tables.h"

using namespace velquor;

namespace {

// Ten records (actual, score, weight) with ties at 0.8 and 0.3. With 3 bins the descending
// mean ranks 1, 2.5, 2.5, 4 .. 7, 8.5, 8.5, 10 fall into groups {0.9, 0.8, 0.8},
// {0.7 .. 0.4}, {0.3, 0.3, 0.1}; with 4 bins into {0.9, 0.8, 0.8}, {0.7, 0.6}, {0.5, 0.4},
// {0.3, 0.3, 0.1}.
const row_matrix ten_records = {{1, 0.9, 1}, {1, 0.8, 2}, {0, 0.8, 1}, {1, 0.7, 1}, {0, 0.6, 2},
                                {0, 0.5, 1}, {1, 0.4, 1}, {0, 0.3, 1}, {0, 0.3, 2}, {0, 0.1, 1}};

binPerformanceStats computed(const row_matrix& rows, int bins) {
    binPerformanceStats stats;
    compute_bin_performance(rows, bins, stats);
    return stats;
}

// Upper tail of the chi-square distribution with 1 and with 2 degrees of freedom.
double tail_1(double x) { return std::erfc(std::sqrt(x / 2.0)); }
double tail_2(double x) { return std::exp(-x / 2.0); }

// One bin's Hosmer-Lemeshow term from its weight sum, bad sum and mean score.
double hl_term(double freq, double bad, double mean) {
    return (bad - mean * freq) * (bad - mean * freq) / ((1.0 - mean) * mean * freq + 1e-20);
}

}  // namespace

// Bads (.9, .8, .7, .4) against goods (.8, .6, .5, .3, .3, .1), counted by hand: 19
// concordant, 4 discordant, 1 tied of 24 pairs.
TEST(BinPerformance, TenRecordReportWorkedByHand) {
    CellMatrix report;
    write_bin_performance_report(ten_records, 3, "Binary Target Model", "model_bin_eval", report);
    const double m1 = 3.3 / 4, m2 = 2.8 / 5, m3 = 1.0 / 4;
    const cell_rows expected = padded(
        {{"Binary Target Model Performance"},
         {},
         {"%Concordant", 19.0 / 24, "Somers' D", 15.0 / 24},
         {"%Discordant", 4.0 / 24, "Gamma", 15.0 / 23},
         {"%Tied", 1.0 / 24, "Tau-a", 30.0 / 90},
         {"#Pairs", 24.0, "c", 19.5 / 24},
         {},
         {"Decile", "Freq", "Bad", "Min_Score", "Max_Score", "Mean_Score", "Mean_Bad", "Cum_Freq", "Cum_Bad",
          "Cum_Bad_Rate", "Cum_Rate", "KS", "Cum_Lift"},
         {1.0, 4.0, 3.0, 0.8, 0.9, m1, 0.75, 4.0, 3.0, 0.75, 0.6, 0.475, 0.75 / (5.0 / 13)},
         {2.0, 5.0, 2.0, 0.4, 0.7, m2, 0.4, 9.0, 5.0, 5.0 / 9, 1.0, 0.5, 13.0 / 9},
         {3.0, 4.0, 0.0, 0.1, 0.3, m3, 0.0, 13.0, 5.0, 5.0 / 13, 1.0, 0.0, 1.0},
         {"Total", 13.0, 5.0, 0.1, 0.9, 7.1 / 13, 5.0 / 13, 13.0, 5.0, 5.0 / 13, 1.0, 0.5, 1.0},
         {},
         {"End of output: model_bin_eval"}},
        13);
    expect_cells_near(cells(report), expected);

    const binPerformanceStats stats = computed(ten_records, 3);
    EXPECT_EQ(stats.numOnes, 4.0);
    EXPECT_EQ(stats.numZeros, 6.0);
    EXPECT_DOUBLE_EQ(stats.maxKS, 0.5);
    // G = 3: one degree of freedom.
    const double chi_square = hl_term(4, 3, m1) + hl_term(5, 2, m2) + hl_term(4, 0, m3);
    EXPECT_NEAR(stats.hlChiSquare, chi_square, 1e-13);
    EXPECT_NEAR(stats.hlPValue, tail_1(chi_square), 1e-6);
}

TEST(BinPerformance, HosmerLemeshowDegreesOfFreedom) {
    // G = 4: two degrees of freedom, so the p value is exp(-chi-square / 2).
    const binPerformanceStats four = computed(ten_records, 4);
    ASSERT_EQ(four.binTable.size(), 5u);
    const double chi_square =
        hl_term(4, 3, 3.3 / 4) + hl_term(3, 1, 1.9 / 3) + hl_term(2, 1, 0.45) + hl_term(4, 0, 0.25);
    EXPECT_NEAR(four.hlChiSquare, chi_square, 1e-13);
    EXPECT_NEAR(four.hlPValue, tail_2(chi_square), 1e-6);

    // G = 2 and G = 1 keep one degree of freedom.
    for (int bins : {1, 2}) {
        const binPerformanceStats few = computed(ten_records, bins);
        EXPECT_EQ(few.binTable.size(), static_cast<std::size_t>(bins) + 1);
        EXPECT_NEAR(few.hlPValue, tail_1(few.hlChiSquare), 1e-6) << bins;
    }
}

// The pair statistics against every (bad, good) pair compared one by one, on heavy ties; the
// weights must change none of them.
TEST(BinPerformance, PairStatisticsMatchABruteForceCount) {
    std::mt19937 engine(20261214);
    std::uniform_int_distribution<int> tenth(0, 10), coin(0, 2);
    std::uniform_real_distribution<double> spread(0.05, 7.0);
    row_matrix unweighted, weighted;
    for (int i = 0; i < 200; ++i) {
        const double score = tenth(engine) / 10.0, actual = coin(engine) == 0 ? 1.0 : 0.0;
        unweighted.push_back({actual, score, 1.0});
        weighted.push_back({actual, score, spread(engine)});
    }
    std::int64_t nc = 0, nd = 0, nt = 0, n1 = 0;
    for (const auto& bad : unweighted) {
        if (bad[0] != 1.0) continue;
        ++n1;
        for (const auto& good : unweighted) {
            if (good[0] != 0.0) continue;
            if (bad[1] > good[1]) ++nc;
            else if (bad[1] < good[1]) ++nd;
            else ++nt;
        }
    }
    const double n = 200, ones = static_cast<double>(n1), zeros = n - ones, pairs = ones * zeros;
    ASSERT_EQ(static_cast<double>(nc + nd + nt), pairs);

    for (const row_matrix* rows : {&unweighted, &weighted}) {
        const binPerformanceStats s = computed(*rows, 0);
        EXPECT_EQ(s.numRecords, n);
        EXPECT_EQ(s.numOnes, ones);
        EXPECT_EQ(s.numZeros, zeros);
        EXPECT_EQ(s.numPairs, pairs);
        EXPECT_DOUBLE_EQ(s.pctConcordant, nc / pairs);
        EXPECT_DOUBLE_EQ(s.pctDiscordant, nd / pairs);
        EXPECT_DOUBLE_EQ(s.pctTied, nt / pairs);
        EXPECT_DOUBLE_EQ(s.somersD, static_cast<double>(nc - nd) / pairs);
        EXPECT_DOUBLE_EQ(s.gamma, static_cast<double>(nc - nd) / static_cast<double>(nc + nd));
        EXPECT_DOUBLE_EQ(s.tauA, 2.0 * static_cast<double>(nc - nd) / (n * (n - 1)));
        EXPECT_DOUBLE_EQ(s.cStatistic, (nc + nt / 2.0) / pairs);
    }
}

TEST(BinPerformance, ExtremeRankings) {
    struct test_case {
        const char* name;
        row_matrix rows;
        double concordant, tied, somers_d, gamma, c;
    };
    const std::vector<test_case> cases = {
        {"all scores equal", {{1, 0.4, 1}, {0, 0.4, 2}, {1, 0.4, 1}, {0, 0.4, 1}}, 0.0, 1.0, 0.0, NAN, 0.5},
        {"bads above goods", {{1, 0.9, 1}, {0, 0.2, 2}, {1, 0.7, 1}, {0, 0.1, 1}}, 1.0, 0.0, 1.0, 1.0, 1.0},
        {"goods above bads", {{1, 0.1, 1}, {0, 0.8, 2}, {1, 0.2, 1}, {0, 0.9, 1}}, 0.0, 0.0, -1.0, -1.0, 0.0},
    };
    for (const test_case& c : cases) {
        const binPerformanceStats s = computed(c.rows, 10);
        EXPECT_EQ(s.pctConcordant, c.concordant) << c.name;
        EXPECT_EQ(s.pctTied, c.tied) << c.name;
        EXPECT_EQ(s.somersD, c.somers_d) << c.name;
        if (std::isnan(c.gamma)) EXPECT_FALSE(std::isfinite(s.gamma)) << c.name;
        else EXPECT_EQ(s.gamma, c.gamma) << c.name;
        EXPECT_EQ(s.cStatistic, c.c) << c.name;
    }
    // Equal scores make one bin whose KS is 0, tested with one degree of freedom.
    const binPerformanceStats equal = computed(cases[0].rows, 10);
    ASSERT_EQ(equal.binTable.size(), 2u);
    EXPECT_EQ(equal.binTable[0][bin_table::ks], 0.0);
    EXPECT_EQ(equal.maxKS, 0.0);
    EXPECT_NEAR(equal.hlPValue, tail_1(equal.hlChiSquare), 1e-6);
}

TEST(BinPerformance, BinsFollowRankGroupsAndNeverSplitTies) {
    // Five distinct scores, 10 bins: groups 1, 3, 5, 6, 8 become deciles 1 to 5.
    const binPerformanceStats five =
        computed({{1, 0.5, 1}, {0, 0.4, 1}, {1, 0.3, 1}, {0, 0.2, 1}, {0, 0.1, 1}}, 10);
    ASSERT_EQ(five.binTable.size(), 6u);
    const double highest_first[] = {0.5, 0.4, 0.3, 0.2, 0.1};
    for (std::size_t b = 0; b < 5; ++b) {
        EXPECT_EQ(five.binTable[b][bin_table::decile], b + 1.0);
        EXPECT_EQ(five.binTable[b][bin_table::max_score], highest_first[b]);
    }
    EXPECT_EQ(five.binTable[5][bin_table::decile], 0.0);

    // Eight records tied at 0.7 straddle every boundary of 4 equal groups: one bin of 8, then 2.
    row_matrix tied(8, {0, 0.7, 1});
    tied.push_back({1, 0.2, 1});
    tied.push_back({0, 0.1, 1});
    const binPerformanceStats t = computed(tied, 4);
    ASSERT_EQ(t.binTable.size(), 3u);
    EXPECT_EQ(t.binTable[0][bin_table::freq], 8.0);
    EXPECT_EQ(t.binTable[0][bin_table::min_score], 0.7);
    EXPECT_EQ(t.binTable[1][bin_table::freq], 2.0);
}

TEST(BinPerformance, LogLikelihoodGuardsCertainScores) {
    const double ln_epsilon = std::log(2.220446049250313e-16);
    // Right certain scores add nothing, wrong ones add w ln(epsilon), never minus infinity.
    const row_matrix rows = {{1, 1.0, 2}, {0, 0.0, 3}, {1, 0.0, 1.5}, {0, 1.0, 0.5}, {1, 0.25, 2}, {0, 0.25, 4}};
    const binPerformanceStats s = computed(rows, 0);
    EXPECT_NEAR(s.logLikelihood, 2.0 * ln_epsilon + 2.0 * std::log(0.25) + 4.0 * std::log(0.75), 1e-12);
}

TEST(BinPerformance, NoBinsKeepTheCallersBinFields) {
    binPerformanceStats s;
    s.hlChiSquare = 7.0;
    s.hlPValue = 0.25;
    s.maxKS = 0.5;
    s.binTable = {{42.0}};
    compute_bin_performance(ten_records, 0, s);
    EXPECT_EQ(s.hlChiSquare, 7.0);
    EXPECT_EQ(s.hlPValue, 0.25);
    EXPECT_EQ(s.maxKS, 0.5);
    EXPECT_EQ(s.binTable, row_matrix{{42.0}});
    EXPECT_EQ(s.numPairs, 24.0);
}

TEST(BinPerformance, UnsoundInputsGiveMessagesOrNonFiniteFields) {
    // A bin whose weights sum to 0 has no mean score: its p value is not finite rather than a
    // failure of the incomplete gamma function.
    const binPerformanceStats zero = computed({{1, 0.9, 0}, {0, 0.8, 0}, {1, 0.2, 1}, {0, 0.1, 1}}, 2);
    EXPECT_FALSE(std::isfinite(zero.hlChiSquare));
    EXPECT_TRUE(std::isnan(zero.hlPValue));
    // An actual value whose integer part is no int, and a row without a weight.
    EXPECT_EQ(failure_of([] { computed({{1e12, 0.5, 1}, {0, 0.4, 1}}, 0); }),
              "Actual values of the binary target are out of range");
    EXPECT_EQ(failure_of([] { computed({{1, 0.5}, {0, 0.4, 1}}, 0); }),
              "Performance data must hold actual value, score and weight in every row");
}
