// The natural cubic spline: a hand-worked example, knot order, two knots, an independent
// natural spline with linear continuation, the one-knot failure and the worksheet's messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/addin/range_builder.h"
#include "tests/timeseries/diagnostics/series_fixtures.h"
#include "timeseries/smoothers/natural_cubic_spline.h"
#include "timeseries/smoothers/smoother_functions.h"

using namespace velquor;

namespace {

// Returns the interpolated values at the given points, in the order of the points.
std::vector<double> spline(const std::vector<double>& kx, const std::vector<double>& ky,
                           const std::vector<double>& points) {
    std::vector<double> result;
    natural_cubic_spline_interpolate(kx, ky, points, result);
    return result;
}

// Outside the knots the spline continues as a line with the end slope. At -1 that gives 0 + 1.5 *
// (-1) = -1.5, and at 3 it gives 0 - 1.5 = -1.5. At 0.5 the value is 0.75 - 0.0625 = 11/16.
TEST(NaturalCubicSpline, ThreeKnotsInAnyOrder) {
    // On [0, 1]: 1.5 t - 0.5 t^3, mirrored on [1, 2]; end slopes 1.5 and -1.5.
    const std::vector<double> points = {-1, 0, 0.5, 1, 1.5, 2, 3};
    const std::vector<double> expected = {-1.5, 0, 11.0 / 16, 1, 11.0 / 16, 0, -1.5};
    EXPECT_EQ(spline({0, 1, 2}, {0, 1, 0}, points), expected);
    // The same knots shuffled, each y moving with its x, must give identical bits, so knot order
    // cannot affect the result.
    EXPECT_EQ(spline({2, 0, 1}, {0, 0, 1}, points), expected);
}

TEST(NaturalCubicSpline, TwoKnotsGiveTheirLine) {
    // The two knots are given in descending order. The line through (1, 3) and (3, 7) has slope 2
    // and intercept 1, so -1 maps to -1 and 5 maps to 11.
    EXPECT_EQ(spline({3, 1}, {7, 3}, {-1, 1, 2, 3, 5}), (std::vector<double>{-1, 3, 5, 7, 11}));
}

TEST(NaturalCubicSpline, MatchesAnIndependentNaturalSpline) {
    // Values from an independent natural-spline implementation, continued outside the knots with
    // its derivative at the end knot. Points equal to knots give their y exactly.
    const std::vector<double> kx = {3.1, 0.0, 5.2, 1.3, 7.0, 2.9, 0.7, 4.6};
    const std::vector<double> ky = {-0.4, 1.2, 2.5, 0.3, -1.1, 0.9, 2.0, 1.7};
    const std::vector<double> points = {-2.0, 0.0, 0.35, 1.0, 2.95, 3.1, 4.0, 6.3, 7.0, 9.5};
    // Points -2.0 and 9.5 lie beyond the knots at 0.0 and 7.0, so they test the linear
    // continuation.
    const std::vector<double> expected = {-3.903956866949815, 1.2, 1.9698943387871632, 1.1387791703171515,
                                          0.5869307451313467, -0.4, -0.5093487465329996, 0.9114153899705052,
                                          -1.1, -8.67270891364213};
    const std::vector<double> s = spline(kx, ky, points);
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(s[i], expected[i], 1e-12) << points[i];
    // Points 0.0, 3.1 and 7.0 equal knots, the last being the largest knot, and must return their
    // y with no rounding.
    EXPECT_EQ(s[1], 1.2);
    EXPECT_EQ(s[5], -0.4);
    EXPECT_EQ(s[8], -1.1);
}

TEST(NaturalCubicSpline, OneKnotFails) {
    EXPECT_EQ(failure_of([] { spline({1}, {2}, {0.5}); }), "The number of knots must be at least 2");
    std::vector<double> b, c, d;
    // The coefficient routine is expected to report the same message for the two knots given here.
    EXPECT_EQ(failure_of([&] { natural_cubic_spline_coefficients({0, 1}, {0, 2}, b, c, d); }),
              "The number of knots must be at least 2");
    EXPECT_EQ(failure_of([] {
                  // The worksheet function passes the same failure through.
                  natural_cubic_spline(series({1}), column_of({2}, "y"), series({0.5}));
              }),
              "The number of knots must be at least 2");
}

TEST(NaturalCubicSpline, WorksheetTableAndMessages) {
    // The points header has its spaces trimmed to "at". The value at 3 lies beyond the last knot,
    // which gives the continued -1.5.
    const CellMatrix t = natural_cubic_spline(column_of({0, 1, 2}, "kx"), column_of({0, 1, 0}, "ky"),
                                              column_of({0.5, 3}, " at "));
    ASSERT_EQ(t.RowsInStructure(), 3u);
    ASSERT_EQ(t.ColumnsInStructure(), 2u);
    EXPECT_EQ(t(0, 0).StringValue(), "at");
    EXPECT_EQ(t(0, 1).StringValue(), "Splined Value");
    EXPECT_EQ(t(1, 0).NumericValue(), 0.5);
    EXPECT_EQ(t(1, 1).NumericValue(), 11.0 / 16);
    EXPECT_EQ(t(2, 1).NumericValue(), -1.5);

    const CellMatrix k = series({0, 1, 2}), column2 = range_of({{"a", "b"}, {1.0, 2.0}});
    const CellMatrix numeric_header = range_of({{1.0}, {2.0}}), header_only = range_of({{"h"}});
    // The cases run through the knot x, then the knot y, then the points, with the message
    // expected for each.
    struct {
        CellMatrix kx, ky, x;
        std::string message;
    } cases[] = {
        {header_only, k, k, "there is no input data for xKnots"},
        {column2, k, k, "Input data for xKnots must be in one column"},
        {numeric_header, k, k, "Header for variable name xKnots must be a string"},
        {range_of({{"h"}, {"a"}}), k, k, "non number cell asked to be a number"},
        {k, header_only, k, "there is no input data for yKnots"},
        {k, column2, k, "Input data for yKnots must be in one column"},
        {k, numeric_header, k, "Header for variable name yKnots must be a string"},
        {series({0, 1, 2, 3}), k, k, "The sizes of xKnots and yKnots must be equal"},
        {k, k, header_only, "there is no input data for x"},
        {k, k, column2, "Input data for x must be in one column"},
        {k, k, numeric_header, "Header for variable name x must be a string"},
    };
    // The knot checks come first, so a bad xKnots is reported even though the other inputs are
    // valid.
    for (const auto& c : cases) EXPECT_EQ(failure_of([&] { natural_cubic_spline(c.kx, c.ky, c.x); }), c.message);
}

}  // namespace
