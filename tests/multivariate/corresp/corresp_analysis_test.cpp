// The worksheet function corresp_analysis: readers, report layout and messages, checked on small
// tables whose values follow by hand.
#include "multivariate/corresp/corresp_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {

using texts = std::vector<std::string>;

// A 1 x 1 matrix passed for numDim or for the supplementary rows or columns when a call leaves
// them out.
const CellMatrix left_out(1, 1);
// A 2 x 2 table: X2 = n (ad - bc)^2 / (r1 r2 c1 c2) = 65 * 550^2 / (30 * 35 * 40 * 25).
const CellMatrix two_by_two = range_of({{E, "a", "b"}, {"x", 10.0, 20.0}, {"y", 30.0, 5.0}});
// Here ad - bc = 50 - 600 = -550, so X2 = 65 * 302500 / 1050000, about 18.73. With df 1, all of it
// lies on one axis.
const double x2_two_by_two = 65.0 * 550.0 * 550.0 / (30.0 * 35.0 * 40.0 * 25.0);

// Column 0 as texts; "#" marks a number, "" an empty cell.
texts column0(const CellMatrix& m) {
    texts out;
    for (std::size_t i = 0; i < m.RowsInStructure(); ++i) {
        const CellValue& c = m(i, 0);
        // Numbers become "#" and empty cells "", so the layout can be compared without the values.
        out.push_back(c.IsAString() ? c.StringValue() : c.IsEmpty() ? "" : "#");
    }
    return out;
}
texts row_texts(const CellMatrix& m, std::size_t r) {
    texts out;
    for (std::size_t j = 0; j < m.ColumnsInStructure(); ++j)
        out.push_back(m(r, j).IsAString() ? m(r, j).StringValue() : m(r, j).IsEmpty() ? "" : "#");
    return out;
}
double num(const CellMatrix& m, std::size_t r, std::size_t c) { return m(r, c).NumericValue(); }

// The 51 column-0 texts of a 2 x 2 report with one axis, before the end row. The Dim label "1" is
// a text cell, not a number.
const texts active_column0 = {
    "Correspondence Analysis", "", "Cross Table in Frequencies", "Frequencies", "x", "y", "Total", "",
    "Cross Table in Percents", "Percents", "x", "y", "Total", "", "Contributions to the Total Chi-Square", "Rows",
    "Columns", "DF", "", "Chi-Square Percents", "x", "y", "Total", "", "Row Profiles", "Row Percents", "x", "y",
    "Total", "", "Column Profiles", "Column Percents", "x", "y", "Total", "", "Principal Inertias", "Dim", "1",
    "Total", "", "Row Profiles", "Row Label", "x", "y", "", "Column Profiles", "Column Label", "a", "b", ""};
const std::string end_row = "End of output: corresp_analysis";

