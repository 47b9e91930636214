#include "multivariate/kmeans/k_means_cluster.h"

#include <algorithm>

#include "addin/matrix_utils.h"
#include "addin/random/crt_rand.h"

namespace {

constexpr long k_max_passes = 100000;

// Centroids from the records' assignments; a cluster without a record gets the origin.
void recompute_centroids(const row_matrix& X, const std::vector<std::size_t>& assignments,
                         const std::vector<std::size_t>& counts, std::size_t p, std::vector<double>& centroids) {
    std::fill(centroids.begin(), centroids.end(), 0.0);
    for (std::size_t i = 0; i < X.size(); ++i) {
        double* sum = &centroids[assignments[i] * p];
        const double* x = X[i].data();
        for (std::size_t j = 0; j < p; ++j) sum[j] += x[j];
    }
    for (std::size_t c = 0; c < counts.size(); ++c)
        if (counts[c] > 0)
            for (std::size_t j = 0; j < p; ++j) centroids[c * p + j] /= static_cast<double>(counts[c]);
}

}  // namespace

std::size_t nearest_centroid(const double* x, const double* centroids, std::size_t k, std::size_t p) {
    // The rule's running minimum starts at 9.99e99; taking the first comparable distance
    // instead gives the same cluster whenever one lies below it, and a cluster always.
    std::size_t best = k;
    double best_distance = 0.0;
    for (std::size_t c = 0; c < k; ++c) {
        const double* centre = centroids + c * p;
        double d = 0.0;
        for (std::size_t j = 0; j < p; ++j) {
            const double diff = x[j] - centre[j];
            d += diff * diff;
        }
        if (d == d && (best == k || d < best_distance)) {
            best = c;
            best_distance = d;
        }
    }
    return best == k ? 0 : best;
}

k_means_result k_means_cluster(std::size_t k, const row_matrix& X, std::uint32_t seed) {
    const std::size_t n = X.size();
    if (k > n) throw "The number of clusters cannot be more than the number of data points";
    const std::size_t p = X[0].size();

    k_means_result r;
    r.counts.assign(k, 0);
    r.assignments.assign(n, 0);
    vq_srand(seed);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t c = i;
        if (i >= k) {
            const double draw = static_cast<double>(vq_rand());
            c = static_cast<std::size_t>((draw + 1.0) / 32769.0 * static_cast<double>(n)) % k;
        }
        r.assignments[i] = c;
        ++r.counts[c];
    }
    std::vector<double> centroids(k * p, 0.0);
    recompute_centroids(X, r.assignments, r.counts, p, centroids);

    for (long pass = 0;; ++pass) {
        if (pass == k_max_passes) throw "k_means did not converge in 100000 passes";
        std::fill(r.counts.begin(), r.counts.end(), 0);
        ++r.passes;
        bool changed = false;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t c = nearest_centroid(X[i].data(), centroids.data(), k, p);
            if (c != r.assignments[i]) changed = true;
            r.assignments[i] = c;
            ++r.counts[c];
        }
        if (!changed) break;
        recompute_centroids(X, r.assignments, r.counts, p, centroids);
    }

    std::vector<double> means(p, 0.0);
    for (const auto& x : X)
        for (std::size_t j = 0; j < p; ++j) means[j] += x[j];
    for (double& m : means) m /= static_cast<double>(n);
    double total = 0.0, within = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double* centre = &centroids[r.assignments[i] * p];
        for (std::size_t j = 0; j < p; ++j) {
            const double a = X[i][j] - means[j], b = X[i][j] - centre[j];
            total += a * a;
            within += b * b;
        }
    }
    r.total = total / static_cast<double>(n);
    r.within = within / static_cast<double>(n);

    r.centroids = new_matrix(k, p);
    for (std::size_t c = 0; c < k; ++c)
        for (std::size_t j = 0; j < p; ++j) r.centroids[c][j] = centroids[c * p + j];
    return r;
}
