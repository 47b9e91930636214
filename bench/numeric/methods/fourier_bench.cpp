// FFT of 2^20 points and of the prime length 1,048,573: FFTW alone (plan with FFTW_ESTIMATE,
// execute, destroy, as every call does) against the kernels and the worksheet function, whose
// extra cost is the copying into and out of FFTW's buffers and the result cells.
#include <benchmark/benchmark.h>

#include <fftw3.h>

#include <random>

#include "numeric/fourier/fourier_functions.h"
#include "numeric/fourier/fourier_transforms.h"

using namespace velquor;

namespace {

// The seed selects a repeatable stream: the real parts use seed 1 and the imaginary parts seed 2.
std::vector<double> data(std::size_t n, unsigned seed) {
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> v(n);
    for (double& x : v) x = uniform(engine);
    return v;
}

CellMatrix column_of(const std::vector<double>& v) {
    CellMatrix m(v.size(), 1);
    for (std::size_t i = 0; i < v.size(); ++i) m(i, 0) = v[i];
    return m;
}

void fftw_real(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> x = data(n, 1);
    double* in = fftw_alloc_real(n);
    // A real-to-complex transform of n points yields n / 2 + 1 complex bins, for example 524,289
    // for 2^20.
    fftw_complex* out = fftw_alloc_complex(n / 2 + 1);
    for (auto _ : state) {
        // Copying the input is timed, as is creating and destroying the plan, each iteration.
        std::copy(x.begin(), x.end(), in);
        fftw_plan plan = fftw_plan_dft_r2c_1d(n, in, out, FFTW_ESTIMATE);
        fftw_execute(plan);
        fftw_destroy_plan(plan);
        // Reading one output bin keeps the transform's result live.
        benchmark::DoNotOptimize(out[1][0]);
    }
    fftw_free(in);
    fftw_free(out);
}

void fftw_complex_1d(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> re = data(n, 1), im = data(n, 2);
    fftw_complex* in = fftw_alloc_complex(n);
    fftw_complex* out = fftw_alloc_complex(n);
    for (auto _ : state) {
        // FFTW stores each complex value as a [real, imaginary] pair, so the two vectors are
        // interleaved here.
        for (int j = 0; j < n; ++j) {
            in[j][0] = re[j];
            in[j][1] = im[j];
        }
        fftw_plan plan = fftw_plan_dft_1d(n, in, out, FFTW_FORWARD, FFTW_ESTIMATE);
        fftw_execute(plan);
        fftw_destroy_plan(plan);
        benchmark::DoNotOptimize(out[1][0]);
    }
    fftw_free(in);
    fftw_free(out);
}

void kernel_real(benchmark::State& state) {
    const std::vector<double> x = data(state.range(0), 1);
    complex_vector out;
    for (auto _ : state) {
        fft_1d_real(x, out, true);
        benchmark::DoNotOptimize(out.data());
    }
}

void kernel_complex(benchmark::State& state) {
    const std::vector<double> re = data(state.range(0), 1), im = data(state.range(0), 2);
    complex_vector out;
    for (auto _ : state) {
        fft_1d_complex(re, im, out, true);
        benchmark::DoNotOptimize(out.data());
    }
}

void worksheet_real(benchmark::State& state) {
    const CellMatrix x = column_of(data(state.range(0), 1));
    // A single empty cell is passed as the second argument, where worksheet_complex passes the
    // imaginary column.
    const CellMatrix none(1, 1);
    for (auto _ : state) benchmark::DoNotOptimize(FFT(x, none));
}

void worksheet_complex(benchmark::State& state) {
    const CellMatrix re = column_of(data(state.range(0), 1)), im = column_of(data(state.range(0), 2));
    for (auto _ : state) benchmark::DoNotOptimize(FFT(re, im));
}

void sizes(benchmark::internal::Benchmark* b) {
    // 2^20 factors entirely into twos, while 1,048,573 is prime. Together they cover FFTW's
    // easiest and hardest kind of length at almost the same size.
    b->Arg(1 << 20)->Arg(1048573)->Unit(benchmark::kMillisecond);
}

}  // namespace

// Apply(sizes) runs each benchmark at both lengths.
BENCHMARK(fftw_real)->Apply(sizes);
BENCHMARK(kernel_real)->Apply(sizes);
BENCHMARK(worksheet_real)->Apply(sizes);
BENCHMARK(fftw_complex_1d)->Apply(sizes);
BENCHMARK(kernel_complex)->Apply(sizes);
BENCHMARK(worksheet_complex)->Apply(sizes);

BENCHMARK_MAIN();
