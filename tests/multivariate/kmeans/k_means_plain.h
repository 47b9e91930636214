// The k-means passes as they were before the distance bounds: every record's distance to every
// centroid in every pass. The bounded kernel must give the same assignments, passes and centroids
// bit for bit; the test and the benchmark hold this as their reference.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/matrix_utils.h"
#include "addin/random/crt_rand.h"
#include "multivariate/kmeans/k_means_cluster.h"

namespace k_means_plain {

using namespace velquor;

// Centroids sit in one flat buffer, variable by variable: value j of cluster c is at j * k + c.
// Each record's values are added into its assigned cluster and each sum is divided by the
// cluster's count, so counts must match assignments.
inline void recompute_centroids(const row_matrix& X, const std::vector<std::size_t>& assignments,
                                const std::vector<std::size_t>& counts, std::size_t p,
                                std::vector<double>& centroids) {
    const std::size_t k = counts.size();
    std::fill(centroids.begin(), centroids.end(), 0.0);
    for (std::size_t i = 0; i < X.size(); ++i) {
        const double* x = X[i].data();
        for (std::size_t j = 0; j < p; ++j) centroids[j * k + assignments[i]] += x[j];
    }
    // An empty cluster keeps its zeros and so moves to the origin, instead of dividing 0 by 0.
    for (std::size_t c = 0; c < k; ++c)
        if (counts[c] > 0)
            for (std::size_t j = 0; j < p; ++j) centroids[j * k + c] /= static_cast<double>(counts[c]);
}

// Leaves each centroid's squared distance to x in distances, which is scratch space for k values.
// The variable is the outer loop so that each inner loop reads adjacent centroid values.
inline std::size_t nearest_centroid(const double* x, const double* centroids, std::size_t k, std::size_t p,
                                    double* distances) {
    double* __restrict sums = distances;
    std::fill(sums, sums + k, 0.0);
    for (std::size_t j = 0; j < p; ++j) {
        const double xj = x[j];
        const double* __restrict row = centroids + j * k;
        for (std::size_t c = 0; c < k; ++c) {
            const double diff = xj - row[c];
            sums[c] += diff * diff;
        }
    }
    // best == k means there is no candidate yet. d == d fails only for NaN, so NaN distances are
    // passed over; ties keep the lowest index; if every distance is NaN, cluster 0 is returned.
    std::size_t best = k;
    double best_distance = 0.0;
    for (std::size_t c = 0; c < k; ++c) {
        const double d = distances[c];
        if (d == d && (best == k || d < best_distance)) {
            best = c;
            best_distance = d;
        }
    }
    return best == k ? 0 : best;
}

inline k_means_result cluster(std::size_t k, const row_matrix& X, std::uint32_t seed) {
    const std::size_t n = X.size();
    if (k > n) throw "The number of clusters cannot be more than the number of data points";
    const std::size_t p = X[0].size();

    k_means_result r;
    r.counts.assign(k, 0);
    r.assignments.assign(n, 0);
    vq_srand(seed);
    for (std::size_t i = 0; i < n; ++i) {
        // The first k records seed one cluster each and later ones draw. Example: n = 12, k = 3
        // and draw 16383 give 16384 / 32769 * 12 = 5.9998, truncated to 5, and 5 % 3 = 2.
        std::size_t c = i;
        if (i >= k) {
            const double draw = static_cast<double>(vq_rand());
            c = static_cast<std::size_t>((draw + 1.0) / 32769.0 * static_cast<double>(n)) % k;
        }
        r.assignments[i] = c;
        ++r.counts[c];
    }
    std::vector<double> centroids(k * p, 0.0), distances(k);
    recompute_centroids(X, r.assignments, r.counts, p, centroids);

    // Every pass is counted, the last unchanged one too. Centroids are recomputed only after a
    // change, so they end as the means of the final clusters.
    for (long pass = 0;; ++pass) {
        if (pass == 100000) throw "k_means did not converge in 100000 passes";
        std::fill(r.counts.begin(), r.counts.end(), 0);
        ++r.passes;
        bool changed = false;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t c = nearest_centroid(X[i].data(), centroids.data(), k, p, distances.data());
            if (c != r.assignments[i]) changed = true;
            r.assignments[i] = c;
            ++r.counts[c];
        }
        if (!changed) break;
        recompute_centroids(X, r.assignments, r.counts, p, centroids);
    }

    // total and within are mean squared distances, to the overall mean and to each record's own
    // centroid.
    std::vector<double> means(p, 0.0);
    for (const auto& x : X)
        for (std::size_t j = 0; j < p; ++j) means[j] += x[j];
    for (double& m : means) m /= static_cast<double>(n);
    double total = 0.0, within = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t c = r.assignments[i];
        for (std::size_t j = 0; j < p; ++j) {
            const double a = X[i][j] - means[j], b = X[i][j] - centroids[j * k + c];
            total += a * a;
            within += b * b;
        }
    }
    r.total = total / static_cast<double>(n);
    r.within = within / static_cast<double>(n);

    // Copied out of the flat buffer as one row per cluster.
    r.centroids = new_matrix(k, p);
    for (std::size_t c = 0; c < k; ++c)
        for (std::size_t j = 0; j < p; ++j) r.centroids[c][j] = centroids[j * k + c];
    return r;
}

}  // namespace k_means_plain
