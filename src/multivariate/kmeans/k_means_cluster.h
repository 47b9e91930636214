// Batch k-means (Lloyd's passes) from a start drawn with the runtime's rand, so that a seed
// always gives the same start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

struct k_means_result {
    row_matrix centroids;                  // k x p
    std::vector<std::size_t> counts;       // records per cluster
    std::vector<std::size_t> assignments;  // each record's cluster, 0-based
    double total = 0.0;   // sum of squares about the column means, per record
    double within = 0.0;  // sum of squares about the assigned centroids, per record
    std::size_t passes = 0;  // assignment passes made, the last one unchanged
};

// X: n records of p values (p >= 1, n >= 0). k >= 1; k > n throws
// "The number of clusters cannot be more than the number of data points". Record i < k starts
// in cluster i, every later record in trunc((rand() + 1) / 32769 x n) mod k after srand(seed).
// Each pass gives every record its nearest centroid (ties and non-comparable distances go to
// the lowest cluster number); a cluster left empty moves to the origin. The passes stop when
// none changes; an endless alternation, possible only through rounding, stops with
// "k_means did not converge in 100000 passes".
k_means_result k_means_cluster(std::size_t k, const row_matrix& X, std::uint32_t seed);

// The cluster whose squared distance to x (p values) is smallest among k centroids stored
// variable by variable (centroids[j * k + c]); the first such, and 0 when no distance compares
// (NaN). distances: room for k values, overwritten.
std::size_t nearest_centroid(const double* x, const double* centroids, std::size_t k, std::size_t p,
                             double* distances);

}  // namespace velquor
