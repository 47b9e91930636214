// The checked distribution functions of distributions.h on boost.math: central and non-central
// chi-square, the standard normal, Student's t and Fisher's F, each a cdf and a quantile.
#include "numeric/distributions.h"

#include <cmath>
#include <limits>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include "core/error.h"

namespace velquor {

// Central and non-central chi-square cdf and quantile on boost.math.
double chi2_cdf(double x, double df) {
    if (x < 0) throw velquor::error("x must be larger than or equal to 0 in chi-squared distribution");
    if (df <= 0) throw velquor::error("df must be positive in chi-squared distribution");
    return boost::math::cdf(boost::math::chi_squared_distribution<double>(df), x);
}

double chi2_nc_cdf(double x, double df, double nc) {
    if (x < 0) throw velquor::error("x must be larger than or equal to 0 in non-central chi-squared distribution");
    if (df <= 0) throw velquor::error("df must be positive in non-central chi-squared distribution");
    if (nc < 0) throw velquor::error("nc must be larger than or equal to 0 in non-central chi-squared distribution");
    return boost::math::cdf(boost::math::non_central_chi_squared_distribution<double>(df, nc), x);
}

double chi2_quantile(double p, double df) {
    if (p < 0) throw velquor::error("p must be larger than or equal to 0 in chi-squared distribution");
    if (df <= 0) throw velquor::error("df must be positive in chi-squared distribution");
    const boost::math::chi_squared_distribution<double> distribution(df);
    // The whole mass lies below infinity; this boost reports an overflow there instead.
    if (p == 1) return std::numeric_limits<double>::infinity();
    return boost::math::quantile(distribution, p);
}

namespace {

// The library finds a non-central percentile by a root search whose every step sums a Poisson
// series of some √nc terms: at nc = 2^31 one percentile takes 30 ms and a table of them seconds.
// From nc = 1e7 on, the Cornish-Fisher expansion in the distribution's cumulants, to third order,
// is exact to double precision for |z| <= 8 (its first omitted terms are below 1e-16 of the
// percentile) and takes no search. Beyond twice the largest int the library's Poisson index
// overflows and it fails; that failure stands.
constexpr double expansion_from_nc = 1e7;
constexpr double expansion_to_nc = 2.0 * std::numeric_limits<int>::max();
constexpr double expansion_max_z = 8;

// The percentile at the standard normal percentile z; NaN when it cannot be represented.
double chi2_nc_quantile_expansion(double z, double df, double nc) {
    // Cumulants k_r = 2^(r-1) (r-1)! (df + r nc); g_r = k_r / k_2^(r/2).
    const double k2 = 2 * (df + 2 * nc);
    const double sd = std::sqrt(k2);
    const double g1 = 8 * (df + 3 * nc) / (k2 * sd);
    const double g2 = 48 * (df + 4 * nc) / (k2 * k2);
    const double g3 = 384 * (df + 5 * nc) / (k2 * k2 * sd);
    const double z2 = z * z, z3 = z2 * z, z4 = z2 * z2;
    const double w = z + g1 / 6 * (z2 - 1) + g2 / 24 * (z3 - 3 * z) - g1 * g1 / 36 * (2 * z3 - 5 * z) +
                     g3 / 120 * (z4 - 6 * z2 + 3) - g1 * g2 / 24 * (z4 - 5 * z2 + 2) +
                     g1 * g1 * g1 / 324 * (12 * z4 - 53 * z2 + 17);
    return df + nc + sd * w;
}

}  // namespace

double chi2_nc_quantile(double p, double df, double nc) {
    if (p < 0) throw velquor::error("p must be larger than or equal to 0 in non-central chi-squared distribution");
    if (df <= 0) throw velquor::error("df must be positive in non-central chi-squared distribution");
    if (nc < 0) throw velquor::error("nc must be larger than or equal to 0 in non-central chi-squared distribution");
    const boost::math::non_central_chi_squared_distribution<double> distribution(df, nc);
    if (nc >= expansion_from_nc && nc < expansion_to_nc && p > 0 && p < 1) {
        const double z = normal_quantile(p);
        if (std::fabs(z) <= expansion_max_z) {
            const double percentile = chi2_nc_quantile_expansion(z, df, nc);
            if (std::isfinite(percentile)) return percentile;
        }
    }
    return boost::math::quantile(distribution, p);
}

// Standard normal cdf and quantile on boost.math.
double normal_cdf(double z) { return boost::math::cdf(boost::math::normal_distribution<double>(0.0, 1.0), z); }

double normal_quantile(double p) {
    // Clamped to a finite value at and beyond the ends, as the tables and the formulas expect.
    if (p <= 0) return -26.0 * std::sqrt(2.0);
    if (p >= 1) return 26.0 * std::sqrt(2.0);
    return boost::math::quantile(boost::math::normal_distribution<double>(0.0, 1.0), p);
}

// Student's t cdf and quantile on boost.math.
double t_cdf(double t, double df) { return boost::math::cdf(boost::math::students_t_distribution<double>(df), t); }

double t_quantile(double p, double df) {
    return boost::math::quantile(boost::math::students_t_distribution<double>(df), p);
}

// Fisher's F cdf and quantile on boost.math.
double f_cdf(double f, double df1, double df2) {
    return boost::math::cdf(boost::math::fisher_f_distribution<double>(df1, df2), f);
}

double f_quantile(double p, double df1, double df2) {
    return boost::math::quantile(boost::math::fisher_f_distribution<double>(df1, df2), p);
}

}  // namespace velquor
