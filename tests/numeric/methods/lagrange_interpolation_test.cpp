/*
 * Tests the Lagrange interpolation kernel and its worksheet wrapper. lagrange_coefficients turns
 * points into ascending polynomial coefficients, and polynomial_term renders one coefficient and
 * power as text. Lagrange_interpolation checks two headed columns, takes the variable name from
 * the x header and lays out the terms, powers and coefficients as a table. The wrapper checks that
 * the sizes match before it checks the sheet limit, and it refuses oversize input before any
 * coefficients are formed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/sheet_limits.h"
#include "numeric/lagrange_interpolation.h"
#include "numeric/polynomials.h"
#include "numeric/polynomials.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

TEST(LagrangeCoefficients, RecoverThePolynomialThroughItsPoints) {
    // 1 + x + x^2 at 0, 1, 2.
    std::vector<double> c = lagrange_coefficients({0, 1, 2}, {1, 3, 7});
    // Coefficients come back in ascending powers, one per point, so three points give the
    // constant, x and x^2 coefficients.
    ASSERT_EQ(c.size(), 3u);
    for (double v : c) EXPECT_NEAR(v, 1.0, 1e-14);
    // 2 - x + 0.5x^3 at four unevenly spaced points, in no particular order.
    const std::vector<double> x{3, -1, 0.5, 2};
    std::vector<double> y;
    // The abscissas need no sorting: y follows the same x order, and the coefficients still come
    // out in ascending powers.
    for (double t : x) y.push_back(2 - t + 0.5 * t * t * t);
    c = lagrange_coefficients(x, y);
    const std::vector<double> expected{2, -1, 0, 0.5};
    ASSERT_EQ(c.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(c[k], expected[k], 1e-13) << k;
    // A repeated abscissa divides by zero.
    EXPECT_FALSE(std::isfinite(lagrange_coefficients({1, 1}, {2, 3})[0]));
}

TEST(PolynomialTerms, SignsPowersAndTheVariableName) {
    // Only the power-0 term lacks a leading ' + ' or ' - '. A negative one starts with '- ' and a
    // space, power 1 omits '^1', and a zero coefficient is still written out.
    EXPECT_EQ(polynomial_term(1.5, 0, "x"), "1.5");
    EXPECT_EQ(polynomial_term(-1, 0, "x"), "- 1");
    EXPECT_EQ(polynomial_term(2, 1, "x"), " + 2 * x");
    EXPECT_EQ(polynomial_term(0, 1, "t"), " + 0 * t");
    EXPECT_EQ(polynomial_term(-0.5, 2, "x"), " - 0.5 * x^2");
    EXPECT_EQ(polynomial_term(0.1, 12, "rate"), " + 0.1 * rate^12");
}

TEST(LagrangeInterpolation, ReportsTermsPowersAndCoefficients) {
    // The header ' x ' names the variable, and the terms use 'x' without the spaces. Rows are the
    // title, the column headings, one row per point and an empty row, so three points give six.
    CellMatrix table = Lagrange_interpolation(range_of({{" x "}, {0.0}, {1.0}, {2.0}}), range_of({{"y"}, {1.0}, {3.0}, {7.0}}));
    ASSERT_EQ(table.RowsInStructure(), 6u);
    ASSERT_EQ(table.ColumnsInStructure(), 3u);
    EXPECT_EQ(table(0, 0), CellValue("Lagrange Interpolation"));
    EXPECT_EQ(table(1, 0), CellValue("Polynomial"));
    EXPECT_EQ(table(1, 1), CellValue("Power"));
    EXPECT_EQ(table(1, 2), CellValue("Coefficient"));
    const char* terms[] = {"1", " + 1 * x", " + 1 * x^2"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(table(k + 2, 0), CellValue(terms[k]));
        EXPECT_EQ(table(k + 2, 1), CellValue(double(k)));
        EXPECT_NEAR(table(k + 2, 2).NumericValue(), 1.0, 1e-14);
    }
    for (int j = 0; j < 3; ++j) EXPECT_TRUE(table(5, j).IsEmpty());

    // One point gives a constant polynomial in four rows, with the term text '2' and the
    // coefficient 2.
    CellMatrix one = Lagrange_interpolation(range_of({{"x"}, {5.0}}), range_of({{"y"}, {2.0}}));
    ASSERT_EQ(one.RowsInStructure(), 4u);
    EXPECT_EQ(one(2, 0), CellValue("2"));
    EXPECT_EQ(one(2, 2), CellValue(2.0));
}

TEST(LagrangeInterpolation, BadArgumentsHaveTheirMessages) {
    const CellMatrix y = range_of({{"y"}, {1.0}, {2.0}});
    EXPECT_EQ(failure_of([&] { Lagrange_interpolation(range_of({{"x", "z"}, {1.0, 2.0}}), y); }),
              "Input x must be in one column");
    EXPECT_EQ(failure_of([&] { Lagrange_interpolation(range_of({{"x"}, {1.0}, {2.0}}), range_of({{"y", 1.0, 2.0}})); }),
              "Input y must be in one column");
    EXPECT_EQ(failure_of([&] { Lagrange_interpolation(range_of({{"x"}, {0.0}, {1.0}, {2.0}}), y); }),
              "The size of input x must be the same as the size of input y");
    // Headers must be strings and data cells numbers, and the cell accessors' own messages reach
    // the caller.
    EXPECT_EQ(failure_of([&] { Lagrange_interpolation(range_of({{1.0}, {0.0}, {1.0}}), y); }),
              "non string cell asked to be a string");
    EXPECT_EQ(failure_of([&] { Lagrange_interpolation(range_of({{"x"}, {0.0}, {"a"}}), y); }),
              "non number cell asked to be a number");
    // Headers alone hold no data point.
    EXPECT_EQ(failure_of([] { Lagrange_interpolation(range_of({{"x"}}), range_of({{"y"}})); }),
              "Input x and y must hold at least one data point below their headers");
}

// One table row per point: a column of 1048574 points under its header would need 1048577 rows,
// refused before the coefficients (whose work grows with the cube of the points) are formed.
TEST(LagrangeInterpolation, PointsBeyondTheSheetAreRefusedBeforeTheWork) {
    auto column = [](const char* name, std::size_t points) {
        // Row 0 is the header, and rows 1 to points hold 1, 2, ..., points.
        CellMatrix m(points + 1, 1);
        m(0, 0) = name;
        for (std::size_t i = 1; i <= points; ++i) m(i, 0) = static_cast<double>(i);
        return m;
    };
    const CellMatrix x = column("x", 1048574);
    // 1048574 points plus the title, the headings and the empty row make 1048577 rows, one more
    // than the 1048576 that fit.
    EXPECT_EQ(failure_of([&] { Lagrange_interpolation(x, column("y", 1048574)); }),
              result_too_large_message(1048577, 3));
    // With y one point short, the mismatch is reported instead, so the size check runs before the
    // sheet check.
    EXPECT_EQ(failure_of([&] { Lagrange_interpolation(x, column("y", 1048573)); }),
              "The size of input x must be the same as the size of input y");
}
