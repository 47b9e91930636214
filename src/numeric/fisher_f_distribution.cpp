// Fisher's F cdf and quantile on boost.math.
#include <boost/math/distributions/fisher_f.hpp>

#include "numeric/distributions.h"

namespace velquor {

double f_cdf(double f, double df1, double df2) {
    return boost::math::cdf(boost::math::fisher_f_distribution<double>(df1, df2), f);
}

double f_quantile(double p, double df1, double df2) {
    return boost::math::quantile(boost::math::fisher_f_distribution<double>(df1, df2), p);
}

}  // namespace velquor
