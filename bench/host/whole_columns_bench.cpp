// A formula with a whole-column argument of four columns, as Excel hands it: 1,048,576 rows,
// a header and five rows of data, the rest blank. Evaluated on a sheet through the loaded add-in
// (the host's hand-over and the add-in's work), and the host's hand-over alone.
//   host_whole_columns_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "host/addin.h"
#include "host/arguments.h"
#include "host/cli.h"
#include "host/opers.h"
#include "host/sheet/evaluator.h"
#include "host/sheet/grid.h"
#include "host/sheet/references.h"

using namespace velquor::host;
using namespace velquor::host::sheet;

namespace {

// A:D holds the data; F1:F3 keys that data_lookup looks up.
const char* const k_data = "\"a\",\"b\",\"c\",\"d\",,\"a\"\n1,2,3,4,,2\n2,3,5,1,,9\n3,5,2,2\n4,4,4,4\n5,1,1,3\n";

AddIn& addin() {
    static const std::unique_ptr<AddIn> loaded = open_addin(VELQUOR_ADDIN_FILE);
    return *loaded;
}

// The book's data with the formula in G1, evaluated once per iteration.
void evaluate(benchmark::State& state, const char* formula) {
    const std::string book = std::string(k_data).insert(std::string(k_data).find('\n'), std::string(",\"") + formula + "\"");
    std::ostringstream messages;
    for (auto _ : state) {
        state.PauseTiming();
        Grid grid(parse_csv_rows(book));
        state.ResumeTiming();
        Evaluator evaluator(grid, "book.csv", addin(), messages);
        evaluator.run();
        benchmark::DoNotOptimize(grid.at(0, 4));
    }
    if (!messages.str().empty()) state.SkipWithError(messages.str().c_str());
}

// A:D read from the sheet and made Excel's values: what the host does before the add-in runs.
void hand_over(benchmark::State& state) {
    const Grid grid(parse_csv_rows(k_data));
    const Area columns = *parse_area("A:D");
    for (auto _ : state) {
        const Argument range = grid.range(columns);
        OperArguments opers({&range});
        benchmark::DoNotOptimize(opers.at(0)->val.array.lparray);
    }
}

}  // namespace

BENCHMARK_CAPTURE(evaluate, univariate, "=univariate(A:D)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(evaluate, matrix_corr, "=matrix_corr(A:D)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(evaluate, set, "=set(A:D)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(evaluate, data_lookup, "=data_lookup(F1:F3,A:D)")->Unit(benchmark::kMillisecond);
BENCHMARK(hand_over)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
