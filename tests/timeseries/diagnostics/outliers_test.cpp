// detect_outlier: flags of the worked series, the band drawn from regular points only, row
// and column layouts, and messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "series_fixtures.h"
#include "tests/addin/range_builder.h"
#include "timeseries/diagnostics/diagnostics_functions.h"
#include "timeseries/diagnostics/outliers.h"

using namespace velquor;

namespace {

// Builds a column with no header row; detect_outlier reads every cell as data.
CellMatrix plain_column(const std::vector<double>& values) {
    CellMatrix x(values.size(), 1);
    for (std::size_t i = 0; i < values.size(); ++i) x(i, 0) = values[i];
    return x;
}

// A flag of 1 marks a regular point and 0 an outlier. The first numPoints values are always 1, and
// after them the band comes from the last numPoints regular points only. At 2 s.d. the band 10,
// 12, 11 has mean 11 and s = sqrt(2/3), about 0.82, and 13 lies 2 away, so it is flagged. A point
// must lie strictly inside the band: against the zero-width band of {5, 5}, or with numStdDev 0,
// even a deviation of 0 is flagged. With fewer values than numPoints every value is 1.
TEST(Outliers, Flags) {
    const std::vector<double> jump = {10, 12, 11, 13, 50, 12, 11};
    struct {
        std::vector<double> x;
        int points;
        double sds;
        std::vector<int> flags;
    } cases[] = {
        // The band before 50 is 12, 11, 13: mean 12, s = sqrt(2/3).
        {jump, 3, 3, {1, 1, 1, 1, 0, 1, 1}},
        // 13 is left out, so the band for 50 is still 10, 12, 11.
        {jump, 3, 2, {1, 1, 1, 0, 0, 1, 1}},
        {{5, 5, 5, 5, 5}, 2, 4, {1, 1, 0, 0, 0}},
        {jump, 2, 0, {1, 1, 0, 0, 0, 0, 0}},
        {{1, 2, 3}, 5, 1, {1, 1, 1}},
        {{7}, 2, 1, {1}},
    };
    // outlier_flags returns ints, so each whole vector of flags is compared at once.
    for (const auto& c : cases) EXPECT_EQ(outlier_flags(c.x, c.points, c.sds), c.flags);
}

TEST(Outliers, LayoutFollowsTheInput) {
    // Row 4 is the 50, flagged 0. Row 5 is the 12 after it, regular against the band 12, 11, 13.
    const CellMatrix column = detect_outlier(plain_column({10, 12, 11, 13, 50, 12, 11}), one(3.0), one(3.0));
    ASSERT_EQ(column.RowsInStructure(), 7u);
    ASSERT_EQ(column.ColumnsInStructure(), 1u);
    EXPECT_EQ(column(4, 0).NumericValue(), 0.0);
    EXPECT_EQ(column(5, 0).NumericValue(), 1.0);
    // The same values laid out as a row come back as a row. numPoints 3.9 truncates to 3 and so
    // matches the column result.
    const CellMatrix row = detect_outlier(range_of({{10.0, 12.0, 11.0, 13.0, 50.0, 12.0, 11.0}}), one(3.9), one(3.0));
    ASSERT_EQ(row.RowsInStructure(), 1u);
    ASSERT_EQ(row.ColumnsInStructure(), 7u);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(row(0, i).NumericValue(), column(i, 0).NumericValue());
    // A single number cell is a 1x1 range: one value, flagged regular.
    const CellMatrix single = detect_outlier(one(4.0), one(2.0), one(1.0));
    ASSERT_EQ(single.RowsInStructure(), 1u);
    EXPECT_EQ(single(0, 0).NumericValue(), 1.0);
}

// Shape and cell checks come before numPoints, and numPoints before numStdDev: a numPoints of 1
// with numStdDev left out reports numPoints. A row starting with "x" fails as a non-number,
// because no header is taken. numPoints must exceed 1, so 1.9 is refused as well as 1 and 0. A
// left-out or text numStdDev is refused; there is no default. The expected texts are spelled
// exactly as the code emits them.
TEST(Outliers, Messages) {
    const CellMatrix x = plain_column({1, 2, 3});
    const std::string points = "Input numPoints must be a positive integer larger than 1";
    const std::string sds = "Input numStdDev must be a positve number";
    struct {
        CellMatrix x, numPoints, numStdDev;
        std::string message;
    } cases[] = {
        {range_of({{1.0, 2.0}, {3.0, 4.0}}), one(1.0), left_out, "Input data for x must be in one row or one column"},
        {range_of({{1.0}, {E}}), one(1.0), left_out, "non number cell asked to be a number"},
        {range_of({{"x", 1.0}}), one(2.0), one(1.0), "non number cell asked to be a number"},
        {x, one(1.0), left_out, points},
        {x, one(1.9), one(1.0), points},
        {x, one(0.0), one(1.0), points},
        {x, left_out, one(1.0), points},
        {x, one("3"), one(1.0), points},
        {x, one(2.0), one(-0.1), sds},
        {x, one(2.0), left_out, sds},
        {x, one(2.0), one("1"), sds},
    };
    for (const auto& c : cases) EXPECT_EQ(failure_of([&] { detect_outlier(c.x, c.numPoints, c.numStdDev); }), c.message);
}

}  // namespace
