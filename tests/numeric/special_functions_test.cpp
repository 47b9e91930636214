// The add-in's own kernels against values from an independent implementation (scipy.special),
// to the precision their fixed tolerances allow, and their failure texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/error.h"
#include "numeric/special_functions.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {
// Infinity is used to check the t CDF's limits.
const double inf = std::numeric_limits<double>::infinity();
// Expected quantile at p = 0 and p = 1: √2 times the cap of 26 that inverse_erf returns, as the
// second test shows.
const double root2_26 = 36.76955262170048;

// Relative check: the allowed gap scales with |expected|, so an expected 0 would demand an exact
// match. For example, erfc(0.5) ≈ 0.4795 with tolerance 2e-7 allows a gap of about 9.6e-8.
void expect_relative(double actual, double expected, double tolerance, const char* what) {
    EXPECT_LE(std::fabs(actual - expected), tolerance * std::fabs(expected)) << what << ": " << actual;
}
}  // namespace

// Each tolerance is set just above the stated accuracy of its kernel: 2e-7 for the Chebyshev fits,
// 1e-10 for log_gamma, 1e-6 for the iterative routines that stop at 3e-7, and 1e-13 for the
// quantile.
TEST(SpecialFunctions, ValuesAgreeWithAnIndependentImplementation) {
    struct test_case {
        const char* what;
        double actual, expected, tolerance;
    };
    // Every kernel is evaluated when the table is built, and its label travels with the result
    // into any failure text.
    const test_case cases[] = {
        // The Chebyshev fit of erfc is good to 1.2e-7 relative.
        {"erfc(0.5)", erfc_cheb(0.5), 0.4795001221869535, 2e-7},
        {"erfc(-1.2)", erfc_cheb(-1.2), 1.9103139782296354, 2e-7},
        {"erfc(3)", erfc_cheb(3), 2.2090496998585445e-05, 2e-7},
        {"N(1)", normal_cdf_cheb(1), 0.8413447460685429, 2e-7},
        {"lnG(10)", log_gamma(10), 12.801827480081469, 1e-10},
        {"lnG(0.3)", log_gamma(0.3), 1.0957979948180756, 1e-10},
        {"lnG(150.5)", log_gamma(150.5), 602.5139548705853, 1e-10},
        // Series (x < a + 1) and continued fraction, both to their 3e-7 tolerance.
        {"P(3, 2.5)", gammp(3, 2.5), 0.45618688411667035, 1e-6},
        {"P(0.5, 0.1)", gammp(0.5, 0.1), 0.34527915398142317, 1e-6},
        {"P(2, 10)", gammp(2, 10), 0.9995006007726127, 1e-6},
        {"chi2(3; 4)", chi2_cdf_nr(3, 4), 0.4421745996289252, 1e-6},
        {"I(0.4; 2, 3)", betai(2, 3, 0.4), 0.5248, 1e-6},
        {"I(0.9; 5, 1.5)", betai(5, 1.5, 0.9), 0.7761721343162157, 1e-6},
        {"I(0.2; .5, .5)", betai(0.5, 0.5, 0.2), 0.29516723530086664, 1e-6},
        {"t(2; 5)", t_cdf_nr(2, 5), 0.9490302605850709, 1e-6},
        {"t(-1.5; 3)", t_cdf_nr(-1.5, 3), 0.11529193262241141, 1e-6},
        {"F(3; 4, 5)", f_cdf_nr(3, 4, 5), 0.8702965153994906, 1e-6},
        {"z(0.975)", normal_quantile_nr(0.975), 1.959963984540054, 1e-13},
        {"z(0.01)", normal_quantile_nr(0.01), -2.3263478740408408, 1e-13},
        // The complement 1 - |2p - 1| keeps only about eight digits here.
        {"z(1e-10)", normal_quantile_nr(1e-10), -6.361340902404056, 1e-8},
        // Q(a, x) = y0 inverted to the 3e-7 tolerance of gser and gcf.
        {"2 igami(.5, .05)", 2 * igami(0.5, 0.05), 3.8414588206941285, 1e-6},
        {"igami(3, .3)", igami(3, 0.3), 3.615567665865991, 1e-6},
        {"igami(100, .01)", igami(100, 0.01), 124.7225614907208, 1e-6},
        {"igami(4.5, .99)", igami(4.5, 0.99), 1.0439503679353639, 1e-6},
    };
    // Tolerance is relative to the reference value, so the far-tail erfc(3) ≈ 2.2e-5 is held to
    // the same relative accuracy as values near 1.
    for (const test_case& c : cases) expect_relative(c.actual, c.expected, c.tolerance, c.what);
}

