/*
 * Produces rows of random values one at a time into buffers reused on every call. next_row fills
 * draws_ with uniforms or Box-Muller normals and mixes them through L_ into values_ when L_ is
 * non-empty. For discrete_uniform it then maps each value to an integer from low_ to low_ +
 * width_.
 */
#include "matrix/random_matrix.h"

#include <cmath>
#include <utility>

namespace velquor {

random_matrix_rows::random_matrix_rows(random_matrix_distribution kind, int cols, row_matrix L, std::uint32_t seed,
                                       int lower, int upper)
    : kind_(kind),
      cols_(cols),
      L_(std::move(L)),
      low_(lower),
      width_(static_cast<std::int64_t>(upper) - lower),
      generator_(seed),
      draws_(cols),
      values_(cols) {}

const std::vector<double>& random_matrix_rows::next_row() {
    for (double& b : draws_) {
        if (kind_ == random_matrix_distribution::normal) {
            const double u1 = generator_.next_uniform();
            const double u2 = generator_.next_uniform();
            b = std::sqrt(-2.0 * std::log(u1)) * std::cos(6.28318530717958 * u2);
        } else {
            b = generator_.next_uniform();
        }
    }
    for (int j = 0; j < cols_; ++j) {
        if (L_.empty()) {
            values_[j] = draws_[j];
        } else {
            double v = 0.0;
            for (int k = 0; k < cols_; ++k) v += draws_[k] * L_[j][k];
            values_[j] = v;
        }
    }
    if (kind_ == random_matrix_distribution::discrete_uniform)
        for (int j = 0; j < cols_; ++j) {
            const double scaled = static_cast<double>(width_ + 1) * values_[j];
            std::int64_t m = 0;
            // Values outside the bounds, which mixing through L_ can produce, are clamped. With
            // bounds 0 and 1, u = 0.3 scales to 0.6 and gives 0, and u = 0.7 scales to 1.4 and
            // gives 1.
            if (scaled >= static_cast<double>(width_)) m = width_;
            else if (scaled > 0.0) m = static_cast<std::int64_t>(scaled);
            values_[j] = static_cast<double>(low_ + m);
        }
    return values_;
}

}  // namespace velquor
