#include "models/eval/cont_performance.h"

#include <gtest/gtest.h>

#include <cmath>

#include "models/eval/performance_reports.h"
#include "tests/addin/range_builder.h"
#include "tests/stats/cell_tables.h"

using namespace velquor;

namespace {

// Weighted fixture worked by hand: W 8, mean 3.5, sst 22, ssr 19.65, sse 0.75 (so ssr + sse
// is not sst), R-square 85/88 and, with 3 parameters, F 42.5.
const row_matrix six_records = {{1, 1.1, 1}, {2, 2.3, 2}, {3, 2.8, 1}, {4, 4.4, 1}, {5, 4.6, 2}, {6, 6.2, 1}};

contPerformanceStats computed(const row_matrix& rows, int params, int bins) {
    contPerformanceStats stats;
    compute_cont_performance(rows, params, bins, stats);
    return stats;
}

}  // namespace

TEST(ContPerformance, AnalysisOfVarianceAgainstClosedForms) {
    const contPerformanceStats s = computed(six_records, 3, 0);
    EXPECT_EQ(s.numRecords, 6);
    EXPECT_EQ(s.numParams, 3);
    EXPECT_DOUBLE_EQ(s.sumWeights, 8.0);
    EXPECT_DOUBLE_EQ(s.yMean, 3.5);
    EXPECT_DOUBLE_EQ(s.yPredMean, 283.0 / 80);
    // Squares of decimal differences: a few units in the last place.
    EXPECT_NEAR(s.sst, 22.0, 1e-13);
    EXPECT_NEAR(s.ssr, 19.65, 1e-13);
    EXPECT_NEAR(s.sse, 0.75, 1e-13);
    EXPECT_DOUBLE_EQ(s.rSquare, 85.0 / 88);
    EXPECT_DOUBLE_EQ(s.rmse, 0.5);
    EXPECT_DOUBLE_EQ(s.coeffVar, 0.5 / 3.5);
    EXPECT_DOUBLE_EQ(s.adjRSquare, 1.0 - (3.0 / 88) * 5.0 / 3.0);
    // (R2 / (1 - R2)) (n - p) / (p - 1) rounds in its last digits.
    EXPECT_NEAR(s.fValue, 42.5, 1e-12);
    // F with 2 and m degrees of freedom: P(F > f) = (1 + 2f/m)^(-m/2).
    EXPECT_NEAR(s.pValue, std::pow(1.0 + 2.0 * 42.5 / 3.0, -1.5), 1e-6 * s.pValue);
}

TEST(ContPerformance, DegenerateFits) {
    struct test_case {
        const char* name;
        row_matrix rows;
        int params;
        double r_square, adj_r_square, rmse;
    };
    const std::vector<test_case> cases = {
        {"perfect predictions", {{1, 1, 1}, {2, 2, 1}, {4, 4, 2}, {7, 7, 1}}, 2, 1.0, 1.0, 0.0},
        // n <= p: no error degrees of freedom.
        // Mean 3, sst 8, sse 2.
        {"n equal to p", {{1, 2, 1}, {3, 2, 1}, {5, 5, 1}}, 3, 0.75, 0.75, 0.0},
        // p = 1: no regression degrees of freedom; rmse = sqrt(2 / 2).
        {"one parameter", {{1, 2, 1}, {3, 2, 1}, {5, 5, 1}}, 1, 0.75, 1.0 - 0.25 * 2.0 / 2.0, 1.0},
    };
    for (const test_case& c : cases) {
        const contPerformanceStats s = computed(c.rows, c.params, 0);
        EXPECT_DOUBLE_EQ(s.rSquare, c.r_square) << c.name;
        EXPECT_DOUBLE_EQ(s.adjRSquare, c.adj_r_square) << c.name;
        EXPECT_DOUBLE_EQ(s.rmse, c.rmse) << c.name;
        EXPECT_EQ(s.fValue, 0.0) << c.name;
        EXPECT_EQ(s.pValue, 1.0) << c.name;
    }
    EXPECT_EQ(computed(cases[1].rows, 3, 0).coeffVar, 0.0);
}

