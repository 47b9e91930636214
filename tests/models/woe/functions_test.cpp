// The four worksheet functions: one small data set with ties, missing x, a missing target and
// weights, checked cell by cell against values worked out here from the masks and the
// formulas of the bin tables; then the options, the messages and the edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "addin/report_table.h"
#include "models/woe/woe_xcont_functions.h"
#include "models/woe/woe_models.h"
#include "tests/addin/range_builder.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

namespace {

// A one-cell range with nothing set, passed for options left out. The option checks show that
// initialNumBins has no default.
const CellMatrix none(1, 1);
CellMatrix num(double v) { return range_of({{v}}); }

// x ties at 2, x missing in rows 5 and 10, the target missing in row 7.
const CellMatrix x_range = range_of({{"x"}, {1.0}, {2.0}, {2.0}, {3.0}, {E}, {4.0}, {5.0}, {6.0}, {7.0}, {"n/a"}});
// The target cell of data row 7 is an error cell, so that row counts as a missing target even
// though its x = 5 is present.
const CellMatrix ybin_range = range_of({{"y"}, {1.0}, {0.0}, {1.0}, {0.0}, {1.0}, {0.0}, {E}, {1.0}, {0.0}, {0.0}});
const CellMatrix ycont_range = range_of({{"y"}, {3.0}, {5.0}, {4.0}, {8.0}, {6.0}, {2.0}, {E}, {7.0}, {1.0}, {9.0}});
// The weights 0.5 in row 8 and 3 in row 10 make the third bin and the missing group differ from
// plain counts.
const CellMatrix w_range = range_of({{"w"}, {1.0}, {2.0}, {1.0}, {1.0}, {1.0}, {1.0}, {1.0}, {0.5}, {1.0}, {3.0}});

// Checks the cell type first, so a text cell fails with its position instead of failing when it is
// read. The tolerance is relative, 1e-12 of the expected value plus one.
void expect_number(const CellMatrix& m, std::size_t r, std::size_t c, double expected) {
    ASSERT_TRUE(m(r, c).IsANumber()) << "cell " << r << ", " << c;
    EXPECT_NEAR(m(r, c).NumericValue(), expected, 1e-12 * (1 + std::fabs(expected))) << "cell " << r << ", " << c;
}
void expect_text(const CellMatrix& m, std::size_t r, std::size_t c, const std::string& expected) {
    ASSERT_TRUE(m(r, c).IsAString()) << "cell " << r << ", " << c;
    EXPECT_EQ(m(r, c).StringValue(), expected) << "cell " << r << ", " << c;
}
void expect_numbers(const CellMatrix& m, std::size_t r, std::size_t c, const std::vector<double>& values) {
    for (std::size_t k = 0; k < values.size(); ++k) expect_number(m, r, c + k, values[k]);
}
void expect_texts(const CellMatrix& m, std::size_t r, std::size_t c, const std::vector<std::string>& texts) {
    for (std::size_t k = 0; k < texts.size(); ++k) expect_text(m, r, c + k, texts[k]);
}

// The report's top-left cell holds the model's handle text. The handle is turned back into the
// stored model, and its result is returned; that result is a copy, as the last test of the handles
// shows.
woeXcontResult ybin_result(const CellMatrix& report) {
    return string_to_woeXcontYbinModelHandle(string_c(report(0, 0).StringValue())).getBody().get_result();
}
woeXcontResult ycont_result(const CellMatrix& report) {
    return string_to_woeXcontYcontModelHandle(string_c(report(0, 0).StringValue())).getBody().get_result();
}

}  // namespace

