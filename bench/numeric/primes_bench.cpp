// Trial division: the first n primes, which grows a little faster than n^1.5.
#include <benchmark/benchmark.h>

#include "numeric/primes.h"

using namespace velquor;

namespace {

void BM_first_primes(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        std::vector<std::uint32_t> primes;
        primes.reserve(n);
        while (primes.size() < n) append_next_prime(primes);
        benchmark::DoNotOptimize(primes.back());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_first_primes)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

}  // namespace