texts concat(std::initializer_list<texts> parts) {
    texts out;
    for (const texts& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// 7 columns because the widest header, Row Label to Quality, spans seven cells.
TEST(CorrespAnalysis, TwoByTwoLayout) {
    const CellMatrix r = corresp_analysis(two_by_two, left_out, left_out, left_out);
    ASSERT_EQ(r.RowsInStructure(), 52u);
    ASSERT_EQ(r.ColumnsInStructure(), 7u);
    EXPECT_EQ(column0(r), concat({active_column0, {end_row}}));
    EXPECT_EQ(row_texts(r, 3), (texts{"Frequencies", "a", "b", "Total", "", "", ""}));
    // x's row total in the Total column: 10 + 20.
    EXPECT_EQ(num(r, 4, 3), 30.0);
    EXPECT_EQ(num(r, 6, 1), 40.0);
    EXPECT_EQ(num(r, 6, 3), 65.0);
    // Percents are fractions of the grand total, so x's b cell is 20 / 65.
    EXPECT_DOUBLE_EQ(num(r, 10, 2), 20.0 / 65.0);
    EXPECT_DOUBLE_EQ(num(r, 12, 3), 1.0);
    EXPECT_EQ(row_texts(r, 15), (texts{"Rows", "#", "Chi-Square", "#", "", "", ""}));
    EXPECT_EQ(row_texts(r, 16), (texts{"Columns", "#", "P-Value", "#", "", "", ""}));
    // The Rows line holds the row count 2 beside the chi-square, and the Columns line holds the
    // p-value.
    EXPECT_EQ(num(r, 15, 1), 2.0);
    EXPECT_NEAR(num(r, 15, 3), x2_two_by_two, 1e-12);
    // With one degree of freedom the upper chi-square tail is erfc(sqrt(X2 / 2)). The bound is
    // looser than for the chi-square itself.
    EXPECT_NEAR(num(r, 16, 3), std::erfc(std::sqrt(x2_two_by_two / 2.0)), 1e-7);
    // DF is (2 - 1) * (2 - 1).
    EXPECT_EQ(num(r, 17, 1), 1.0);
    // Chi-square shares: (n_ij - e_ij)^2 / e_ij / X2; e_11 = 30 * 40 / 65.
    const double e11 = 30.0 * 40.0 / 65.0;
    // e11 is about 18.46, so x's share in column a is (10 - 18.46)^2 / 18.46 / 18.73, about 0.207.
    EXPECT_NEAR(num(r, 20, 1), (10.0 - e11) * (10.0 - e11) / e11 / x2_two_by_two, 1e-12);
    EXPECT_DOUBLE_EQ(num(r, 26, 2), 20.0 / 30.0);                        // row profile
    // The Total row of the row profiles is the average profile, with column a's share 40 / 65.
    EXPECT_DOUBLE_EQ(num(r, 28, 1), 40.0 / 65.0);
    EXPECT_DOUBLE_EQ(num(r, 32, 2), 20.0 / 25.0);                        // column profile
    // Column 3 of the column profiles holds the row masses, so x gets 30 / 65.
    EXPECT_DOUBLE_EQ(num(r, 32, 3), 30.0 / 65.0);
    EXPECT_EQ(num(r, 34, 1), 1.0);
    EXPECT_EQ(row_texts(r, 37), (texts{"Dim", "Eigenvalue", "Percent", "Cum Percent", "Chi-Square", "", ""}));
    // The single eigenvalue equals the total inertia X2 / n, about 0.288.
    EXPECT_NEAR(num(r, 38, 1), x2_two_by_two / 65.0, 1e-13);
    EXPECT_NEAR(num(r, 38, 2), 1.0, 1e-13);  // percents as fractions
    EXPECT_NEAR(num(r, 38, 4), x2_two_by_two, 1e-11);
    // The Total row fills the eigenvalue and chi-square columns and leaves the percent columns
    // empty.
    EXPECT_EQ(row_texts(r, 39), (texts{"Total", "#", "", "", "#", "", ""}));
    EXPECT_EQ(row_texts(r, 41), (texts{"Row Profiles", "", "Principal Coordinates", "Standard Coordinates",
                                       "Contribution", "Squared Correlation", ""}));
    EXPECT_EQ(row_texts(r, 42), (texts{"Row Label", "Mass", "F_1", "X_1", "Ctr_1", "Corr_1", "Quality"}));
    EXPECT_EQ(row_texts(r, 47), (texts{"Column Label", "Mass", "G_1", "Y_1", "Ctr_1", "Corr_1", "Quality"}));
    // One axis: |f_x| is the chi-square distance of row x's profile, sqrt(121 / 360).
    EXPECT_DOUBLE_EQ(num(r, 43, 1), 30.0 / 65.0);
    // x's profile (1/3, 2/3) differs from the average (8/13, 5/13) by -11/39 and 11/39. Weighting
    // the squares by 13/8 and 13/5 gives 121/360. Only the size is checked, because an axis' sign
    // is free.
    EXPECT_NEAR(std::fabs(num(r, 43, 2)), std::sqrt(121.0 / 360.0), 1e-13);
    // With one axis, every point's quality in column 6 is 1.
    EXPECT_NEAR(num(r, 43, 6), 1.0, 1e-12);
    // The column contributions to the single axis add up to 1.
    EXPECT_NEAR(num(r, 48, 4) + num(r, 49, 4), 1.0, 1e-13);
}

// s1 equals row x and s2 is a tenth of it, so both share x's profile.
const CellMatrix sup_rows = range_of({{"s1", 10.0, 20.0}, {"s2", 1.0, 2.0}});
// c1 equals column a. Seven supplementary columns make the report one column wider than the active
// layout.
const CellMatrix sup_cols = range_of({{"c1", "c2", "c3", "c4", "c5", "c6", "c7"},
                                      {10.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
                                      {30.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0}});
// Three sub-blocks, each with a title, a header, s1, s2 and a blank. Supplementary rows get no
// Total line.
const texts sup_row_column0 = {"Supplementary Rows in Frequencies", "Frequencies", "s1", "s2", "",
                               "Supplementary Row Profiles", "Row Percents", "s1", "s2", "",
                               "Supplementary Row Profiles", "Row Label", "s1", "s2", ""};
// Supplementary columns are listed first against the active rows x and y with a Total, then one
// line per column in the coordinate block.
const texts sup_col_column0 = {"Supplementary Columns in Frequencies", "Frequencies", "x", "y", "Total", "",
                               "Supplementary Column Profiles", "Column Percents", "x", "y", "Total", "",
                               "Supplementary Column Profiles", "Column Label", "c1", "c2", "c3", "c4", "c5",
                               "c6", "c7", ""};

TEST(CorrespAnalysis, SupplementaryRows) {
    const CellMatrix r = corresp_analysis(two_by_two, left_out, sup_rows, left_out);
    // 67 rows: the active 51, the 15 supplementary-row lines and the end row.
    ASSERT_EQ(r.RowsInStructure(), 52u + 3 * 2 + 9);
    ASSERT_EQ(r.ColumnsInStructure(), 7u);
    EXPECT_EQ(column0(r), concat({active_column0, sup_row_column0, {end_row}}));
    EXPECT_EQ(row_texts(r, 52), (texts{"Frequencies", "a", "b", "Total", "", "", ""}));
    EXPECT_EQ(num(r, 53, 3), 30.0);
    // s2's profile share for b is 2 / 3, on the s2 line of the profile block.
    EXPECT_DOUBLE_EQ(num(r, 59, 2), 2.0 / 3.0);
    EXPECT_EQ(num(r, 59, 3), 1.0);
    EXPECT_EQ(row_texts(r, 62), (texts{"Row Label", "Mass", "F_1", "X_1", "Ctr_1", "Corr_1", "Quality"}));
    // s1 repeats row x: same coordinates; mass and contribution are 0.
    EXPECT_EQ(num(r, 63, 1), 0.0);
    EXPECT_EQ(num(r, 63, 4), 0.0);
    // Columns 2, 3, 5 and 6 are F_1, X_1, Corr_1 and Quality. Each must match row x at row 43, for
    // s1 and s2 alike.
    for (std::size_t c : {2u, 3u, 5u, 6u}) EXPECT_NEAR(num(r, 63, c), num(r, 43, c), 1e-12);
    for (std::size_t c : {2u, 3u, 5u, 6u}) EXPECT_NEAR(num(r, 64, c), num(r, 43, c), 1e-12);
}

TEST(CorrespAnalysis, SupplementaryColumnsWidenTheTable) {
    const CellMatrix r = corresp_analysis(two_by_two, left_out, left_out, sup_cols);
    // 74 rows: the active 51, 22 supplementary-column lines and the end row. There are 8 columns:
    // a label plus c1 to c7.
    ASSERT_EQ(r.RowsInStructure(), 52u + 2 * 2 + 7 + 11);
    ASSERT_EQ(r.ColumnsInStructure(), 8u);
    EXPECT_EQ(column0(r), concat({active_column0, sup_col_column0, {end_row}}));
    EXPECT_EQ(row_texts(r, 52), (texts{"Frequencies", "c1", "c2", "c3", "c4", "c5", "c6", "c7"}));
    // In the Total row of the supplementary frequencies, c1 sums to 10 + 30.
    EXPECT_EQ(num(r, 55, 1), 40.0);
    // x's column percent for c1 is 10 / 40.
    EXPECT_DOUBLE_EQ(num(r, 59, 1), 0.25);
    EXPECT_EQ(num(r, 61, 7), 1.0);
    // The eighth cell is empty because the coordinate header needs only seven.
    EXPECT_EQ(row_texts(r, 64), (texts{"Column Label", "Mass", "G_1", "Y_1", "Ctr_1", "Corr_1", "Quality", ""}));
    // c1 repeats column a.
    for (std::size_t c : {2u, 3u, 5u, 6u}) EXPECT_NEAR(num(r, 65, c), num(r, 48, c), 1e-12);
}

TEST(CorrespAnalysis, SupplementaryRowsAndColumns) {
    const CellMatrix r = corresp_analysis(two_by_two, left_out, sup_rows, sup_cols);
    // The row block precedes the column block, then the end row: 51 + 15 + 22 + 1.
    ASSERT_EQ(r.RowsInStructure(), 52u + 15 + 22);
    EXPECT_EQ(column0(r), concat({active_column0, sup_row_column0, sup_col_column0, {end_row}}));
}

// Ranges holding only labels, with no frequency cells, add no supplementary blocks.
TEST(CorrespAnalysis, LabelOnlySupplementsAreIgnored) {
    const CellMatrix r =
        corresp_analysis(two_by_two, left_out, range_of({{"s1"}, {"s2"}}), range_of({{"c1", "c2"}}));
    EXPECT_EQ(r.RowsInStructure(), 52u);
}

TEST(CorrespAnalysis, MoreDimensionsThanAxes) {
    const CellMatrix table =
        range_of({{E, "a", "b", "c"}, {"x", 10.0, 2.0, 5.0}, {"y", 3.0, 12.0, 4.0}, {"z", 6.0, 5.0, 15.0}});
    // numDim 5 exceeds the min(3, 3) - 1 = 2 axes available and is cut to 2.
    const CellMatrix r = corresp_analysis(table, CellMatrix(5.0), left_out, left_out);
    // m = k = 2: 6 * 3 + 3 + 2 + 37 rows, 4 * 2 + 3 columns.
    ASSERT_EQ(r.RowsInStructure(), 60u);
    ASSERT_EQ(r.ColumnsInStructure(), 11u);
    // Axis labels are text. Each axis line has an Eigenvalue, Percent, Cum Percent and Chi-Square.
    EXPECT_EQ(row_texts(r, 43), (texts{"1", "#", "#", "#", "#", "", "", "", "", "", ""}));
    EXPECT_EQ(row_texts(r, 44), (texts{"2", "#", "#", "#", "#", "", "", "", "", "", ""}));
    EXPECT_EQ(row_texts(r, 45)[0], "Total");
    // The Cum Percent of the last axis is 1.
    EXPECT_NEAR(num(r, 44, 3), 1.0, 1e-13);
    EXPECT_EQ(row_texts(r, 48), (texts{"Row Label", "Mass", "F_1", "F_2", "X_1", "X_2", "Ctr_1", "Ctr_2", "Corr_1",
                                       "Corr_2", "Quality"}));
    EXPECT_NEAR(num(r, 49, 10), 1.0, 1e-12);  // all axes kept
    // 2.9 is read as 2, an empty cell as 2: the same report.
    const CellMatrix twoAxes = corresp_analysis(table, left_out, left_out, left_out);
    // Only the axis header line is compared across the three calls.
    EXPECT_EQ(row_texts(corresp_analysis(table, CellMatrix(2.9), left_out, left_out), 48), row_texts(twoAxes, 48));
    EXPECT_EQ(row_texts(twoAxes, 48), row_texts(r, 48));
}

// The corner cell is never shown. The expectations show labels of any type becoming trimmed text,
// a frequency cell "12abc" read as 12, and non-numeric cells read as 0.
TEST(CorrespAnalysis, LabelsAndBodyCells) {
    const CellMatrix table =
        range_of({{"ignored", "  \t", 3.5}, {7.0, "12abc", 4.0}, {true, E, 5.0}, {" y\n", "abc", 2.0}});
    const CellMatrix r = corresp_analysis(table, left_out, left_out, left_out);
    // The whitespace-only label becomes an empty text but stays a string cell, and 3.5 becomes
    // "3.5".
    EXPECT_EQ(row_texts(r, 3), (texts{"Frequencies", "", "3.5", "Total", "", "", ""}));
    ASSERT_TRUE(r(3, 1).IsAString());
    EXPECT_EQ(row_texts(r, 4)[0], "7");
    EXPECT_EQ(row_texts(r, 5)[0], "TRUE");
    EXPECT_EQ(row_texts(r, 6)[0], "y");
    // Row 7 counts 12. In column 1, row TRUE and row y both count 0.
    EXPECT_EQ(num(r, 4, 1), 12.0);
    EXPECT_EQ(num(r, 5, 1), 0.0);
    EXPECT_EQ(num(r, 6, 1), 0.0);
    // Column 1 totals 12, and the grand total is 12 plus column 2's 4 + 5 + 2.
    EXPECT_EQ(num(r, 7, 1), 12.0);
    EXPECT_EQ(num(r, 7, 3), 23.0);
}

// Each case breaks several rules where it can, so its message shows which check comes first: table
// shape, then numDim, then non-number supplementary cells, then supplementary widths, then
// heights, and last the chi-square test.
TEST(CorrespAnalysis, MessagesInOrder) {
    const std::string shape = "Input table must have the first row as column labels and the first column as row labels";
    const std::string dims = "Input numDim must be a positive integer";
    const std::string nonNumber = "non number cell asked to be a number";
    const std::string width = "Supplementary rows must have the same number of columns as crossTable";
    const std::string height = "Supplementary columns must have the same number of rows as crossTable";
    const CellMatrix badWidth = range_of({{"s", 1.0, 2.0, 3.0}});
    const CellMatrix textFrequency = range_of({{"s", 1.0, "2"}});
    const CellMatrix badHeight = range_of({{"c"}, {1.0}, {2.0}, {3.0}});
    // A table with one data row passes every input check and fails in the chi-square test with df
    // 0. The all-zero row y fails in gcf. Both texts reach the caller as raised, including gcf's
    // trailing line feed.
    const struct {
        CellMatrix table, numDim, supRows, supCols;
        std::string message;
    } cases[] = {
        {range_of({{E, "a", "b"}}), CellMatrix(0.0), left_out, left_out, shape},
        {range_of({{E}, {"x"}, {"y"}}), left_out, left_out, left_out, shape},
        {two_by_two, CellMatrix(0.0), textFrequency, left_out, dims},
        {two_by_two, CellMatrix(-1.0), left_out, left_out, dims},
        {two_by_two, CellMatrix("two"), left_out, left_out, dims},
        {two_by_two, left_out, textFrequency, badHeight, nonNumber},
        {two_by_two, left_out, range_of({{"s", 1.0, "x", 3.0}}), left_out, nonNumber},
        {two_by_two, left_out, badWidth, badHeight, width},
        {range_of({{E, "a", "b"}, {"x", 1.0, 2.0}}), left_out, left_out, badHeight, height},
        {range_of({{E, "a", "b"}, {"x", 1.0, 2.0}}), left_out, left_out, left_out,
         "Invalid arguments in function gammp()"},
        {range_of({{E, "a", "b"}, {"x", 1.0, 2.0}, {"y", 0.0, 0.0}, {"z", 3.0, 1.0}}), left_out, left_out, left_out,
         "a too large, ITMAX too small in gcf\n"},
    };
    // Each case runs the whole function, so the first failing check decides the message.
    for (const auto& c : cases)
        EXPECT_EQ(failure_of([&] { corresp_analysis(c.table, c.numDim, c.supRows, c.supCols); }), c.message);
}

}  // namespace