TEST(ContPerformance, ReportWithThreeBinsWorkedByHand) {
    CellMatrix report;
    write_cont_performance_report(six_records, 3, 3, "Continuous Target Model", "model_cont_eval", report);
    const cell_rows actual = cells(report);
    ASSERT_EQ(actual.size(), 28u);
    // F rounds in its last digits, and the p value carries the tolerance of the incomplete
    // beta function: both are checked apart.
    EXPECT_NEAR(actual[10][4].NumericValue(), 42.5, 1e-12);
    EXPECT_NEAR(actual[10][5].NumericValue(), std::pow(1.0 + 2.0 * 42.5 / 3.0, -1.5), 1e-9);
    cell_rows without_p = actual;
    without_p[10][4] = 42.5;
    without_p[10][5] = 0.0;
    const cell_rows expected = padded(
        {{"Continuous Target Model Performance"},
         {},
         {"Analysis of Variance"},
         {},
         {"Number of Records", 6.0},
         {"Number of Parameters", 3.0},
         {"R-Square", 85.0 / 88},
         {"Adj R-Square", 1.0 - (3.0 / 88) * 5.0 / 3.0},
         {},
         {blank, "DF", "Sum", "Mean", "F Value", "P Value"},
         {"SSR", 2.0, 19.65, 9.825, 42.5, 0.0},
         {"SSE", 3.0, 0.75, 0.25},
         {"SST", 5.0, 22.0, 4.4},
         {},
         {"RMSE", 0.5},
         {"Y-actual Mean", 3.5},
         {"Y-predicted Mean", 283.0 / 80},
         {"Coeff Var", 1.0 / 7},
         {},
         {"Gains Chart"},
         {},
         {"Decile", "Freq", "Min_Score", "Max_Score", "Mean_Score", "Mean_Actual", "Std_Actual", "Cum_Mean_Actual",
          "Cum_Lift"},
         // Bins {6.2, 4.6}, {4.4, 2.8}, {2.3, 1.1}; a spread over two records carries k / (k - 1) = 2.
         {1.0, 3.0, 4.6, 6.2, 15.4 / 3, 16.0 / 3, 2.0 / 3, 16.0 / 3, 32.0 / 21},
         {2.0, 2.0, 2.8, 4.4, 3.6, 3.5, std::sqrt(0.5), 4.6, 46.0 / 35},
         {3.0, 3.0, 1.1, 2.3, 1.9, 5.0 / 3, 2.0 / 3, 3.5, 1.0},
         {"Total", 8.0, 1.1, 6.2, 283.0 / 80, 3.5, std::sqrt(3.3), 3.5, 1.0},
         {},
         {"End of output: model_cont_eval"}},
        9);
    expect_cells_near(without_p, expected);
}

TEST(ContPerformance, ReportWithoutErrorDegreesOfFreedom) {
    CellMatrix report;
    write_cont_performance_report({{1, 2, 1}, {3, 2, 1}, {5, 5, 1}}, 3, 1, "T", "f", report);
    EXPECT_EQ(report(11, 1), CellValue(0.0));  // n - p
    EXPECT_EQ(report(11, 3), CellValue(0.0));  // its mean square
}

TEST(ContPerformance, BinsOfOneRecordAndNoBins) {
    // Distinct predictions, as many bins as records: a bin of one record has spread 0.
    const contPerformanceStats s = computed({{1, 3, 1}, {2, 2, 1}, {4, 1, 1}}, 2, 3);
    ASSERT_EQ(s.gainsTable.size(), 4u);
    for (std::size_t b = 0; b < 3; ++b) EXPECT_EQ(s.gainsTable[b][gains_table::std_actual], 0.0);

    contPerformanceStats kept;
    kept.gainsTable = {{42.0}};
    compute_cont_performance(six_records, 3, 0, kept);
    EXPECT_EQ(kept.gainsTable, row_matrix{{42.0}});
    EXPECT_NEAR(kept.fValue, 42.5, 1e-12);
}
