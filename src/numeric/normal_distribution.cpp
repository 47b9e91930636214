// Standard normal cdf and quantile on boost.math.
#include <cmath>

#include <boost/math/distributions/normal.hpp>

#include "numeric/distributions.h"

namespace velquor {

double normal_cdf(double z) { return boost::math::cdf(boost::math::normal_distribution<double>(0.0, 1.0), z); }

double normal_quantile(double p) {
    // Clamped to a finite value at and beyond the ends, as the tables and the formulas expect.
    if (p <= 0) return -26.0 * std::sqrt(2.0);
    if (p >= 1) return 26.0 * std::sqrt(2.0);
    return boost::math::quantile(boost::math::normal_distribution<double>(0.0, 1.0), p);
}

}  // namespace velquor
