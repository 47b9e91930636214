// Integration: the tanh-sinh rule on known integrals, the integrand's checks and the worksheet
// function's argument order, swapped limits and its three texts.
#include <gtest/gtest.h>

#include <cmath>

#include "numeric/formula/double_exponential_quadrature.h"
#include "numeric/formula/formula_functions.h"
#include "numeric/formula/generic_integral_function.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {

const double k_pi = 3.14159265358979323846;

// Passes the formula and limits as single cells and returns the one cell of the result. It uses
// EXPECT rather than ASSERT because gtest's ASSERT works only in functions returning void.
CellValue integral_of(const char* formula, CellValue from, CellValue to) {
    CellMatrix result = integral(range_of({{formula}}), range_of({{from}}), range_of({{to}}));
    EXPECT_EQ(result.RowsInStructure(), 1u);
    EXPECT_EQ(result.ColumnsInStructure(), 1u);
    return result(0, 0);
}

}  // namespace

TEST(Integral, IntegratesKnownFunctions) {
    struct test_case {
        const char* formula;
        double a, b;
        double exact;
    };
    // The single variable may have any name, such as x, t or u. The tolerance below is relative
    // for exact values above 1 and an absolute 1e-7 otherwise.
    const test_case cases[] = {
        {"x ^ 2", 0, 1, 1.0 / 3},
        {"sin(t)", 0, k_pi, 2.0},
        {"sqrt(x)", 0, 1, 2.0 / 3},        // an unbounded derivative at one end
        {"sqrt(x)", 0, 4, 16.0 / 3},
        {"a := 2; a * x", 0, 1, 1.0},      // an assigned variable is not the integration variable
        {"exp(-u*u)", -3, 5, 1.7724538509055160 * (std::erf(5.0) + std::erf(3.0)) / 2},
        {"1 / sqrt(1 - x^2)", -1, 1, k_pi}, // singular at both ends
    };
    for (const test_case& c : cases) {
        double value = 0;
        // integrate_expression writes its result through its last argument.
        integrate_expression(c.formula, c.a, c.b, value);
        EXPECT_NEAR(value, c.exact, 1e-7 * std::max(1.0, std::fabs(c.exact))) << c.formula;
    }
}

TEST(Integral, QuadratureRunsAtLeastTwoRefinementsAndAtMostSix) {
    int evaluations = 0;
    double error = 0;
    EXPECT_EQ(double_exponential_quadrature([](double) { return 0.0; }, 1.0, 2.0, 1e-6, evaluations, error), 0.0);
    // A zero integrand stops at the first comparison, after 25 evaluations; 385 is the count when
    // the target is never met.
    EXPECT_EQ(evaluations, 25);  // no change at the first test
    // Equal limits: the value is 0, but a target of 0 is never met.
    EXPECT_EQ(double_exponential_quadrature([](double) { return 1.0; }, 0.0, 2.0, 1e-6, evaluations, error), 0.0);
    EXPECT_EQ(evaluations, 385);
    int calls = 0;
    double value = double_exponential_quadrature(
        [&calls](double t) {
            ++calls;
            return std::fabs(t - 0.3);  // a kink the rule cannot resolve to the target
        },
        1.0, 0.0, 1e-12, evaluations, error);
    // The reported evaluation count must equal the integrand's actual calls.
    EXPECT_EQ(evaluations, calls);
    EXPECT_EQ(evaluations, 385);
    EXPECT_NEAR(value, (1.3 * 1.3 + 0.7 * 0.7) / 2, 1e-3);
}

TEST(Integral, WorksheetFunctionNegatesSwappedLimitsAndNamesNonFiniteResults) {
    // Swapped limits negate the value, so 1 to 0 of x^2 is -1/3; equal limits give exactly 0.
    EXPECT_NEAR(integral_of("x ^ 2", 1.0, 0.0).NumericValue(), -1.0 / 3, 1e-9);
    EXPECT_EQ(integral_of("x ^ 2", 2.0, 2.0), CellValue(0.0));
    const std::string domain = "Error: variable values are out of the domain boundary in integral";
    // A NaN result becomes the domain text, and sqrt of a negative x produces one.
    EXPECT_EQ(integral_of("sqrt(x)", -1.0, 1.0), CellValue(domain));
    EXPECT_EQ(integral_of("1 / x", 0.0, 0.0), CellValue(domain));  // 0 * infinity
    // Infinite results are named by their sign rather than returned as numbers; swapping the
    // limits turns infinity into negative infinity.
    EXPECT_EQ(integral_of("x * 0 + inf", 0.0, 1.0), CellValue("Error: infinity in integral"));
    EXPECT_EQ(integral_of("x * 0 + inf", 1.0, 0.0), CellValue("Error: negative infinity in integral"));
}

TEST(Integral, FailuresComeInArgumentOrder) {
    struct test_case {
        CellMatrix func;
        CellValue from, to;
        std::string message;
    };
    // The checks run in order: func's shape, then from, then to, then the count of variables. The
    // text 1, an empty cell and true are refused as numbers. An assigned x does not count as a
    // variable, so x := 2; x has none.
    const test_case cases[] = {
        {range_of({{E}}), "x", "y", "Input func is empty"},
        {range_of({{"x", "y"}}), "x", "y", "Input func must be in one column"},
        {range_of({{"x"}}), "1", 2.0, "Input from must be a number"},
        {range_of({{"x"}}), E, 2.0, "Input from must be a number"},
        {range_of({{"x"}}), 1.0, true, "Input to must be a number"},
        {range_of({{"x * y"}}), 1.0, 2.0, "Only one variable allowed in 1-D integration"},
        {range_of({{"2"}}), 1.0, 2.0, "Only one variable allowed in 1-D integration"},
        {range_of({{"x := 2; x"}}), 1.0, 2.0, "Only one variable allowed in 1-D integration"},
        {range_of({{" "}, {""}}), 1.0, 2.0, "Empty expression!"},
    };
    for (const test_case& c : cases)
        EXPECT_EQ(failure_of([&] { integral(c.func, range_of({{c.from}}), range_of({{c.to}})); }), c.message);
    // The scan's diagnostic comes before the count of variables.
    const std::string unbalanced =
        failure_of([] { integral(range_of({{"(x"}, {"* y"}}), range_of({{0.0}}), range_of({{1.0}})); });
    EXPECT_EQ(unbalanced.rfind("ERR005 - Mismatched brackets", 0), 0u) << unbalanced;
}
