/*
 * Times classical multidimensional scaling of 2,000 random planar points into two dimensions
 * against LAPACK's full symmetric eigendecomposition of the same double-centred matrix. The 2,000
 * x 2,000 distance matrix is built once, before timing. The LAPACK side double-centres it by hand
 * and queries its workspace size before the timed loop. Each benchmark runs one iteration reported
 * in seconds.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "multivariate/scaling/classical_scaling.h"

using namespace velquor;

// This is LAPACK's symmetric eigensolver with Fortran linkage: every argument is passed by
// pointer.
extern "C" void dsyev_(const char* jobz, const char* uplo, const int* n, double* a, const int* lda, double* w,
                       double* work, const int* lwork, int* info);

namespace {

constexpr int n = 2000;

// Distances between 2,000 points of a plane, from a fixed stream.
row_matrix distances() {
    std::uint32_t state = 77;
    auto uniform = [&] {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits of the state divided by 2^24 give a uniform value in [0, 1).
        return static_cast<double>(state >> 8) / 16777216.0;
    };
    std::vector<double> x(n), y(n);
    for (int i = 0; i < n; ++i) x[i] = uniform(), y[i] = uniform();
    row_matrix D(n, std::vector<double>(n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) D[i][j] = std::hypot(x[i] - x[j], y[i] - y[j]);
    return D;
}

void BM_cmds(benchmark::State& state) {
    const row_matrix D = distances();
    for (auto _ : state) benchmark::DoNotOptimize(do_cmds(D, 2).data());
}
BENCHMARK(BM_cmds)->Unit(benchmark::kSecond)->Iterations(1);

void BM_lapack_dsyev(benchmark::State& state) {
    const row_matrix D = distances();
    // The same double-centred matrix B that cmds decomposes, column-major.
    std::vector<double> B(static_cast<std::size_t>(n) * n), column_mean(n, 0.0), w(n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) column_mean[j] += -0.5 * D[i][j] * D[i][j] / n;
    for (int i = 0; i < n; ++i) {
        double row_mean = 0.0;
        // row_mean is the row mean of A minus the grand mean, where A = -0.5 D^2. Subtracting both
        // terms therefore gives A_ij - rowmean_i - colmean_j + grandmean, which is the
        // double-centred matrix.
        for (int j = 0; j < n; ++j) row_mean += (-0.5 * D[i][j] * D[i][j] - column_mean[j]) / n;
        for (int j = 0; j < n; ++j) B[j * n + i] = -0.5 * D[i][j] * D[i][j] - column_mean[j] - row_mean;
    }
    int size = n, info = 0, lwork = -1;
    double query;
    std::vector<double> a = B;
    // An lwork of -1 is a workspace query: dsyev writes the needed size into query and computes
    // nothing.
    dsyev_("V", "U", &size, a.data(), &size, w.data(), &query, &lwork, &info);
    lwork = static_cast<int>(query);
    std::vector<double> work(lwork);
    for (auto _ : state) {
        // a is reset from B each iteration because dsyev with "V" overwrites it with the
        // eigenvectors.
        a = B;
        dsyev_("V", "U", &size, a.data(), &size, w.data(), work.data(), &lwork, &info);
        benchmark::DoNotOptimize(w.data());
    }
}
BENCHMARK(BM_lapack_dsyev)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
