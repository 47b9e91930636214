/*
 * Estimates the Holt-Winters smoothing constants for type 1, 2 or 3 by handing the matching
 * objective, a start point and the mask to the Nelder-Mead minimiser. The start point leads with a
 * 0.0 placeholder so the constants sit at positions 1 to 3, where the objectives read them. For
 * type 3, aux carries the period ahead of the mask.
 */
#include <vector>

#include "core/error.h"
#include "timeseries/simplex/holt_winters.h"
#include "timeseries/simplex/nelder_mead.h"

namespace velquor {

std::vector<double> do_Holt_Winters(const std::vector<double>& series, const std::vector<bool>& mask, int type, int p,
                                    bool& converged) {
    std::vector<double> start;
    nelder_mead_objective objective;
    switch (type) {
        case 1: start = {0.0, 0.3}; objective = holt_winters_sse_level; break;
        case 2: start = {0.0, 0.3, 0.1}; objective = holt_winters_sse_trend; break;
        case 3: start = {0.0, 0.3, 0.1, 0.1}; objective = holt_winters_sse_seasonal; break;
        default: throw velquor::error("type must be 1, 2, or 3 in Holt_Winters()");
    }
    // The mask as 1.0 / 0.0; type 3 carries the period in front of it.
    std::vector<double> aux;
    aux.reserve(mask.size() + 1);
    if (type == 3) aux.push_back(static_cast<double>(p));
    for (bool present : mask) aux.push_back(present ? 1.0 : 0.0);

    std::vector<double> best = nelder_mead_minimize(objective, series, start, aux, converged);
    best.erase(best.begin());  // [value, constants...]
    return best;
}

}  // namespace velquor
