// A 1,048,576 x 20 numeric range (a header row above) into a variable table, against copying
// the range itself.
#include <benchmark/benchmark.h>

#include "addin/table_converters.h"

using namespace velquor;

namespace {
const std::size_t k_rows = 1048576, k_cols = 20;

const CellMatrix& big_range() {
    // Built once, on the first call: each benchmark calls this before its timed loop, so filling
    // the 1,048,577 x 20 cells is never timed.
    static const CellMatrix range = [] {
        CellMatrix r(k_rows + 1, k_cols);
        for (std::size_t j = 0; j < k_cols; ++j) r(0, j) = "x" + std::to_string(j);
        for (std::size_t i = 1; i <= k_rows; ++i)
            for (std::size_t j = 0; j < k_cols; ++j) r(i, j) = static_cast<double>(i * k_cols + j) * 0.5;
        return r;
    }();
    return range;
}
}  // namespace

static void BM_CopyRange(benchmark::State& state) {
    const CellMatrix& range = big_range();
    for (auto _ : state) {
        // The baseline: every cell copied, with no conversion to doubles.
        CellMatrix copy(range);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyRange)->Unit(benchmark::kMillisecond);

// One variable-table reader over the big range per iteration.
template <typename Read>
void read_big_range(benchmark::State& state, Read read) {
    const CellMatrix& range = big_range();
    for (auto _ : state) {
        // Declared inside the loop, so each iteration also pays for allocating these outputs.
        std::vector<std::string> names;
        row_matrix values;
        read(range, names, values);
        benchmark::DoNotOptimize(values);
    }
}

static void BM_RangeToTable(benchmark::State& state) { read_big_range(state, range_to_table); }
BENCHMARK(BM_RangeToTable)->Unit(benchmark::kMillisecond);

static void BM_RangeToTableRowMask(benchmark::State& state) {
    read_big_range(state, [](const CellMatrix& range, std::vector<std::string>& names, row_matrix& values) {
        // The reader also fills this row mask; only values reaches DoNotOptimize.
        std::vector<bool> complete;
        range_to_table_row_mask(range, names, values, complete);
    });
}
BENCHMARK(BM_RangeToTableRowMask)->Unit(benchmark::kMillisecond);
