// The checked distribution functions: values against an independent implementation (scipy.stats),
// the own argument tests and their order, and the results at the ends of the probability range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include <boost/math/distributions/non_central_chi_squared.hpp>

#include "core/error.h"
#include "numeric/distributions.h"
#include "numeric/special_functions.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {
const double inf = std::numeric_limits<double>::infinity();
const double root2_26 = 36.76955262170048;
// Two independent double-precision implementations agree to about this.
constexpr double agreement = 1e-12;
}  // namespace

TEST(Distributions, ValuesAgreeWithAnIndependentImplementation) {
    struct test_case {
        const char* what;
        double actual, expected;
    };
    const test_case cases[] = {
        {"t quantile", t_quantile(0.9, 10), 1.3721836411103359},
        {"t quantile", t_quantile(0.975, 20), 2.0859634472658364},
        {"t cdf", t_cdf(2, 5), 0.9490302605850709},
        {"F quantile", f_quantile(0.95, 5, 6), 4.3873741874061274},
        {"F quantile", f_quantile(0.99, 2, 7), 9.546578021102288},
        {"F cdf", f_cdf(3, 4, 5), 0.8702965153994906},
        {"chi2 quantile", chi2_quantile(0.5, 10), 9.34181776559197},
        {"chi2 quantile", chi2_quantile(0.95, 3), 7.814727903251179},
        {"chi2 cdf", chi2_cdf(3, 4), 0.4421745996289252},
        {"nc chi2 cdf", chi2_nc_cdf(3, 2, 1.5), 0.551314141393785},
        {"nc chi2 quantile", chi2_nc_quantile(0.9, 4, 2), 11.391022209808877},
        {"normal cdf", normal_cdf(2.18), 0.9853712692240107},
        {"normal quantile", normal_quantile(0.01), -2.3263478740408408},
    };
    for (const test_case& c : cases)
        EXPECT_LE(std::fabs(c.actual - c.expected), agreement * std::fabs(c.expected)) << c.what << ": " << c.actual;
    EXPECT_EQ(chi2_nc_cdf(3, 2, 0), chi2_cdf(3, 2));
}

// The library's search, which chi2_nc_quantile used for every non-centrality.
static double library_nc_quantile(double p, double df, double nc) {
    return boost::math::quantile(boost::math::non_central_chi_squared_distribution<double>(df, nc), p);
}

// From nc = 1e7 on the percentile comes from the cumulant expansion, not the library's slow search.
TEST(Distributions, NonCentralPercentileAtAHugeNonCentrality) {
    // Exact values (mpmath, 40 digits): with df = 1 the percentile is (sqrt(nc) + z_p)^2 (the
    // lower root lies beyond reach); otherwise the cdf of (Z + sqrt(nc))^2 plus an independent
    // central chi-square of df - 1, integrated by quadrature, solved for p.
    struct test_case {
        double p, df, nc, expected;
    };
    const test_case references[] = {
        {0.005, 1, 2147483648.0, 2147244921.8809070084},  {0.5, 10, 2147483648.0, 2147483657.0000000007},
        {0.995, 50, 2147483648.0, 2147722436.3902479876}, {0.25, 3, 1e7, 9995736.6069850336686},
        {0.99, 20, 1e8, 100046551.3715851386},            {1 - 1e-9, 1, 1e7, 10037969.435985219076},
    };
    for (const test_case& c : references)
        EXPECT_NEAR(chi2_nc_quantile(c.p, c.df, c.nc), c.expected, 1e-15 * c.expected)
            << c.p << ", " << c.df << ", " << c.nc;
    // Below the switch nothing changed; above it the two agree to double precision on the
    // probabilities of the table (in the far tails the search loses digits the expansion keeps).
    for (double p : {0.005, 0.5, 0.995})
        for (double df : {1.0, 50.0}) {
            for (double nc : {0.0, 2.0, 1e4, 9999999.0})
                EXPECT_EQ(chi2_nc_quantile(p, df, nc), library_nc_quantile(p, df, nc)) << p << ", " << df << ", " << nc;
            for (double nc : {1e7, 1e8})
                EXPECT_NEAR(chi2_nc_quantile(p, df, nc), library_nc_quantile(p, df, nc), 2e-15 * nc)
                    << p << ", " << df << ", " << nc;
        }
    // Beyond |z| = 8 and beyond twice the largest int the library answers, or fails, as before.
    EXPECT_EQ(chi2_nc_quantile(1e-20, 10, 1e7), library_nc_quantile(1e-20, 10, 1e7));
    EXPECT_EQ(failure_of([] { chi2_nc_quantile(0.5, 10, 1e10); }),
              failure_of([] { library_nc_quantile(0.5, 10, 1e10); }));
    EXPECT_THROW(chi2_nc_quantile(1, 10, 1e8), std::overflow_error);
    EXPECT_THROW(chi2_nc_quantile(std::nan(""), 10, 1e8), std::domain_error);
}