TEST(WoeXcontYbinFunction, ReportCellByCell) {
    // Arguments: initialNumBins 3, no pvalue or maxNumBins, minNumRecords 2, weights from w_range.
    const CellMatrix r = woe_xcont_ybin(x_range, ybin_range, num(3), none, none, num(2), w_range);
    ASSERT_EQ(r.RowsInStructure(), 23u);
    ASSERT_EQ(r.ColumnsInStructure(), 13u);
    EXPECT_EQ(r(0, 0).StringValue().rfind("woeXcontYbinModel->", 0), 0u);
    // Frequencies of the target among its 9 present cells, over n = 10 rows.
    expect_texts(r, 2, 0, {"y", "Freq", "Percent"});
    expect_text(r, 3, 0, "ALL");
    // The counts are plain, not weighted. The 9 present targets hold 4 ones and 5 zeros, and
    // percentages are taken over all 10 rows, so the missing target shows 1 and 0.1.
    expect_numbers(r, 3, 1, {10, 1});
    expect_numbers(r, 4, 0, {1, 4, 0.4});
    expect_numbers(r, 5, 0, {0, 5, 0.5});
    expect_text(r, 6, 0, "Missing");
    expect_numbers(r, 6, 1, {1, 0.1});
    expect_text(r, 8, 0, "Summary of Importance of Variables");
    expect_texts(r, 10, 0, {"#", "Variable", "Nmiss", "Freq", "Avg", "Stdev", "Min", "Max", "KS", "Info Value"});

    // Usable rows (x, y, w): (1,1,1) (2,0,2) (2,1,1) (3,0,1) (4,0,1) (6,1,.5) (7,0,1); ranks 1,
    // 2.5, 2.5, 4, 5, 6, 7 give groups trunc(3 r / 8) = 0 0 0 1 1 2 2.
    const std::vector<double> c1{2, 0, 0.5}, c0{2, 2, 1}, lo{1, 3, 6}, hi{2, 4, 7};
    // C1 and C0 sum the weighted event and non-event counts of the three bins. g is the 1e-30
    // guard added inside the WOE logarithm and the odds ratio, so an empty side never divides by
    // zero.
    const double C1 = 2.5, C0 = 5, g = 1e-30;
    double s1 = 0, s0 = 0, iv = 0, ks = 0;
    std::vector<std::vector<double>> rows;
    for (std::size_t k = 0; k < 3; ++k) {
        s1 += c1[k];
        s0 += c0[k];
        const double p1 = c1[k] / C1, p0 = c0[k] / C0, woe = std::log((p1 + g) / (p0 + g));
        iv += (p1 - p0) * woe;
        ks = std::max(ks, std::fabs(s1 / C1 - s0 / C0));
        // Row layout: index, xMin, xMax, weighted total, events, cumulative event share,
        // non-events, cumulative non-event share, odds ratio, event rate, WOE, information value,
        // KS. A bin after the first starts at the previous bin's xMax, so bin 2 reads 2 to 4.
        rows.push_back({double(k + 1), k ? hi[k - 1] : lo[k], hi[k], c1[k] + c0[k], c1[k], s1 / C1, c0[k], s0 / C0,
                        100 * p1 / (p0 + g), c1[k] / (c1[k] + c0[k]), woe, (p1 - p0) * woe,
                        std::fabs(s1 / C1 - s0 / C0)});
    }
    // Bin 2 has no events, so its WOE is ln(1e-30 / (0.4 + 1e-30)), about -69.
    EXPECT_LT(rows[1][10], -68);  // the event-free bin
    // Unweighted summary of the 7 present x values: mean 25/7, divisor 7.
    const std::vector<double> xs{1, 2, 2, 3, 4, 6, 7};
    double ss = 0;
    for (double v : xs) ss += (v - 25.0 / 7) * (v - 25.0 / 7);
    expect_numbers(r, 11, 0, {1});
    expect_text(r, 11, 1, "x");
    expect_numbers(r, 11, 2, {2, 7, 25.0 / 7, std::sqrt(ss / 7), 1, 7, ks, iv});
    expect_text(r, 13, 0, "Weight of Evidence");

    expect_text(r, 14, 0, "x");
    expect_texts(r, 15, 0, {"#", "xMin", "xMax", "#Total", "#(Y=1)", "%Cum(Y=1)", "#(Y=0)", "%Cum(Y=0)", "Odds Ratio",
                            "%(Y=1)", "WOE", "Info Value", "KS"});
    for (std::size_t k = 0; k < 3; ++k) expect_numbers(r, 16 + k, 0, rows[k]);
    // Missing group: rows 5 and 10, c1 = 1, c0 = 3.
    const double mp1 = 1 / C1, mp0 = 3 / C0, mwoe = std::log(mp1 / mp0);
    expect_text(r, 19, 0, "Missing");
    expect_texts(r, 19, 1, {"", ""});
    expect_numbers(r, 19, 3, {4, 1});
    expect_number(r, 19, 6, 3);
    expect_numbers(r, 19, 8, {100 * mp1 / mp0, 0.25, mwoe});
    expect_texts(r, 19, 11, {"", ""});
    expect_text(r, 20, 0, "Total");
    // The total row sums only the binned weights: 7.5 = 2.5 + 5, without the missing group. Its
    // WOE is 0 and its odds ratio 100.
    expect_numbers(r, 20, 1, {1, 7, 7.5, 2.5, 1, 5, 1, 100, 2.5 / 7.5, 0, iv, ks});
    EXPECT_TRUE(r(21, 0).IsEmpty());
    expect_text(r, 22, 0, end_of_output_marker + "Weight of Evidence");

    // minNumRecords 2 is reached by the two missing rows.
    const woeXcontResult model = ybin_result(r);
    EXPECT_EQ(model.xNames, std::vector<std::string>{"x"});
    // Three bins plus the total row. Because the two missing rows reach minNumRecords 2, a missing
    // x is scored with the WOE of the missing group.
    ASSERT_EQ(model.binTables[0].size(), 4u);
    EXPECT_NEAR(model.missingValues[0], mwoe, 1e-12);
}

