/*
 * Integrates f over [d - c, d + c] by the tanh-sinh rule. The table's nodes lie on [-1, 1] and are
 * mapped to d ± c x_k. Each level adds the symmetric node pairs that fall between the earlier ones
 * while the step h halves, and the normalised sum is scaled by c only at the end.
 */
#include "numeric/formula/double_exponential_quadrature.h"

#include <cmath>
#include <limits>

#include "numeric/formula/tanh_sinh_nodes.h"

namespace velquor {

namespace {

// Sum of w_k (f(d + c x_k) + f(d - c x_k)) over the entries of one level; the right node first.
double level_sum(const std::function<double(double)>& f, double c, double d, int level) {
    double sum = 0.0;
    for (int k = k_tanh_sinh_level_start[level]; k < k_tanh_sinh_level_start[level + 1]; ++k) {
        const double right = f(d + c * k_tanh_sinh_abscissas[k]);
        const double left = f(d - c * k_tanh_sinh_abscissas[k]);
        sum += k_tanh_sinh_weights[k] * (right + left);
    }
    return sum;
}

}  // namespace

double double_exponential_quadrature(const std::function<double(double)>& f, double c, double d, double tolerance,
                                     int& evaluations, double& error_estimate) {
    // The estimate is tested against a tenth of this while still unscaled, and is multiplied by c
    // only after the loop.
    const double target = tolerance * c;
    error_estimate = std::numeric_limits<double>::max();
    double h = 1.0;
    // Level 0 is the centre node, with its own weight, plus the first pairs at step h = 1.
    double integral = k_tanh_sinh_weights[0] * f(d) + level_sum(f, c, d, 0);
    int last_level = 0;
    double previous_change = 0.0;
    for (int level = 1; level < k_tanh_sinh_levels; ++level) {
        last_level = level;
        h *= 0.5;
        const double added = h * level_sum(f, c, d, level);
        // Since new = old / 2 + added, this equals |new - old|, the amount the new nodes moved the
        // result.
        const double change = std::fabs(integral * 0.5 - added);
        integral = integral * 0.5 + added;
        if (level > 1) {
            if (change == 0.0) break;
            // Both changes are below 1 once the sum settles, so both logs are negative. A ratio
            // near 2 means the change squared itself; for example, changes 1e-3 then 1e-6 give
            // ratio 2, so the estimate becomes 1e-12.
            const double ratio = std::log(change) / std::log(previous_change);
            error_estimate = (ratio > 1.9 && ratio < 2.1) ? change * change : change;
            if (0.1 * target > error_estimate) break;
        }
        previous_change = change;
    }
    // Two calls per table entry up to the end of the last summed level, less one for the centre,
    // which is evaluated once.
    evaluations = 2 * k_tanh_sinh_level_start[last_level + 1] - 1;
    error_estimate *= c;
    return c * integral;
}

}  // namespace velquor