TEST(Distributions, OwnTestsInTheirOrder) {
    struct test_case {
        std::string text;
        const char* expected;
    };
    const test_case cases[] = {
        {failure_of([] { chi2_cdf(-1, 3); }), "x must be larger than or equal to 0 in chi-squared distribution"},
        {failure_of([] { chi2_cdf(1, 0); }), "df must be positive in chi-squared distribution"},
        {failure_of([] { chi2_cdf(-1, 0); }), "x must be larger than or equal to 0 in chi-squared distribution"},
        {failure_of([] { chi2_quantile(-0.1, 2); }), "p must be larger than or equal to 0 in chi-squared distribution"},
        {failure_of([] { chi2_quantile(0.5, -2); }), "df must be positive in chi-squared distribution"},
        {failure_of([] { chi2_nc_cdf(-1, 0, -1); }),
         "x must be larger than or equal to 0 in non-central chi-squared distribution"},
        {failure_of([] { chi2_nc_cdf(1, 0, -1); }), "df must be positive in non-central chi-squared distribution"},
        {failure_of([] { chi2_nc_cdf(1, 2, -0.5); }),
         "nc must be larger than or equal to 0 in non-central chi-squared distribution"},
        {failure_of([] { chi2_nc_quantile(-0.5, 0, -1); }),
         "p must be larger than or equal to 0 in non-central chi-squared distribution"},
        {failure_of([] { chi2_nc_quantile(0.5, 0, -1); }), "df must be positive in non-central chi-squared distribution"},
        {failure_of([] { chi2_nc_quantile(0.5, 2, -1); }),
         "nc must be larger than or equal to 0 in non-central chi-squared distribution"},
    };
    for (const test_case& c : cases) EXPECT_EQ(c.text, c.expected);
    EXPECT_THROW(chi2_cdf(1, 0), velquor::error);
}

TEST(Distributions, LibraryFailuresPassThrough) {
    EXPECT_THROW(t_quantile(0, 5), std::overflow_error);
    EXPECT_THROW(t_quantile(1, 5), std::overflow_error);
    EXPECT_THROW(chi2_nc_quantile(1, 2, 0), std::overflow_error);
    EXPECT_THROW(f_cdf(-1, 3, 4), std::domain_error);
    EXPECT_EQ(f_cdf_nr(-1, 3, 4), 0.0);  // the kernel family answers where this one fails
    EXPECT_THROW(t_cdf(1, 0), std::domain_error);
    EXPECT_THROW(chi2_quantile(1.5, 2), std::domain_error);
    // A NaN passes the own tests and is refused by the library.
    EXPECT_THROW(chi2_cdf(std::nan(""), 2), std::domain_error);
    EXPECT_THROW(chi2_quantile(1, inf), std::domain_error);
    EXPECT_EQ(failure_of([] { t_cdf(1, 0); }),
              "Error in function boost::math::students_t_distribution<double>::students_t_distribution: "
              "Degrees of freedom argument is 0, but must be > 0 !");
}

TEST(Distributions, EndsOfTheProbabilityRange) {
    EXPECT_EQ(chi2_quantile(0, 2), 0.0);
    EXPECT_EQ(chi2_quantile(1, 2), inf);
    EXPECT_EQ(chi2_nc_quantile(0, 2, 1), 0.0);
    EXPECT_EQ(f_quantile(0, 3, 4), 0.0);
    EXPECT_EQ(f_quantile(1, 3, 4), inf);
    EXPECT_EQ(t_quantile(0.5, 5), 0.0);
    EXPECT_EQ(t_cdf(0, 5), 0.5);
    EXPECT_EQ(t_cdf(-inf, 5), 0.0);
    EXPECT_EQ(t_cdf(inf, 5), 1.0);
    EXPECT_EQ(normal_quantile(0), -root2_26);
    EXPECT_EQ(normal_quantile(-3), -root2_26);
    EXPECT_EQ(normal_quantile(1), root2_26);
    EXPECT_EQ(normal_quantile(1.5), root2_26);
    EXPECT_EQ(normal_quantile(0.5), 0.0);
}