TEST(WoeXcontYcontFunction, ReportCellByCell) {
    const CellMatrix r = woe_xcont_ycont(x_range, ycont_range, num(3), none, none, num(2), w_range);
    ASSERT_EQ(r.RowsInStructure(), 17u);
    ASSERT_EQ(r.ColumnsInStructure(), 10u);
    EXPECT_EQ(r(0, 0).StringValue().rfind("woeXcontYcontModel->", 0), 0u);

    // Bins as for the binary target; y weighted within each, spread with divisor m - 1.
    const std::vector<double> n{3, 2, 2}, mean{17.0 / 4, 5, 3},
        sd{std::sqrt((75.0 / 4 - 17.0 * 17 / 16) * 1.5), std::sqrt(18.0), 4}, lo{1, 3, 6}, hi{2, 4, 7};
    // N and M weight each bin's mean by its record count (3, 2, 2), not by its weight sum.
    const double N = 7, M = (3 * mean[0] + 10 + 6) / N;
    double Q = 0, W = 0, c = 0, u = 0, low = 100, high = -100;
    for (std::size_t k = 0; k < 3; ++k) {
        Q += n[k] * (sd[k] * sd[k] + mean[k] * mean[k]);
        W += n[k] * sd[k] * sd[k];
    }
    // S is the overall spread from the pooled second moments Q / N. r2 compares the within-bin
    // part W with N S^2.
    const double S = std::sqrt(Q / N - M * M), r2 = 1 - W / (S * N * S);
    expect_text(r, 2, 0, "Summary of Importance of Variables");
    expect_texts(r, 4, 0, {"#", "Variable", "R-Square", "Correlation-Square", "Avg", "Stdev", "Min", "Max"});

    // The summary counts every row with the values as read: empty or text cells are 0.
    const std::vector<double> xr{1, 2, 2, 3, 0, 4, 5, 6, 7, 0}, yr{3, 5, 4, 8, 6, 2, 0, 7, 1, 9},
        wr{1, 2, 1, 1, 1, 1, 1, 0.5, 1, 3};
    // Weighted population moments over all 10 rows. This is also why the reported minimum is 0: it
    // comes from the two missing x cells.
    double sw = 0, mx = 0, my = 0;
    for (std::size_t i = 0; i < 10; ++i) sw += wr[i], mx += wr[i] * xr[i], my += wr[i] * yr[i];
    mx /= sw;
    my /= sw;
    double vx = 0, vy = 0, cxy = 0;
    for (std::size_t i = 0; i < 10; ++i) {
        vx += wr[i] * (xr[i] - mx) * (xr[i] - mx);
        vy += wr[i] * (yr[i] - my) * (yr[i] - my);
        cxy += wr[i] * (xr[i] - mx) * (yr[i] - my);
    }
    const double corr = cxy / std::sqrt(vx * vy);
    expect_numbers(r, 5, 0, {1});
    expect_text(r, 5, 1, "x");
    expect_numbers(r, 5, 2, {r2, corr * corr, mx, std::sqrt(vx / sw), 0, 7});
    expect_text(r, 7, 0, "Weight of Evidence");

    expect_text(r, 8, 0, "x");
    expect_texts(r, 9, 0, {"#", "xmin", "xmax", "#Total", "%Cum_n", "Ymean", "Ystd", "%Cum_Y", "Lift", "R-Square"});
    for (std::size_t k = 0; k < 3; ++k) {
        c += n[k];
        u += n[k] * mean[k];
        expect_numbers(r, 10 + k, 0,
                       {double(k + 1), k ? hi[k - 1] : lo[k], hi[k], n[k], c / N, mean[k], sd[k], u / (M * N),
                        100 * mean[k] / M});
        // The R-Square column is left empty on bin rows and filled only on the total row.
        EXPECT_TRUE(r(10 + k, 9).IsEmpty());
        // The lowest and highest values of the cumulative record share minus the cumulative y
        // share are kept in the model's total row, in columns 9 and 10.
        low = std::min(low, c / N - u / (M * N));
        high = std::max(high, c / N - u / (M * N));
    }
    // Missing rows 5 and 10: targets 6 and 9, weights 1 and 3.
    expect_text(r, 13, 0, "Missing");
    expect_texts(r, 13, 1, {"", ""});
    expect_number(r, 13, 3, 4);
    expect_text(r, 13, 4, "");
    // The weighted mean is (6 + 27) / 4 = 8.25; the 4 shown as the total equals the weight sum 1 +
    // 3.
    expect_numbers(r, 13, 5, {8.25, std::sqrt(6.75)});
    expect_text(r, 13, 7, "");
    expect_number(r, 13, 8, 100 * 8.25 / M);
    expect_text(r, 14, 0, "Total");
    expect_numbers(r, 14, 1, {1, 7, 7, 1, M, S, 1, 100, r2});
    expect_text(r, 16, 0, end_of_output_marker + "Weight of Evidence");

    const woeXcontResult model = ycont_result(r);
    // Two missing rows reach minNumRecords 2, so a missing x scores with the group's mean.
    EXPECT_NEAR(model.missingValues[0], 8.25, 1e-12);
    EXPECT_NEAR(model.binTables[0][3][9], low, 1e-12);
    EXPECT_NEAR(model.binTables[0][3][10], high, 1e-12);
    // Below minNumRecords the overall mean scores a missing x.
    EXPECT_NEAR(ycont_result(woe_xcont_ycont(x_range, ycont_range, num(3), none, none, num(3), w_range))
                    .missingValues[0],
                M, 1e-12);
}

