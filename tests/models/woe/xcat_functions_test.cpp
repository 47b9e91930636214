// The four categorical-predictor worksheet functions: one binary and one continuous report
// checked cell by cell against values worked out here, then the messages in their order.
#include <gtest/gtest.h>

#include <cmath>

#include "addin/report_table.h"
#include "models/woe/woe_xcat_functions.h"
#include "models/woe/woe_models.h"
#include "tests/addin/range_builder.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

namespace {

// A 1 x 1 matrix passed for each optional argument that a call leaves unset.
const CellMatrix none(1, 1);
// Wraps one number as a 1 x 1 range, the shape a scalar argument such as pvalue or maxNumBins
// takes.
CellMatrix num(double v) { return range_of({{v}}); }

// Checks only the first cells.size() columns of row r, so trailing cells go unchecked. A numeric
// want must match within 1e-12 * (1 + |want|), a text want must match exactly, and any other want
// requires an empty cell.
void expect_row(const CellMatrix& m, std::size_t r, const std::vector<CellValue>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
        // Names the failing cell in gtest's output, since one call checks a whole row.
        SCOPED_TRACE("cell " + std::to_string(r) + ", " + std::to_string(c));
        const CellValue& want = cells[c];
        if (want.IsANumber()) {
            // The ASSERT returns from expect_row at the first type mismatch, so NumericValue is
            // never read from a cell that holds no number.
            ASSERT_TRUE(m(r, c).IsANumber());
            const double e = want.NumericValue();
            // The bound scales with the value. For Odds_ratio 800/3 it is about 2.7e-10, and near
            // zero it is just 1e-12.
            EXPECT_NEAR(m(r, c).NumericValue(), e, 1e-12 * (1 + std::fabs(e)));
        } else if (want.IsAString()) {
            ASSERT_TRUE(m(r, c).IsAString());
            EXPECT_EQ(m(r, c).StringValue(), want.StringValue());
        } else {
            EXPECT_TRUE(m(r, c).IsEmpty());
        }
    }
}

// Colours against a target of 1 and 2: g {1, 1}, b {2, 1}, r {2, 1, 2}.
const CellMatrix colour = range_of({{"c"}, {"r"}, {"g"}, {"b"}, {"r"}, {"g"}, {"b"}, {"r"}});
// A header y and seven observations: 2 occurs three times and 1 four times. The report counts 2 as
// Y=1, as the #(Y=1) total of 3 below shows.
const CellMatrix target12 = range_of({{"y"}, {2.0}, {1.0}, {2.0}, {1.0}, {1.0}, {1.0}, {2.0}});

}  // namespace

TEST(WoeXcatYbinFunction, ReportCellByCell) {
    const CellMatrix report = woe_xcat_ybin(colour, target12, none, none, none);
    ASSERT_EQ(report.RowsInStructure(), 21u);
    ASSERT_EQ(report.ColumnsInStructure(), 12u);
    // rfind with position 0 can match only at the start, so this checks that the title cell begins
    // with the model prefix, whatever follows it.
    EXPECT_EQ(report(0, 0).StringValue().rfind("woeXcatYbinModel->", 0), 0u);
    // Each WOE is log(share of Y=1 / share of Y=0), e.g. b: log((1/3) / (1/4)). For g the expected
    // value adds g = 1e-30 to both shares, so its empty Y=1 count gives log(2e-30), about -68.4,
    // rather than minus infinity.
    const double g = 1e-30;
    const double woe_g = std::log(g / (0.5 + g)), woe_b = std::log(4.0 / 3.0), woe_r = std::log(8.0 / 3.0);
    // A bin's information value is (share of Y=1 - share of Y=0) * WOE. g's term, -0.5 * -68.4, is
    // about 34.2 and dominates the total.
    const double iv_g = -0.5 * woe_g, iv_b = (1.0 / 3 - 0.25) * woe_b, iv_r = (2.0 / 3 - 0.25) * woe_r;
    const double iv = iv_g + iv_b + iv_r;
    expect_row(report, 2, {"y", "Freq", "Percent"});
    // The frequency block gives the grand total first, then 2 before 1, with percents as fractions
    // of 7.
    expect_row(report, 3, {"ALL", 7.0, 1.0});
    expect_row(report, 4, {2.0, 3.0, 3.0 / 7});
    expect_row(report, 5, {1.0, 4.0, 4.0 / 7});
    expect_row(report, 7, {"Summary of Importance of Variables"});
    expect_row(report, 9, {"#", "Variable", "KS", "Info Value"});
    // The summary KS of 0.5 is the largest per-bin KS in the block below.
    expect_row(report, 10, {1.0, "c", 0.5, iv});
    expect_row(report, 12, {"Weight of Evidence"});
    expect_row(report, 13, {"c", E});
    expect_row(report, 14, {"#", "c", "#Total", "#(Y=1)", "%Cum(Y=1)", "#(Y=0)", "%Cum(Y=0)", "Odds_ratio", "%(Y=1)",
                            "WOE", "Info Value", "KS"});
    // Bins run g, b, r, in rising %(Y=1) (0, 1/2, 2/3). The %Cum columns accumulate over 3 and 4,
    // and KS is their gap, e.g. for b, |1/3 - 3/4| = 5/12.
    expect_row(report, 15, {1.0, "g", 2.0, 0.0, 0.0, 2.0, 0.5, 0.0, 0.0, woe_g, iv_g, 0.5});
    // Odds_ratio is 100 times the bin's Y=1/Y=0 odds divided by the overall 3/4. b has odds 1/1,
    // giving 400/3, and r has 2/1, giving 800/3.
    expect_row(report, 16, {2.0, "b", 2.0, 1.0, 1.0 / 3, 1.0, 0.75, 400.0 / 3, 0.5, woe_b, iv_b, 5.0 / 12});
    expect_row(report, 17, {3.0, "r", 3.0, 2.0, 1.0, 1.0, 1.0, 800.0 / 3, 2.0 / 3, woe_r, iv_r, 0.0});
    // The Total row carries WOE 0, the summed information value and the largest KS.
    expect_row(report, 18, {"Total", "ALL", 7.0, 3.0, 1.0, 4.0, 1.0, 100.0, 3.0 / 7, 0.0, iv, 0.5});
    expect_row(report, 19, {E, E});
    expect_row(report, 20, {"End of output: Weight of Evidence"});

    // Merged into one bin, the block shows the levels joined in bin order.
    const CellMatrix one = woe_xcat_ybin(colour, target12, none, num(1.9), none);
    // maxNumBins 1.9 gives a single bin, and the report loses the two rows the other bins took: 19
    // rows against 21.
    ASSERT_EQ(one.RowsInStructure(), 19u);
    // Only three cells are checked here: the bin number, the joined level names and the count of
    // all 7 observations.
    expect_row(one, 15, {1.0, "g,b,r", 7.0});
}

