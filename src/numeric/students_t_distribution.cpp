// Student's t cdf and quantile on boost.math.
#include <boost/math/distributions/students_t.hpp>

#include "numeric/distributions.h"

namespace velquor {

double t_cdf(double t, double df) { return boost::math::cdf(boost::math::students_t_distribution<double>(df), t); }

double t_quantile(double p, double df) {
    return boost::math::quantile(boost::math::students_t_distribution<double>(df), p);
}

}  // namespace velquor