// The cases are laid out as (bins, pvalue, maxNumBins, minNumRecords), and each expects the
// message of the first check that fails. An invalid pvalue is reported even when bins is 0, and
// maxNumBins 0.5 is reported before minNumRecords 0. So the checks run pvalue, then
// initialNumBins, then maxNumBins, then minNumRecords.
TEST(WoeXcontFunctions, OptionChecksInOrder) {
    using call = std::function<CellMatrix(const CellMatrix&, const CellMatrix&, const CellMatrix&, const CellMatrix&)>;
    const std::vector<call> functions{
        [](const CellMatrix& bins, const CellMatrix& p, const CellMatrix& max, const CellMatrix& min) {
            return woe_xcont_ybin(x_range, ybin_range, bins, p, max, min, w_range);
        },
        [](const CellMatrix& bins, const CellMatrix& p, const CellMatrix& max, const CellMatrix& min) {
            return woe_xcont_ycont(x_range, ycont_range, bins, p, max, min, w_range);
        }};
    const std::string p_msg = "Input pvalue must be a number between 0 and 1",
                      b_msg = "Input initialNumBins must be a positive integer",
                      max_msg = "Input maxNumBins must be a positive integer",
                      min_msg = "Input minNumRecords must be a positive integer";
    struct option_case {
        CellMatrix bins, p, max, min;
        std::string message;
    };
    const std::vector<option_case> cases{
        {num(3), num(1.5), none, none, p_msg},         {num(3), num(-0.1), none, none, p_msg},
        {num(0), range_of({{"a"}}), none, none, p_msg}, {none, none, none, none, b_msg},
        {num(0), none, none, none, b_msg},             {num(0.5), none, none, none, b_msg},
        {num(3), none, num(0.5), num(0), max_msg},     {num(3), none, none, num(0), min_msg},
        {num(3e10), none, none, none, b_msg},
    };
    for (const auto& f : functions) {
        for (const auto& c : cases) EXPECT_EQ(failure_of([&] { f(c.bins, c.p, c.max, c.min); }), c.message);
        // pvalue 0 and 1 are accepted; 2.9 bins are 2.
        EXPECT_EQ(failure_of([&] { f(num(3), num(0), none, none); }), "(no failure)");
        const CellMatrix r = f(num(2.9), num(1), none, none);
        // The total row is third from the end, followed by a blank row and the end marker.
        EXPECT_EQ(r(r.RowsInStructure() - 3, 0).StringValue(), "Total");
    }
    // The ranges are read before the options.
    EXPECT_EQ(failure_of([&] { woe_xcont_ybin(range_of({{"x"}}), ybin_range, none, none, none, none, none); }),
              "No input data for X");
    EXPECT_EQ(failure_of([&] { woe_xcont_ycont(x_range, range_of({{"y"}}), none, none, none, none, none); }),
              "No input data for Y");
    // One y row against ten x rows.
    EXPECT_EQ(failure_of([&] { woe_xcont_ycont(x_range, range_of({{"y"}, {1.0}}), num(2), none, none, none, none); }),
              "The numbers of observations in input data X, Y, and weight must be the same");
    // The first row of x is taken as the names, so a number there is refused.
    EXPECT_EQ(failure_of([&] { woe_xcont_ybin(range_of({{1.0}, {1.0}}), ybin_range, num(2), none, none, none, none); }),
              "Headers for variable names must be strings");
}