// Continuous target with levels m {2}, p {1, 3} and q {5}, so the report has one row per level
// plus a header and a Total.
TEST(WoeXcatYcontFunction, ReportCellByCell) {
    const CellMatrix x = range_of({{"k"}, {"p"}, {"q"}, {"m"}, {"p"}});
    const CellMatrix y = range_of({{"t"}, {1.0}, {5.0}, {2.0}, {3.0}});
    const CellMatrix report = woe_xcat_ycont(x, y, none, none, none);
    ASSERT_EQ(report.RowsInStructure(), 16u);
    ASSERT_EQ(report.ColumnsInStructure(), 9u);
    EXPECT_EQ(report(0, 0).StringValue().rfind("woeXcatYcontModel->", 0), 0u);
    // N 4, mean 2.75, spread sqrt(39 / 4 - 2.75^2); within-level squares 2.
    const double M = 2.75, S = std::sqrt(39.0 / 4 - M * M), r2 = 1.0 - 2.0 / (S * S * 4);
    expect_row(report, 2, {"Summary of Importance of Variables"});
    expect_row(report, 4, {"#", "Variable", "R-Square"});
    // R-Square is 1 minus the within-level squares over the total squares: 1 - 2 / 8.75, about
    // 0.771.
    expect_row(report, 5, {1.0, "k", r2});
    expect_row(report, 7, {"Weight of Evidence"});
    expect_row(report, 8, {"k"});
    expect_row(report, 9, {"#", "k", "#Total", "%Cum_n", "Ymean", "Ystd", "%Cum_Y", "Lift", "R-Square"});
    // %Cum_Y accumulates y over the total of 11 (m gives 2, then p adds 4). Lift is 100 times the
    // level mean over 2.75.
    expect_row(report, 10, {1.0, "m", 1.0, 0.25, 2.0, 0.0, 2.0 / 11, 200.0 / M, E});
    // p's Ystd is the population spread, sqrt(((1-2)^2 + (3-2)^2) / 2) = 1, matching how S is
    // computed.
    expect_row(report, 11, {2.0, "p", 2.0, 0.75, 2.0, 1.0, 6.0 / 11, 200.0 / M, E});
    expect_row(report, 12, {3.0, "q", 1.0, 1.0, 5.0, 0.0, 1.0, 500.0 / M, E});
    // The Total row repeats the overall mean and spread and the variable's R-Square.
    expect_row(report, 13, {"Total", "ALL", 4.0, 1.0, M, S, 1.0, 100.0, r2});
    expect_row(report, 15, {"End of output: Weight of Evidence"});
}

