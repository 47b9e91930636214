// Sobol and Halton tables at the sizes users ask for, Sobol points against boost's generator
// (a comparison only: the add-in does not use it), and the Latin hypercube sampler's
// exhaustive scan, with the allocations one sample makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <boost/random/sobol.hpp>
#include <cstdlib>
#include <new>

#include "sequences/halton.h"
#include "sequences/hypercube_sampler.h"
#include "sequences/sequence_functions.h"
#include "sequences/sobol.h"

using namespace velquor;

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Counting replacements of the global allocation functions; GCC cannot see that new and
// delete below are a pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int sobol_points = 16384;
constexpr int sobol_dimension = 1111;

// The generator's own steps, as the driver takes them (seed 0 first, its origin not kept).
void SobolGenerator(benchmark::State& state) {
    const std::uint32_t d = static_cast<std::uint32_t>(state.range(0));
    for (auto _ : state) {
        Sobol generator;
        std::uint32_t seed = 0;
        double sum = 0.0;
        for (int p = 0; p <= sobol_points; ++p) {
            generator.next(d, seed);
            sum += generator.point[d - 1];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(sobol_points) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(SobolGenerator)->Arg(sobol_dimension)->Arg(10)->Unit(benchmark::kMillisecond);

// boost's Sobol engine, one point at a time by its bulk generate, each coordinate made a
// double in [0, 1) into one point buffer.
void BoostSobol(benchmark::State& state) {
    const std::size_t d = static_cast<std::size_t>(state.range(0));
    std::vector<std::uint64_t> numerators(d);
    std::vector<double> point(d);
    for (auto _ : state) {
        boost::random::sobol engine(d);
        double sum = 0.0;
        for (int p = 0; p < sobol_points; ++p) {
            engine.generate(numerators.begin(), numerators.end());
            for (std::size_t i = 0; i < d; ++i) point[i] = static_cast<double>(numerators[i]) * 0x1p-64;
            sum += point[d - 1];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(sobol_points) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BoostSobol)->Arg(sobol_dimension)->Arg(10)->Unit(benchmark::kMillisecond);

void SobolNumbersKernel(benchmark::State& state) {
    for (auto _ : state) {
        row_matrix points;
        sobol_numbers(sobol_points, sobol_dimension, points);
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(sobol_points) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(SobolNumbersKernel)->Unit(benchmark::kMillisecond);

void SobolNumbersWorksheet(benchmark::State& state) {
    const CellMatrix numbers(CellValue(static_cast<double>(sobol_points))), dimension(CellValue(static_cast<double>(sobol_dimension)));
    for (auto _ : state) benchmark::DoNotOptimize(Sobol_numbers(numbers, dimension).RowsInStructure());
}
BENCHMARK(SobolNumbersWorksheet)->Unit(benchmark::kMillisecond);

constexpr int halton_points = 1048575;

void HaltonNumbersKernel(benchmark::State& state) {
    for (auto _ : state) {
        row_matrix points;
        halton_numbers(halton_points, 10, points);
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(halton_points) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(HaltonNumbersKernel)->Unit(benchmark::kMillisecond);

void HaltonNumbersWorksheet(benchmark::State& state) {
    const CellMatrix numbers(CellValue(static_cast<double>(halton_points))), dimension(CellValue(10.0));
    for (auto _ : state) benchmark::DoNotOptimize(Halton_numbers(numbers, dimension).RowsInStructure());
}
BENCHMARK(HaltonNumbersWorksheet)->Unit(benchmark::kMillisecond);

// n = 1000, d = 3, k = 5: k (n - 1)(n - 2)(n + 3) / 6 distances; the allocations of one sample
// do not grow with the number of passes.
void LatinHypercubeSampler(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0)), d = 3, k = 5;
    long made = 0;
    for (auto _ : state) {
        int seed = 100;
        const long before = allocations.load();
        std::vector<int> sample = improved_hypercube_sample(d, n, k, seed);
        made = allocations.load() - before;
        benchmark::DoNotOptimize(sample.data());
    }
    const double distances = static_cast<double>(k) * (n - 1) * (n - 2) * (n + 3) / 6;
    state.counters["distances"] = distances;
    state.counters["distances/s"] = benchmark::Counter(distances * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["allocations"] = static_cast<double>(made);
}
BENCHMARK(LatinHypercubeSampler)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
