// A formula over a whole-column table, as Excel hands it: 1,048,576 rows, a header and five rows
// of data, the rest blank; four columns, and 32 (1 GiB of Excel's values, the widest the host
// takes with room to spare). Evaluated on a sheet through the loaded add-in (the host's hand-over
// and the add-in's work), and the host's hand-over alone, each with its peak memory
// (bench/peak_memory.h).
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
#include "bench_addin.h"
#include "bench/peak_memory.h"

using namespace velquor::host;
using namespace velquor::host::sheet;
using velquor::bench::addin;
using velquor::bench::report_peak_memory;
using velquor::bench::reset_peak_memory;

namespace {

// The table in the first `width` columns, then a blank column, then data_lookup's keys (a header
// naming the table's first column, a key found and one not); `formula` goes in row 1 after them.
std::string book(std::size_t width, const std::string& formula) {
    std::string text;
    const char* const keys[] = {"\"A\"", "2", "9"};
    for (std::size_t r = 0; r < 6; ++r) {
        for (std::size_t c = 0; c < width; ++c) {
            if (r == 0) text += "\"" + column_name(c) + "\"";
            else text += std::to_string(c == 0 ? r : (r * 7 + c * 3) % 10 + r);  // the first column the keys 1 to 5
            text += ',';
        }
        text += ',';
        if (r < 3) text += keys[r];
        if (r == 0) text += ",\"" + formula + "\"";
        text += '\n';
    }
    return text;
}

// A:D, or A:AF for 32 columns.
std::string columns(std::size_t width) { return "A:" + column_name(width - 1); }

std::string keys(std::size_t width) {
    const std::string column = column_name(width + 1);
    return column + "1:" + column + "3";
}

// The book's data with the formula, evaluated once per iteration.
void evaluate(benchmark::State& state, const std::string& function, bool with_keys) {
    const std::size_t width = static_cast<std::size_t>(state.range(0));
    const std::string formula =
        "=" + function + "(" + (with_keys ? keys(width) + "," : std::string()) + columns(width) + ")";
    const std::string text = book(width, formula);
    addin();
    std::ostringstream messages;
    reset_peak_memory(state);
    for (auto _ : state) {
        state.PauseTiming();
        Grid grid(parse_csv_rows(text));
        state.ResumeTiming();
        Evaluator evaluator(grid, "book.csv", addin(), messages);
        evaluator.run();
        benchmark::DoNotOptimize(grid.at(0, width + 2));
    }
    report_peak_memory(state);
    if (!messages.str().empty()) state.SkipWithError(messages.str().c_str());
}

// The columns read from the sheet and made Excel's values: what the host does before the add-in
// runs.
void hand_over(benchmark::State& state) {
    const std::size_t width = static_cast<std::size_t>(state.range(0));
    const Grid grid(parse_csv_rows(book(width, "")));
    const Area area = *parse_area(columns(width));
    reset_peak_memory(state);
    for (auto _ : state) {
        const Argument range = grid.range(area);
        OperArguments opers({&range});
        benchmark::DoNotOptimize(opers.at(0)->val.array.lparray);
    }
    report_peak_memory(state);
}

}  // namespace

BENCHMARK_CAPTURE(evaluate, univariate, "univariate", false)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(evaluate, matrix_corr, "matrix_corr", false)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(evaluate, set, "set", false)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(evaluate, data_lookup, "data_lookup", true)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(hand_over)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);

VELQUOR_BENCHMARK_MAIN()
