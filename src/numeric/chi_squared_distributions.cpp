// Central and non-central chi-square cdf and quantile on boost.math.
#include <limits>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/non_central_chi_squared.hpp>

#include "numeric/distributions.h"

double chi2_cdf(double x, double df) {
    // Arguments are checked before boost sees them. These failures are thrown as string literals,
    // not as velquor::error.
    if (x < 0) throw "x must be larger than or equal to 0 in chi-squared distribution";
    if (df <= 0) throw "df must be positive in chi-squared distribution";
    // x = 0 passes the check; the cdf there is 0.
    return boost::math::cdf(boost::math::chi_squared_distribution<double>(df), x);
}

double chi2_nc_cdf(double x, double df, double nc) {
    if (x < 0) throw "x must be larger than or equal to 0 in non-central chi-squared distribution";
    if (df <= 0) throw "df must be positive in non-central chi-squared distribution";
    // nc = 0 is accepted and is the central distribution.
    if (nc < 0) throw "nc must be larger than or equal to 0 in non-central chi-squared distribution";
    return boost::math::cdf(boost::math::non_central_chi_squared_distribution<double>(df, nc), x);
}

double chi2_quantile(double p, double df) {
    if (p < 0) throw "p must be larger than or equal to 0 in chi-squared distribution";
    if (df <= 0) throw "df must be positive in chi-squared distribution";
    const boost::math::chi_squared_distribution<double> distribution(df);
    // The whole mass lies below infinity; this boost reports an overflow there instead.
    if (p == 1) return std::numeric_limits<double>::infinity();
    // p above 1 passes these checks and is left to boost.
    return boost::math::quantile(distribution, p);
}

double chi2_nc_quantile(double p, double df, double nc) {
    if (p < 0) throw "p must be larger than or equal to 0 in non-central chi-squared distribution";
    if (df <= 0) throw "df must be positive in non-central chi-squared distribution";
    if (nc < 0) throw "nc must be larger than or equal to 0 in non-central chi-squared distribution";
    // Unlike chi2_quantile, p = 1 has no special case here and goes straight to boost.
    return boost::math::quantile(boost::math::non_central_chi_squared_distribution<double>(df, nc), p);
}