TEST(SpecialFunctions, InverseErrorFunctionInEachRange) {
    struct test_case {
        double x, expected;
    };
    // Central, near tail, tail and far tail ranges; erfinv from scipy.
    const test_case cases[] = {{0.5, 0.4769362762044699},
                          {-0.9, -1.1630871536766743},
                          {0.999, 2.3267537655135246},
                          {1 - 1e-10, 4.572824958544925}};
    for (const test_case& c : cases) {
        double result = 0;
        // The complement is passed separately from x; the routine picks its range from the pair.
        inverse_erf(c.x, 1 - std::fabs(c.x), &result);
        expect_relative(result, c.expected, 1e-12, "erfinv");
    }
    // The far-tail range is reached through q alone: erfcinv(1e-20) = 6.601580622355143.
    double result = 0;
    // x alone rounds to 1 here, so only q = 1e-20 tells the routine how far out the tail is.
    inverse_erf(1.0, 1e-20, &result);
    expect_relative(result, 6.601580622355143, 1e-12, "erfcinv(1e-20)");
    // At a complement of 1e-39 the result is clamped to 26 rather than computed.
    inverse_erf(1.0, 1e-39, &result);
    EXPECT_EQ(result, 26.0);
    // With a zero complement the cap still takes the sign of x.
    inverse_erf(-1.0, 0.0, &result);
    EXPECT_EQ(result, -26.0);
}

// Ends and symmetries are compared exactly, not within a tolerance.
TEST(SpecialFunctions, EndsAndSymmetries) {
    EXPECT_EQ(gammp(2.5, 0), 0.0);
    EXPECT_EQ(betai(2, 3, 0), 0.0);
    EXPECT_EQ(betai(2, 3, 1), 1.0);
    // The degrees of freedom run from a fraction to a large value, so the t CDF's exact 0.5 at
    // zero and its limits at ±infinity hold across that span.
    for (double df : {0.5, 1.0, 7.0, 300.0}) {
        EXPECT_EQ(t_cdf_nr(0, df), 0.5) << df;
        EXPECT_EQ(t_cdf_nr(inf, df), 1.0) << df;
        EXPECT_EQ(t_cdf_nr(-inf, df), 0.0) << df;
    }
    EXPECT_EQ(f_cdf_nr(0, 3, 4), 0.0);
    EXPECT_EQ(f_cdf_nr(-1, 3, 4), 0.0);
    // Reflection erfc(-x) = 2 - erfc(x), allowed the usual four-ulp slack of EXPECT_DOUBLE_EQ.
    for (double x : {0.1, 1.0, 2.5}) EXPECT_DOUBLE_EQ(erfc_cheb(-x), 2 - erfc_cheb(x));
    EXPECT_EQ(normal_quantile_nr(0.5), 0.0);
    EXPECT_EQ(normal_quantile_nr(0), -root2_26);
    EXPECT_EQ(normal_quantile_nr(1), root2_26);
    // 2p - 1 rounds to -1: the complement passed on is 0.
    EXPECT_EQ(normal_quantile_nr(1e-20), -root2_26);
}

TEST(SpecialFunctions, IgamiStopsAtATinyRootForCertainty) {
    // Q(0.5, x) = 1 holds only at x = 0, so the root search ends at a tiny positive x, below 1e-30
    // but not 0.
    const double x = igami(0.5, 1);
    EXPECT_GT(x, 0.0);
    EXPECT_LT(x, 1e-30);
}

// Each text is compared exactly, including the trailing newline that the two convergence messages
// carry.
TEST(SpecialFunctions, FailureTexts) {
    struct test_case {
        std::string text;
        const char* expected;
    };
    // gammp(500, 499) has x < a + 1 and so takes the series route, while gammp(50000, 50001) has x
    // = a + 1 and takes the continued fraction; each overruns its iteration cap. A chi-square with
    // 0 degrees of freedom reaches gammp with a = 0, so the error names gammp.
    const test_case cases[] = {
        {failure_of([] { gammp(1, -0.1); }), "Invalid arguments in function gammp()"},
        {failure_of([] { gammp(0, 1); }), "Invalid arguments in function gammp()"},
        {failure_of([] { chi2_cdf_nr(1, 0); }), "Invalid arguments in function gammp()"},
        {failure_of([] { gammp(500, 499); }), "a too large, ITMAX too small in routine gser\n"},
        {failure_of([] { gammp(50000, 50001); }), "a too large, ITMAX too small in gcf\n"},
        {failure_of([] { betai(2, 3, 1.5); }), "x should be in [0, 1] in function betai()"},
        {failure_of([] { betai(2, 3, -0.5); }), "x should be in [0, 1] in function betai()"},
        {failure_of([] { betai(1e6, 1e6, 0.5); }), "a or b too big, or MAXIT too small in function betacf()"},
    };
    for (const test_case& c : cases) EXPECT_EQ(c.text, c.expected);
    // Thrown as character strings, so the wrapper's const char* clause shows them.
    EXPECT_THROW(gammp(0, 1), velquor::error);
    EXPECT_THROW(betai(2, 3, 2), velquor::error);
}
