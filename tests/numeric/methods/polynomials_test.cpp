/*
 * Tests the polynomial kernels and their worksheet wrappers. polynomial_roots finds real and
 * complex roots from ascending coefficients, poly_multiply convolves two coefficient lists, and
 * poly_from_roots expands real roots. poly_roots and poly_prod validate cells and lay the results
 * out as tables. Expected coefficients are built by from_factors from known roots, and found roots
 * are sorted before comparison because the order they come back in is not fixed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>

#include "core/sheet_limits.h"
#include "numeric/polynomial_functions.h"
#include "numeric/polynomials.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {

using root_list = std::vector<std::complex<double>>;

// Strict ordering by real part, then imaginary part, so root lists compare as sets whatever order
// they are returned in.
bool by_real_then_imag(const std::complex<double>& a, const std::complex<double>& b) {
    return a.real() != b.real() ? a.real() < b.real() : a.imag() < b.imag();
}

// Each row of the result must hold exactly two values, the real and the imaginary part.
root_list sorted_roots(const row_matrix& roots) {
    root_list list;
    for (const auto& row : roots) {
        EXPECT_EQ(row.size(), 2u);
        list.emplace_back(row[0], row[1]);
    }
    std::sort(list.begin(), list.end(), by_real_then_imag);
    return list;
}

// Ascending coefficients of the monic product of (x - r) over the roots, complex pairs included.
std::vector<double> from_factors(const root_list& roots) {
    std::vector<std::complex<double>> p{1.0};
    for (const auto& r : roots) {
        // Multiplying by (x - r) moves each p[k] up one power as x * p[k] and adds -r * p[k] at
        // its own power. For example, the roots -1 and 1 give {1} -> {1, 1} -> {-1, 0, 1}, which
        // is x^2 - 1.
        std::vector<std::complex<double>> next(p.size() + 1, 0.0);
        for (std::size_t k = 0; k < p.size(); ++k) {
            next[k + 1] += p[k];
            next[k] -= r * p[k];
        }
        p = next;
    }
    std::vector<double> real;
    // Only the real parts are kept, and they are the true coefficients when every complex root
    // comes with its conjugate.
    for (const auto& c : p) real.push_back(c.real());
    return real;
}

}  // namespace

TEST(PolynomialRoots, RootsAreTheFactorisationsRootsAsASet) {
    const root_list cases[] = {
        {{-1, 0}, {1, 0}},
        {{0, -1}, {0, 1}},
        {{-3, 0}, {0, 0}, {1, 0}, {2, 0}},
        {{-2, -1}, {-2, 1}, {0.5, 0}, {4, -3}, {4, 3}, {7, 0}},
        {{-1, 0}},
    };
    for (root_list expected : cases) {
        std::vector<double> coefficients = from_factors(expected);
        // Scaling every coefficient leaves the roots unchanged.
        for (double& c : coefficients) c *= -2.5;  // a leading coefficient other than 1
        root_list found = sorted_roots(polynomial_roots(coefficients));
        std::sort(expected.begin(), expected.end(), by_real_then_imag);
        ASSERT_EQ(found.size(), expected.size());
        // The tolerance is absolute on the complex distance, even for roots as large as 7.
        for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_LT(std::abs(found[k] - expected[k]), 1e-9) << k;
    }
}

TEST(PolynomialRoots, NegligibleLeadingCoefficientsAreDropped) {
    // In ascending order 1e-15 is the x^3 coefficient, and it is dropped along with the zero below
    // it. That leaves 2 + 4x, whose single root is -0.5 with an imaginary part of exactly 0.
    row_matrix roots = polynomial_roots({2, 4, 0, 1e-15});
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_DOUBLE_EQ(roots[0][0], -0.5);
    EXPECT_EQ(roots[0][1], 0.0);
    // A small coefficient below the leading one stays.
    EXPECT_EQ(polynomial_roots({1e-20, 0, 1}).size(), 2u);
}

TEST(PolynomialRoots, DegenerateCoefficientsFail) {
    // 1e-14 also counts as negligible, so nothing remains, and an empty list fails the same way.
    EXPECT_EQ(failure_of([] { polynomial_roots({0, 0, 1e-14}); }), "All coefficients are 0");
    EXPECT_EQ(failure_of([] { polynomial_roots({}); }), "All coefficients are 0");
    // The trailing zero is dropped, leaving only the constant 5.
    EXPECT_EQ(failure_of([] { polynomial_roots({5, 0}); }), "Only have constant coefficient");
    EXPECT_EQ(failure_of([] { polynomial_roots({5}); }), "Only have constant coefficient");
}

TEST(PolynomialProduct, ConvolvesTheCoefficients) {
    EXPECT_EQ(poly_multiply({1, 1}, {1, 1}), (std::vector<double>{1, 2, 1}));
    // A trailing zero in an input survives in the product, since lengths add minus one: 1 + 2 - 1
    // = 2.
    EXPECT_EQ(poly_multiply({1}, {3, 0}), (std::vector<double>{3, 0}));
    // (1 - 2x + 3x^2)(4 + 5x) = 4 - 3x + 2x^2 + 15x^3
    EXPECT_EQ(poly_multiply({1, -2, 3}, {4, 5}), (std::vector<double>{4, -3, 2, 15}));
    // An empty factor yields an empty product, not a zero.
    EXPECT_TRUE(poly_multiply({}, {1}).empty());
    // The roots of a product are the roots of its factors.
    std::vector<double> product = poly_multiply(from_factors({{1, 0}, {2, 0}}), from_factors({{-1, 1}, {-1, -1}}));
    EXPECT_EQ(product, from_factors({{1, 0}, {2, 0}, {-1, 1}, {-1, -1}}));
}

TEST(PolynomialFromRoots, ExpandsLinearFactors) {
    // No roots give the constant polynomial 1.
    EXPECT_EQ(poly_from_roots({}), (std::vector<double>{1}));
    EXPECT_EQ(poly_from_roots({1, 2, -3}), (std::vector<double>{6, -7, 0, 1}));  // (x-1)(x-2)(x+3)
}

TEST(PolyFunctions, TablesAndMessages) {
    // 1 + x^2 has the roots i and -i. The table has one heading row plus one row per root and no
    // trailing empty row. The order of the pair is not fixed, only that their imaginary parts are
    // opposite.
    CellMatrix roots = poly_roots(range_of({{1.0, 0.0, 1.0}}));
    ASSERT_EQ(roots.RowsInStructure(), 3u);
    ASSERT_EQ(roots.ColumnsInStructure(), 3u);
    EXPECT_EQ(roots(0, 0), CellValue("Roots"));
    EXPECT_EQ(roots(0, 1), CellValue("Real"));
    EXPECT_EQ(roots(0, 2), CellValue("Imag"));
    EXPECT_EQ(roots(1, 0), CellValue("x1"));
    EXPECT_EQ(roots(2, 0), CellValue("x2"));
    EXPECT_NEAR(std::fabs(roots(1, 2).NumericValue()), 1.0, 1e-14);
    EXPECT_EQ(roots(1, 2).NumericValue(), -roots(2, 2).NumericValue());

    // A product table ends with an empty row: the heading, the coefficients 3 and 0 at powers 0
    // and 1, then the empty row.
    CellMatrix product = poly_prod(range_of({{1.0}}), range_of({{3.0}, {0.0}}));
    ASSERT_EQ(product.RowsInStructure(), 4u);
    ASSERT_EQ(product.ColumnsInStructure(), 2u);
    EXPECT_EQ(product(0, 0), CellValue("Power"));
    EXPECT_EQ(product(0, 1), CellValue("Coefficient"));
    EXPECT_EQ(product(1, 0), CellValue(0.0));
    EXPECT_EQ(product(1, 1), CellValue(3.0));
    EXPECT_EQ(product(2, 0), CellValue(1.0));
    EXPECT_EQ(product(2, 1), CellValue(0.0));
    EXPECT_TRUE(product(3, 0).IsEmpty() && product(3, 1).IsEmpty());

    // E is an empty cell, and it fails the same way as text.
    EXPECT_EQ(failure_of([] { poly_roots(range_of({{1.0, E, 1.0}})); }), "Input coefficients must be numbers");
    EXPECT_EQ(failure_of([] { poly_roots(range_of({{1.0, "a"}})); }), "Input coefficients must be numbers");
    EXPECT_EQ(failure_of([] { poly_roots(range_of({{1.0, 2.0}, {3.0, 4.0}})); }), "Data must be in 1 row or 1 column");
    EXPECT_EQ(failure_of([] { poly_roots(range_of({{5.0}})); }), "Only have constant coefficient");
    EXPECT_EQ(failure_of([] { poly_prod(range_of({{"a"}}), range_of({{1.0}})); }), "Input coefficients a must be numbers");
    EXPECT_EQ(failure_of([] { poly_prod(range_of({{1.0}}), range_of({{E}})); }), "Input coefficients b must be numbers");
    // A range with no cells is refused with the non-number message too.
    EXPECT_EQ(failure_of([] { poly_prod(CellMatrix(1, 0), range_of({{1.0}})); }), "Input coefficients a must be numbers");
}

// The product's table (a heading, na + nb - 1 coefficients and an empty row) is held to the sheet
// before the coefficients are convolved: two columns of 600000 would take na * nb steps.
TEST(PolyFunctions, ProductsBeyondTheSheetAreRefusedBeforeTheWork) {
    auto ones = [](std::size_t n) { return CellMatrix::FromNumbers(n, 1, std::vector<double>(n, 1.0)); };
    // 600000 + 600000 - 1 coefficients plus the heading and the empty row give 1200001 rows.
    EXPECT_EQ(failure_of([&] { poly_prod(ones(600000), ones(600000)); }), result_too_large_message(1200001, 2));
    EXPECT_EQ(failure_of([&] { poly_prod(ones(1048575), range_of({{2.0}})); }), result_too_large_message(1048577, 2));
    // Although a alone is too large, the bad b is reported, so both inputs are validated before
    // the sheet limit.
    EXPECT_EQ(failure_of([&] { poly_prod(ones(600000), range_of({{2.0, "b"}})); }), "Input coefficients b must be numbers");

    // Exactly the sheet's height: 1048574 coefficients, each 1 * 2, above the empty last row.
    const CellMatrix tallest = poly_prod(ones(1048574), range_of({{2.0}}));
    ASSERT_EQ(tallest.RowsInStructure(), 1048576u);
    // Row k + 1 holds power k, so the last coefficient row, 1048574, holds power 1048573.
    EXPECT_EQ(tallest(1048574, 0), CellValue(1048573.0));
    EXPECT_EQ(tallest(1048574, 1), CellValue(2.0));
    EXPECT_TRUE(tallest(1048575, 0).IsEmpty() && tallest(1048575, 1).IsEmpty());
}
