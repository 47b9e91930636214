#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "multivariate/kmeans/k_means_cluster.h"
#include "tests/multivariate/kmeans/k_means_plain.h"

using namespace velquor;

namespace {

// 100,000 records around 20 centres, from a fixed linear congruential stream.
row_matrix records() {
    std::uint32_t state = 2024;
    auto uniform = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 16777216.0;
    };
    row_matrix centres(20, std::vector<double>(10));
    for (auto& c : centres)
        for (double& v : c) v = 100.0 * uniform();
    row_matrix X(100000, std::vector<double>(10));
    for (std::size_t i = 0; i < X.size(); ++i)
        for (int j = 0; j < 10; ++j) X[i][j] = centres[i % 20][j] + 30.0 * (uniform() - 0.5);
    return X;
}

// The kernel, or the plain passes it replaced (every distance in every pass) for the ratio.
template <k_means_result (*cluster)(std::size_t, const row_matrix&, std::uint32_t)>
void BM_k_means(benchmark::State& state) {
    const row_matrix X = records();
    std::size_t passes = 0;
    for (auto _ : state) {
        const k_means_result r = cluster(20, X, 100);
        passes = r.passes;
        benchmark::DoNotOptimize(r.within);
    }
    state.counters["passes"] = static_cast<double>(passes);
    // Elapsed time over all passes made: seconds per pass.
    state.counters["seconds_per_pass"] = benchmark::Counter(static_cast<double>(passes * state.iterations()),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_k_means<k_means_cluster>)->Name("BM_k_means_cluster")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_k_means<k_means_plain::cluster>)->Name("BM_k_means_cluster_plain")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