// Each case breaks more than one input where it can, so the expected text is whichever check runs
// first. This pins down the order of validation.
TEST(WoeXcatFunctions, MessagesInOrder) {
    const CellMatrix y2 = range_of({{"y"}, {0.0}, {1.0}});
    const CellMatrix x2 = range_of({{"c"}, {"a"}, {"b"}});
    struct failure_case {
        const char* what;
        CellMatrix x, y, pvalue, max_bins;
        std::string message;
    };
    // For example, the y header case also passes pvalue 5, yet the header message wins. The last
    // case has a single target value, yet maxNumBins 0 is reported before the binary check.
    const std::vector<failure_case> cases = {
        {"x header", range_of({{1.0}, {"a"}, {"b"}}), range_of({{E}, {0.0}, {1.0}}), none, none,
         "Headers for variable names must be strings"},
        {"y header", x2, range_of({{E}, {0.0}, {1.0}}), num(5), none, "non string cell asked to be a string"},
        {"y cell", x2, range_of({{"y"}, {"n"}, {1.0}}), num(5), none, "non number cell asked to be a number"},
        {"rows", x2, range_of({{"y"}, {0.0}}), num(5), none, "The numbers of observations in x and y must be the same"},
        {"pvalue", x2, y2, num(1.5), num(0.5), "Input pvalue must be a number between 0 and 1"},
        {"pvalue", x2, y2, num(-0.1), none, "Input pvalue must be a number between 0 and 1"},
        {"pvalue", x2, y2, range_of({{"p"}}), none, "Input pvalue must be a number between 0 and 1"},
        {"max bins", x2, range_of({{"y"}, {3.0}, {3.0}}), num(0), num(0.5), "Input maxNumBins must be a positive integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both functions must give the same text for every case, so their shared checks run in the
        // same order.
        EXPECT_EQ(failure_of([&] { woe_xcat_ybin(c.x, c.y, c.pvalue, c.max_bins, none); }), c.message);
        EXPECT_EQ(failure_of([&] { woe_xcat_ycont(c.x, c.y, c.pvalue, c.max_bins, none); }), c.message);
    }
    // The binary check comes last, for one category and for none.
    EXPECT_EQ(failure_of([&] { woe_xcat_ybin(x2, range_of({{"y"}, {3.0}, {3.0}}), none, none, none); }),
              "Variable have 1 categories. It must be binary");
    // For a binary target, a header with no observations yields zero categories rather than an
    // empty-table message.
    EXPECT_EQ(failure_of([&] { woe_xcat_ybin(range_of({{"c"}}), range_of({{"y"}}), none, none, none); }),
              "Variable have 0 categories. It must be binary");
    // A continuous target with a header and no observation has nothing to bin.
    EXPECT_EQ(failure_of([&] { woe_xcat_ycont(range_of({{"c"}}), range_of({{"y"}}), none, none, none); }),
              "Input data table is empty");
    // maxNumBins 2.9 is 2; pvalue 0 and 1 are accepted.
    const CellMatrix three = range_of({{"c"}, {"a"}, {"b"}, {"d"}, {"a"}});
    // Three levels a, b and d, with target values 0 and 1.
    const CellMatrix y = range_of({{"y"}, {0.0}, {1.0}, {1.0}, {1.0}});
    // 20 rows is one fewer than the three-bin colour report and one more than the one-bin report,
    // showing that 2.9 becomes 2 bins. pvalue 1 is accepted.
    EXPECT_EQ(woe_xcat_ybin(three, y, num(1), num(2.9), none).RowsInStructure(), 13u + 6u + 1u);
    // The continuous report keeps all three levels, matching the 16 rows of the three-level report
    // above.
    EXPECT_EQ(woe_xcat_ycont(three, y, num(1), none, none).RowsInStructure(), 8u + 7u + 1u);
    EXPECT_NO_THROW(woe_xcat_ybin(three, y, num(0), none, none));
}

// The CSV holds the colour example's seven observations in the same order, so the file route must
// produce the range route's report.
TEST(WoeXcatFunctions, FromFileMatchesRanges) {
    scratch_folder folder;
    const std::string file = folder.write("d.csv", "c,y\nr,2\ng,1\nb,2\nr,1\ng,1\nb,1\nr,2\n");
    const CellMatrix from_file =
        woe_xcat_ybin_from_file(file, range_of({{"c"}}), range_of({{"y"}}), none, none, none, none);
    const CellMatrix from_ranges = woe_xcat_ybin(colour, target12, none, none, none);
    ASSERT_EQ(from_file.RowsInStructure(), from_ranges.RowsInStructure());
    // Row 0, the title cell, is skipped. Every other cell across the 12 columns must compare equal
    // with ==, with no tolerance.
    for (std::size_t r = 1; r < from_file.RowsInStructure(); ++r)
        for (std::size_t c = 0; c < 12; ++c) EXPECT_TRUE(from_file(r, c) == from_ranges(r, c)) << r << ", " << c;

    // A header-only file. Each target type fails with the same message its range call gives for a
    // header with no rows.
    const std::string empty = folder.write("e.csv", "c,y\n");
    EXPECT_EQ(failure_of([&] {
                  woe_xcat_ycont_from_file(empty, range_of({{"c"}}), range_of({{"y"}}), none, none, none, none);
              }),
              "Input data table is empty");
    EXPECT_EQ(failure_of([&] {
                  woe_xcat_ybin_from_file(empty, range_of({{"c"}}), range_of({{"y"}}), none, none, none, none);
              }),
              "Variable have 0 categories. It must be binary");
}
