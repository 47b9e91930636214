// data_lookup of 10,000 keys in a 100,000-row table, and merge_tables of two 50,000-row
// tables, each through the whole worksheet function (cells in, cells out).
#include <benchmark/benchmark.h>

#include "data/ranges/range_functions.h"

using namespace velquor;

namespace {
const std::size_t k_data_rows = 100000, k_key_rows = 10000, k_merge_rows = 50000;

// Row i: a number id (ids shuffled by a multiplier coprime to the size), a text and a number.
CellMatrix numbered_table(std::size_t rows, bool header, std::size_t multiplier) {
    const std::size_t top = header ? 1 : 0;
    CellMatrix t(rows + top, 3);
    if (header) {
        t(0, 0) = "id";
        t(0, 1) = "name";
        t(0, 2) = "value";
    }
    for (std::size_t i = 0; i < rows; ++i) {
        const std::size_t id = (i * multiplier) % rows;
        t(i + top, 0) = static_cast<double>(id);
        t(i + top, 1) = "item" + std::to_string(id);
        t(i + top, 2) = 0.5 * static_cast<double>(i);
    }
    return t;
}
}  // namespace

static void BM_DataLookup(benchmark::State& state) {
    const CellMatrix data = numbered_table(k_data_rows, true, 7919);
    CellMatrix keys(k_key_rows + 1, 2);
    keys(0, 0) = "name";
    keys(0, 1) = "id";
    for (std::size_t p = 0; p < k_key_rows; ++p) {
        const std::size_t id = (p * 104729) % (k_data_rows + k_data_rows / 10);  // about 1 in 11 misses
        keys(p + 1, 0) = "item" + std::to_string(id);
        keys(p + 1, 1) = static_cast<double>(id);
    }
    const CellMatrix all_columns{CellValue{}};
    for (auto _ : state) {
        CellMatrix result = data_lookup(keys, data, all_columns);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_DataLookup)->Unit(benchmark::kMillisecond);

static void BM_MergeTables(benchmark::State& state) {
    const CellMatrix table1 = numbered_table(k_merge_rows, false, 7919);
    const CellMatrix table2 = numbered_table(k_merge_rows, false, 6007);
    const CellMatrix one{CellValue(1.0)};
    CellMatrix output(1, 3);
    for (std::size_t j = 0; j < 3; ++j) output(0, j) = static_cast<double>(j + 1);
    for (auto _ : state) {
        CellMatrix result = merge_tables(table1, table2, one, one, output, output);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_MergeTables)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
