#include "multivariate/kmeans/k_means_cluster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/matrix_utils.h"
#include "addin/random/crt_rand.h"
#include "core/error.h"

namespace velquor {

namespace {

constexpr long k_max_passes = 100000;

// Centroids from the records' assignments, stored variable by variable (centroids[j * k + c]);
// a cluster without a record gets the origin.
void recompute_centroids(const row_matrix& X, const std::vector<std::size_t>& assignments,
                         const std::vector<std::size_t>& counts, std::size_t p, std::vector<double>& centroids) {
    const std::size_t k = counts.size();
    std::fill(centroids.begin(), centroids.end(), 0.0);
    for (std::size_t i = 0; i < X.size(); ++i) {
        const double* x = X[i].data();
        for (std::size_t j = 0; j < p; ++j) centroids[j * k + assignments[i]] += x[j];
    }
    for (std::size_t c = 0; c < k; ++c)
        if (counts[c] > 0)
            for (std::size_t j = 0; j < p; ++j) centroids[j * k + c] /= static_cast<double>(counts[c]);
}

// The squared distance between a and b, p values each a_step and b_step apart, summed over the
// variables in nearest_centroid's order.
double squared_distance(const double* a, std::size_t a_step, const double* b, std::size_t b_step, std::size_t p) {
    double sum = 0.0;
    for (std::size_t j = 0; j < p; ++j) {
        const double diff = a[j * a_step] - b[j * b_step];
        sum += diff * diff;
    }
    return sum;
}

// Bounds on exact Euclidean distances, each widened against the rounding of the arithmetic that
// made it. A computed squared distance of p terms lies within a relative (p + 2) units of
// roundoff of the exact one, give or take p halves of the smallest subnormal where products
// underflow; `rel` and `abs` cover both with room to spare. Two bounds that `separated` calls
// apart mean that the computed squared distances are ordered the same way, strictly.
struct distance_bounds {
    double rel, abs;
    explicit distance_bounds(std::size_t p)
        : rel(static_cast<double>(p + 8) * std::ldexp(1.0, -52)),
          abs(std::sqrt(static_cast<double>(p)) * std::ldexp(1.0, -500)) {}
    double upper(double squared) const { return std::sqrt(squared) * (1.0 + rel) + abs; }
    double lower(double squared) const { return std::max(0.0, std::sqrt(squared) * (1.0 - rel) - abs); }
    bool separated(double near, double far) const { return near * (1.0 + rel) + abs < far * (1.0 - rel); }
    // A sum and a difference that stay bounds after their own rounding.
    static double grown(double bound, double by) { return (bound + by) * (1.0 + k_step); }
    static double shrunk(double bound, double by) { return std::max(0.0, bound - by) * (1.0 - k_step); }
    static constexpr double k_step = 0x1p-50;
};

// Whether every squared distance between records and centroids stays finite and far from
// overflow: the centroids are means of the records, or the origin, so no coordinate exceeds the
// records' largest one by more than rounding.
bool bounds_apply(const row_matrix& X, std::size_t p) {
    double largest = 0.0;
    for (const auto& x : X)
        for (double v : x) {
            if (!std::isfinite(v)) return false;
            largest = std::max(largest, std::fabs(v));
        }
    return largest * std::sqrt(static_cast<double>(p)) <= std::ldexp(1.0, 500);
}

}  // namespace

std::size_t nearest_centroid(const double* x, const double* centroids, std::size_t k, std::size_t p,
                             double* distances) {
    // Each distance is summed over the variables in order; the loop across the clusters is the
    // one that runs in parallel lanes.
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
    // The rule's running minimum starts at 9.99e99; taking the first comparable distance
    // instead gives the same cluster whenever one lies below it, and a cluster always.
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

k_means_result k_means_cluster(std::size_t k, const row_matrix& X, std::uint32_t seed) {
    const std::size_t n = X.size();
    if (k > n) throw velquor::error("The number of clusters cannot be more than the number of data points");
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
    std::vector<double> centroids(k * p, 0.0), distances(k);
    recompute_centroids(X, r.assignments, r.counts, p, centroids);

    // Hamerly's bounds: for each record an upper bound on the distance to its centroid and a lower
    // bound on the distance to every other one; while they stay apart the record keeps its cluster
    // without a distance computed. Otherwise nearest_centroid decides, as it always has.
    const bool bounded = bounds_apply(X, p);
    const distance_bounds bounds(p);
    const double infinity = std::numeric_limits<double>::infinity();
    std::vector<double> upper(n, infinity), lower(n, 0.0);
    std::vector<double> half_gap(k), drift(k, 0.0), previous(k * p);
    double most_drift = 0.0, next_drift = 0.0;
    std::size_t most_drifted = k;

    for (long pass = 0;; ++pass) {
        if (pass == k_max_passes) throw velquor::error("k_means did not converge in 100000 passes");
        if (bounded)
            // Half the distance to the nearest other centroid: a record nearer than that to its
            // own is nearer to it than to any other.
            for (std::size_t c = 0; c < k; ++c) {
                double gap = infinity;
                for (std::size_t d = 0; d < k; ++d)
                    if (d != c) gap = std::min(gap, squared_distance(&centroids[c], k, &centroids[d], k, p));
                half_gap[c] = 0.5 * bounds.lower(gap);
            }
        std::fill(r.counts.begin(), r.counts.end(), 0);
        ++r.passes;
        bool changed = false;
        for (std::size_t i = 0; i < n; ++i) {
            const double* x = X[i].data();
            std::size_t c = r.assignments[i];
            if (bounded) {
                double& u = upper[i];
                double& l = lower[i];
                u = distance_bounds::grown(u, drift[c]);
                l = distance_bounds::shrunk(l, c == most_drifted ? next_drift : most_drift);
                const double far = std::max(l, half_gap[c]);
                bool keep = bounds.separated(u, far);
                if (!keep) {
                    u = bounds.upper(squared_distance(x, 1, &centroids[c], k, p));
                    keep = bounds.separated(u, far);
                }
                if (!keep) {
                    c = nearest_centroid(x, centroids.data(), k, p, distances.data());
                    double second = infinity;
                    for (std::size_t d = 0; d < k; ++d)
                        if (d != c) second = std::min(second, distances[d]);
                    u = bounds.upper(distances[c]);
                    l = bounds.lower(second);
                }
            } else {
                c = nearest_centroid(x, centroids.data(), k, p, distances.data());
            }
            if (c != r.assignments[i]) changed = true;
            r.assignments[i] = c;
            ++r.counts[c];
        }
        if (!changed) break;
        previous = centroids;
        recompute_centroids(X, r.assignments, r.counts, p, centroids);
        if (bounded) {
            most_drift = next_drift = 0.0;
            most_drifted = k;
            for (std::size_t c = 0; c < k; ++c) {
                drift[c] = bounds.upper(squared_distance(&centroids[c], k, &previous[c], k, p));
                if (drift[c] > most_drift) {
                    next_drift = most_drift;
                    most_drift = drift[c];
                    most_drifted = c;
                } else {
                    next_drift = std::max(next_drift, drift[c]);
                }
            }
        }
    }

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

    r.centroids = new_matrix(k, p);
    for (std::size_t c = 0; c < k; ++c)
        for (std::size_t j = 0; j < p; ++j) r.centroids[c][j] = centroids[j * k + c];
    return r;
}

}  // namespace velquor
