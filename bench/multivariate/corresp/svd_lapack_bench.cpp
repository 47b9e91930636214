/*
 * Builds a 500 x 200 matrix of standardised residuals from a deterministic table of counts, then
 * times two singular value decompositions of it: the project's svd and LAPACK's dgesvd. Both
 * benchmarks build the same matrix once, outside the timed loop. Inside each loop the input is
 * refreshed before every decomposition, so each iteration starts from identical data. The LAPACK
 * benchmark makes its workspace-size query once before timing, so only the copy and the
 * decomposition are measured.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "matrix/svd.h"

using namespace velquor;

// The Fortran LAPACK routine takes every argument by pointer, and the program must be linked
// against a LAPACK library.
extern "C" void dgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, double* a, const int* lda,
                        double* s, double* u, const int* ldu, double* vt, const int* ldvt, double* work,
                        const int* lwork, int* info);

namespace {

constexpr int rows = 500, cols = 200;

// Standardised residuals of a table of positive counts from a fixed stream.
row_matrix residuals() {
    // A fixed seed with these linear congruential constants yields the same table on every run, so
    // the two benchmarks and successive runs decompose identical data.
    std::uint32_t state = 12345;
    row_matrix n(rows, std::vector<double>(cols));
    std::vector<double> r(rows, 0.0), c(cols, 0.0);
    double total = 0.0;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            state = state * 1664525u + 1013904223u;
            // The top 8 bits give 0..255, so each count is 1..256. All totals are therefore
            // positive, and the square root divided by below is never zero.
            n[i][j] = 1.0 + static_cast<double>(state >> 24);
            r[i] += n[i][j];
            c[j] += n[i][j];
            total += n[i][j];
        }
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const double ri = r[i] / total, cj = c[j] / total;
            // This overwrites n in place with (p_ij - r_i c_j) / sqrt(r_i c_j), where p = n /
            // total. It is valid only because the first pass has already finished all the sums.
            n[i][j] = (n[i][j] / total - ri * cj) / std::sqrt(ri * cj);
        }
    return n;
}

void BM_svd_project(benchmark::State& state) {
    const row_matrix s = residuals();
    for (auto _ : state) {
        // The copy of s sits inside the timed loop, so every call receives the same input and the
        // copy's cost is counted.
        row_matrix u = s, v;
        std::vector<double> w;
        svd(u, w, v);
        benchmark::DoNotOptimize(w.data());
    }
}
BENCHMARK(BM_svd_project)->Unit(benchmark::kMillisecond);

void BM_svd_lapack(benchmark::State& state) {
    const row_matrix s = residuals();
    std::vector<double> a(rows * cols), sv(cols), u(rows * cols), vt(cols * cols);
    // An lwork of -1 makes dgesvd a workspace query. It writes the optimal size into query and
    // does not decompose.
    int m = rows, n = cols, info = 0, lwork = -1;
    double query;
    // "S" returns the first 200 columns of U (500 x 200, matching u's size), and "A" returns the
    // full 200 x 200 V transposed.
    dgesvd_("S", "A", &m, &n, a.data(), &m, sv.data(), u.data(), &m, vt.data(), &n, &query, &lwork, &info);
    lwork = static_cast<int>(query);
    std::vector<double> work(lwork);
    for (auto _ : state) {
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j) a[j * rows + i] = s[i][j];  // column-major
        dgesvd_("S", "A", &m, &n, a.data(), &m, sv.data(), u.data(), &m, vt.data(), &n, work.data(), &lwork, &info);
        benchmark::DoNotOptimize(sv.data());
    }
}
BENCHMARK(BM_svd_lapack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
