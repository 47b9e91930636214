// Look-up of the least recently used of a full linear-regression cache.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "addin/model_cache.h"

using namespace velquor;

namespace {
struct bench_model : base_c {};
}  // namespace

static void BM_FindOldestOf16384(benchmark::State& state) {
    mru_list_c<bench_model> cache(model_cache_capacity("linearRegModel"), "linearRegModel");
    std::vector<string_c> texts;
    for (int k = 0; k < 16384; ++k) texts.push_back(cache.insert(handle_c<bench_model>(new bench_model)));
    // Every look-up moves its hit to the front, so walking the texts from the oldest always
    // asks for the entry at the back.
    std::size_t k = 0;
    for (auto _ : state) {
        handle_c<bench_model> h = cache.find(texts[k], false);
        benchmark::DoNotOptimize(h);
        k = (k + 1) % texts.size();
    }
}
BENCHMARK(BM_FindOldestOf16384);

static void BM_InsertIntoFullCache(benchmark::State& state) {
    mru_list_c<bench_model> cache(16384, "linearRegModel");
    for (int k = 0; k < 16384; ++k) cache.insert(handle_c<bench_model>(new bench_model));
    for (auto _ : state) benchmark::DoNotOptimize(cache.insert(handle_c<bench_model>(new bench_model)));
}
BENCHMARK(BM_InsertIntoFullCache);
BENCHMARK_MAIN();