TEST(WoeXcontYbinFunction, BinaryCheckTextsAndTargetLevels) {
    const CellMatrix x = range_of({{"x"}, {1.0}, {2.0}, {3.0}});
    struct target_case {
        CellMatrix y;
        std::string message;
    };
    // Text and empty cells count as missing targets, so the first range has no category at all.
    const std::vector<target_case> failing{
        {range_of({{"y"}, {"a"}, {E}, {"b"}}), "Variable have 0 categories. It must be binary"},
        {range_of({{"y"}, {4.0}, {4.0}, {E}}), "Variable have 1 categories. It must be binary"},
        {range_of({{"y"}, {1.0}, {2.0}, {3.0}}), "Variable have 3 categories. It must be binary"}};
    for (const auto& c : failing)
        EXPECT_EQ(failure_of([&] { woe_xcont_ybin(x, c.y, num(2), none, none, none, none); }), c.message);
    // 3 and 7 (and 1 and 2): the larger value is listed first; 7 is the event.
    for (double low : {3.0, 1.0}) {
        const double high = low == 3.0 ? 7.0 : 2.0;
        const CellMatrix r = woe_xcont_ybin(x, range_of({{"y"}, {high}, {low}, {high}}), num(1), none, none, none, none);
        expect_numbers(r, 4, 0, {high, 2, 2.0 / 3});
        expect_numbers(r, 5, 0, {low, 1, 1.0 / 3});
        // With one bin the total row is row 17, and its event count is 2, the two cells with the
        // larger value.
        expect_numbers(r, 17, 4, {2});  // the total row's #(Y=1)
    }
}

TEST(WoeXcontYbinFunction, MissingGroupScoresFromMinNumRecords) {
    // 30 rows without x among 90: the "Missing" row shows either way.
    CellMatrix x(91, 1), y(91, 1);
    x(0, 0) = "x";
    y(0, 0) = "y";
    for (int i = 1; i <= 90; ++i) {
        if (i > 30) x(i, 0) = double(i);
        y(i, 0) = double(i % 3 == 0);
    }
    for (double min_records : {50.0, 30.0}) {
        const CellMatrix r = woe_xcont_ybin(x, y, num(4), none, none, num(min_records), none);
        // The name row of the block is 14, the first bin row is 14 + 2, and the four bins come
        // before the missing row.
        const std::size_t missing_row = 14 + 2 + 4;
        expect_text(r, missing_row, 0, "Missing");
        const double shown = r(missing_row, 10).NumericValue();
        // 30 missing rows fall short of 50, so missing x scores 0. At 30 the group qualifies and
        // scores with the WOE shown in column 10.
        EXPECT_EQ(ybin_result(r).missingValues[0], min_records == 50 ? 0.0 : shown);
    }
}

TEST(WoeXcontFunctions, BinsStartWhereThePreviousOneEnded) {
    // Ranks 1 to 6 of 6 fall into groups trunc(3 r / 7) = 0 0 1 1 2 2: bins 1-3, 4-7, 8-9.
    const CellMatrix x = range_of({{"x"}, {7.0}, {1.0}, {9.0}, {3.0}, {8.0}, {4.0}});
    const CellMatrix y = range_of({{"y"}, {1.0}, {0.0}, {1.0}, {1.0}, {0.0}, {0.0}});
    const CellMatrix rb = woe_xcont_ybin(x, y, num(3), none, none, none, none);
    const CellMatrix rc = woe_xcont_ycont(x, y, num(3), none, none, none, none);
    for (std::size_t k = 0; k < 3; ++k) {
        const double xmin[] = {1, 3, 7}, xmax[] = {3, 7, 9};
        expect_numbers(rb, 16 + k, 1, {xmin[k], xmax[k]});
        expect_numbers(rc, 10 + k, 1, {xmin[k], xmax[k]});
    }
}

