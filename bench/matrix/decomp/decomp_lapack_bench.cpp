// LAPACK on the problems of decomp_bench.cpp and matrix_bench.cpp, for the ratios: dgesvd (thin U
// and V^T), dsyev and dgeev with right eigenvectors, dgetrf (LU) and dgetrf + dgetri (inverse). The copy into column-major order is timed as well, as the kernels'
// copies into their work arrays are.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench/matrix/decomp/bench_matrices.h"

extern "C" {
// The two trailing std::size_t parameters are the hidden lengths of the character arguments,
// passed by value after the Fortran ones. Every call here passes 1 for each one-letter option.
void dgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, double* a, const int* lda, double* s,
             double* u, const int* ldu, double* vt, const int* ldvt, double* work, const int* lwork, int* info,
             std::size_t, std::size_t);
void dsyev_(const char* jobz, const char* uplo, const int* n, double* a, const int* lda, double* w, double* work,
            const int* lwork, int* info, std::size_t, std::size_t);
// dgetrf_ and dgetri_ take no character arguments, so they have no hidden length parameters.
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
void dgetri_(const int* n, double* a, const int* lda, const int* ipiv, double* work, const int* lwork, int* info);
void dgeev_(const char* jobvl, const char* jobvr, const int* n, double* a, const int* lda, double* wr, double* wi,
            double* vl, const int* ldvl, double* vr, const int* ldvr, double* work, const int* lwork, int* info,
            std::size_t, std::size_t);
}

static void BM_LapackSvd(benchmark::State& state) {
    const int m = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
    const row_matrix a = test_matrix(m, n, 1);
    // With jobu "S", U is the thin m x n factor, so u holds m * n values. With jobvt "A", V^T is
    // the full n x n matrix. That is all of V^T when n <= m, as with 2000 x 200.
    std::vector<double> s(n), u(static_cast<std::size_t>(m) * n), vt(static_cast<std::size_t>(n) * n);
    // lwork = -1 makes the call a workspace query: dgesvd_ writes the optimal work size into query
    // and computes nothing. The real work array is then sized from that once, outside the timing.
    int lwork = -1, info = 0;
    double query = 0.0;
    std::vector<double> col = column_major(a);
    dgesvd_("S", "A", &m, &n, col.data(), &m, s.data(), u.data(), &m, vt.data(), &n, &query, &lwork, &info, 1, 1);
    lwork = static_cast<int>(query);
    std::vector<double> work(lwork);
    for (auto _ : state) {
        // dgesvd_ overwrites its input array. Without this fresh copy each run, every run after
        // the first would decompose the previous run's leftovers.
        col = column_major(a);
        dgesvd_("S", "A", &m, &n, col.data(), &m, s.data(), u.data(), &m, vt.data(), &n, work.data(), &lwork, &info,
                1, 1);
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_LapackSvd)->Args({2000, 200})->Unit(benchmark::kMillisecond);

static void BM_LapackSymmetricEigen(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const row_matrix a = symmetric_test_matrix(n, 3);
    std::vector<double> w(n);
    int lwork = -1, info = 0;
    double query = 0.0;
    std::vector<double> col = column_major(a);
    // "V" asks for eigenvectors, which replace col's contents. "L" reads only the lower triangle,
    // which is enough because a is symmetric.
    dsyev_("V", "L", &n, col.data(), &n, w.data(), &query, &lwork, &info, 1, 1);
    lwork = static_cast<int>(query);
    std::vector<double> work(lwork);
    for (auto _ : state) {
        col = column_major(a);
        dsyev_("V", "L", &n, col.data(), &n, w.data(), work.data(), &lwork, &info, 1, 1);
        benchmark::DoNotOptimize(w.data());
    }
}
BENCHMARK(BM_LapackSymmetricEigen)->Arg(500)->Unit(benchmark::kMillisecond);

static void BM_LapackGeneralEigen(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const row_matrix a = test_matrix(n, n, 4);
    std::vector<double> wr(n), wi(n), vr(static_cast<std::size_t>(n) * n);
    // jobvl "N" skips left eigenvectors, so vl is a single unused double. Its leading dimension
    // `one` is 1, the smallest LAPACK accepts.
    double vl = 0.0;
    const int one = 1;
    int lwork = -1, info = 0;
    double query = 0.0;
    std::vector<double> col = column_major(a);
    dgeev_("N", "V", &n, col.data(), &n, wr.data(), wi.data(), &vl, &one, vr.data(), &n, &query, &lwork, &info, 1, 1);
    lwork = static_cast<int>(query);
    std::vector<double> work(lwork);
    for (auto _ : state) {
        col = column_major(a);
        dgeev_("N", "V", &n, col.data(), &n, wr.data(), wi.data(), &vl, &one, vr.data(), &n, work.data(), &lwork,
               &info, 1, 1);
        // wr and wi receive the real and imaginary parts of the n eigenvalues. A complex pair
        // occupies two adjacent entries, and vr holds their vectors in two adjacent columns.
        benchmark::DoNotOptimize(wr.data());
    }
}
BENCHMARK(BM_LapackGeneralEigen)->Arg(500)->Unit(benchmark::kMillisecond);

static void BM_LapackLu(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const row_matrix a = test_matrix(n, n, 6);
    // dgetrf_ needs no workspace. ipiv receives n one-based row interchanges, reused by every run.
    std::vector<int> ipiv(n);
    int info = 0;
    for (auto _ : state) {
        std::vector<double> col = column_major(a);
        dgetrf_(&n, &n, col.data(), &n, ipiv.data(), &info);
        benchmark::DoNotOptimize(col.data());
    }
}
BENCHMARK(BM_LapackLu)->Arg(500)->Unit(benchmark::kMillisecond);

static void BM_LapackInverse(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const row_matrix a = test_matrix(n, n, 5);
    std::vector<int> ipiv(n);
    int info = 0, lwork = -1;
    double query = 0.0;
    std::vector<double> col = column_major(a);
    // The query only sizes dgetri_'s work array, so it may run before any factorization has filled
    // col or ipiv.
    dgetri_(&n, col.data(), &n, ipiv.data(), &query, &lwork, &info);
    lwork = static_cast<int>(query);
    std::vector<double> work(lwork);
    for (auto _ : state) {
        col = column_major(a);
        // dgetri_ inverts from the LU factors and pivots that dgetrf_ leaves in col and ipiv, so
        // the two calls must run in this order on the same arrays.
        dgetrf_(&n, &n, col.data(), &n, ipiv.data(), &info);
        dgetri_(&n, col.data(), &n, ipiv.data(), work.data(), &lwork, &info);
        benchmark::DoNotOptimize(col.data());
    }
}
BENCHMARK(BM_LapackInverse)->Arg(500)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
