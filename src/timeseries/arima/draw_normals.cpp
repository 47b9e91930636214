#include "timeseries/arima/draw_normals.h"

#include <cmath>

#include "addin/random/mersenne_twister.h"

namespace velquor {

std::vector<double> draw_normals(std::size_t n, double mean, double sd, std::uint32_t seed) {
    mersenne_twister generator(seed);
    std::vector<double> draws(n);
    for (double& z : draws) {
        const double u1 = generator.next_uniform();
        const double u2 = generator.next_uniform();
        // The angle factor is the documented constant, a little below 2 pi.
        z = ((std::sqrt(-2.0 * std::log(u1)) * sd) * std::cos(6.28318530717958 * u2)) + mean;
    }
    return draws;
}

}  // namespace velquor
