/*
 * Fits coordinates to target distances by repeated pairwise corrections. mds_fit gets its start
 * from mds_random_start, which also calls srand with the seed, and then runs maxIteration sweeps.
 * Each sweep reshuffles its two visiting orders with rand and moves every pair of distinct points
 * along their difference. Because the shuffles draw on rand only after that srand call, the seed
 * governs both the start and the visiting orders.
 */
#include "multivariate/scaling/iterative_scaling.h"

#include <cmath>
#include <numeric>
#include <utility>

#include "core/matrix_utils.h"
#include "addin/random/crt_rand.h"
#include "addin/random/mersenne_twister.h"

namespace velquor {

double euclidean_distance(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0.0;
    for (std::size_t c = 0; c < a.size(); ++c) {
        const double diff = a[c] - b[c];
        sum += diff * diff;
    }
    return std::sqrt(sum);
}

void random_permutation(std::vector<std::size_t>& order) {
    for (std::size_t i = order.size(); i-- > 1;) {
        // The modulo keeps j in 0 ... i; e.g. i = 3 picks among positions 0 to 3.
        const std::size_t j = static_cast<std::size_t>(vq_rand()) % (i + 1);
        if (j != i) std::swap(order[i], order[j]);
    }
}

row_matrix mds_random_start(std::size_t n, std::size_t d, double scale, std::uint32_t seed) {
    mersenne_twister generator(seed);
    row_matrix X = new_matrix(n, d);
    for (auto& row : X)
        for (double& x : row) x = generator.next_uniform() * scale;
    vq_srand(seed);
    return X;
}

void mds_sweep(const row_matrix& D, double scale, std::vector<std::size_t>& order1, std::vector<std::size_t>& order2,
               double step, row_matrix& X) {
    random_permutation(order1);
    random_permutation(order2);
    const double half_step = step * 0.5;
    // This scale-relative term keeps the denominator above zero when two points coincide but D has
    // a non-zero entry.
    const double floor_term = scale * 1e-10;
    for (const std::size_t i : order1)
        for (const std::size_t j : order2) {
            if (j == i) continue;
            const double c = euclidean_distance(X[i], X[j]);
            const double denominator = c + floor_term;
            if (denominator == 0.0) continue;  // both points coincide and every target is 0
            // The relative error times half the step: with c = 2, D[i][j] = 4 and step 1, delta =
            // 2 x 0.5 / 2 = 0.5, and the moves below double the points' separation to 4.
            const double delta = (D[i][j] - c) * half_step / denominator;
            std::vector<double>& xi = X[i];
            std::vector<double>& xj = X[j];
            for (std::size_t q = 0; q < xi.size(); ++q) {
                const double move = (xi[q] - xj[q]) * delta;
                xi[q] += move;
                xj[q] -= move;
            }
        }
}

row_matrix mds_fit(const row_matrix& D, std::size_t d, int maxIteration, std::uint32_t seed) {
    const std::size_t n = D.size();
    const double scale = matrix_max_abs(D);
    row_matrix X = mds_random_start(n, d, scale, seed);
    std::vector<std::size_t> order1(n), order2(n);
    std::iota(order1.begin(), order1.end(), std::size_t{0});
    std::iota(order2.begin(), order2.end(), std::size_t{0});
    for (int k = 0; k < maxIteration; ++k) {
        // The step falls from 1 at k = 0 towards 0.01 without reaching it; e.g. maxIteration 2
        // gives 1, then 0.1.
        const double step = std::pow(0.01, static_cast<double>(k) / static_cast<double>(maxIteration));
        mds_sweep(D, scale, order1, order2, step, X);
    }
    // The pairwise moves leave the overall translation free; centring each column fixes it at mean
    // 0.
    for (std::size_t q = 0; q < d; ++q) {
        double sum = 0.0;
        for (std::size_t i = 0; i < n; ++i) sum += X[i][q];
        const double mean = sum / static_cast<double>(n);
        for (std::size_t i = 0; i < n; ++i) X[i][q] -= mean;
    }
    return X;
}

}  // namespace velquor
