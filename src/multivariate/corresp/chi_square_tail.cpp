#include "multivariate/corresp/chi_square_tail.h"

#include <boost/math/special_functions/gamma.hpp>
#include <cmath>

#include "core/error.h"
#include "numeric/special_functions.h"

namespace velquor {

double chi_square_upper_tail(int df, double x2) {
    const double a = df * 0.5, x = x2 * 0.5;
    try {
        return 1.0 - gammp(a, x);
    } catch (const velquor::error&) {
        // Only an exhausted iteration budget on sound arguments is replaced.
        if (!std::isfinite(x) || x < 0.0 || a <= 0.0) throw;
        return boost::math::gamma_q(a, x);
    }
}

}  // namespace velquor