TEST(WoeXcontFunctions, AllMissingPredictorTwoBlocksAndNewHandles) {
    // b holds only missing or text cells, so no value of b is present.
    const CellMatrix x = range_of({{"a", "b"}, {1.0, E}, {2.0, E}, {3.0, "z"}});
    const CellMatrix y = range_of({{"y"}, {1.0}, {0.0}, {1.0}});
    const CellMatrix r1 = woe_xcont_ybin(x, y, num(2), none, none, num(1), none);
    const CellMatrix r2 = woe_xcont_ybin(x, y, num(2), none, none, num(1), none);
    // Each call stores its own model under a new handle.
    EXPECT_NE(r1(0, 0).StringValue(), r2(0, 0).StringValue());
    // Block a: rows 15 to 20 (2 bins); block b: name, head, Missing, Total, empty.
    expect_text(r1, 21, 0, "b");
    expect_text(r1, 23, 0, "Missing");
    expect_text(r1, 24, 0, "Total");
    // b's total row is all zeros because it has no bin.
    expect_numbers(r1, 24, 1, std::vector<double>(12, 0.0));
    expect_text(r1, 26, 0, end_of_output_marker + "Weight of Evidence");
    woeXcontResult model = ybin_result(r1);
    ASSERT_EQ(model.binTables[1].size(), 1u);
    // WOE of 2 events and 1 non-event against empty totals: ln((2 / 1e-30) / (1 / 1e-30)).
    EXPECT_NEAR(model.missingValues[1], std::log(2.0), 1e-12);
    // The copy is the caller's own.
    model.xNames[0] = "changed";
    EXPECT_EQ(ybin_result(r1).xNames[0], "a");
}

TEST(WoeXcontFunctions, FromFileMatchesTheRangesAndRefusesAnEmptyTable) {
    scratch_folder folder;
    // Columns are in a different order and separated by semicolons. The empty field and "n/a"
    // match the missing cells of x_range, and the empty y field matches the missing target.
    const std::string file = folder.write("d.csv", "y;x;w\n1;1;1\n0;2;2\n1;2;1\n0;3;1\n1;;1\n0;4;1\n;5;1\n1;6;0.5\n0;7;1\n0;n/a;3\n");
    const CellMatrix names = range_of({{"x"}}), yname = range_of({{"y"}}), wname = range_of({{"w"}}),
                     delimiter = range_of({{";"}});
    const CellMatrix from_file =
        woe_xcont_ybin_from_file(file, names, yname, num(3), none, none, num(2), wname, delimiter);
    const CellMatrix from_ranges = woe_xcont_ybin(x_range, ybin_range, num(3), none, none, num(2), w_range);
    ASSERT_EQ(from_file.RowsInStructure(), from_ranges.RowsInStructure());
    // Starts from row 1, because row 0 holds handles that differ for every call.
    for (std::size_t i = 1; i < from_file.RowsInStructure(); ++i)
        for (std::size_t j = 0; j < 13; ++j) EXPECT_EQ(from_file(i, j), from_ranges(i, j)) << i << ", " << j;

    const std::string empty = folder.write("e.csv", "y;x;w\n");
    EXPECT_EQ(failure_of([&] {
                  woe_xcont_ycont_from_file(empty, names, yname, num(3), none, none, none, wname, delimiter);
              }),
              "No input data for X");
    EXPECT_EQ(failure_of([&] {
                  // From an empty file the binary function fails its target check first, while the
                  // continuous one fails on the missing X data.
                  woe_xcont_ybin_from_file(empty, names, yname, num(3), none, none, none, wname, delimiter);
              }),
              "Variable have 0 categories. It must be binary");
    EXPECT_EQ(failure_of([&] {
                  woe_xcont_ycont_from_file(folder.path().string() + "/none.csv", names, yname, num(3), none, none,
                                            none, wname, delimiter);
              }).rfind("Error: cannot open file ", 0),
              0u);
}
