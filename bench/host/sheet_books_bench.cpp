// Books of n formulas read, evaluated through the loaded add-in and written out, as `velquor
// sheet` does with them, each with its time and peak memory (bench/peak_memory.h). A book's
// evaluation should grow with its formulas (n log n at most), whatever their order:
//   forward              each formula reads the pair of cells the one before it wrote
//                        (=matrix_t(B1:B2) spilling into B3, ...): no formula reads a later one
//   reverse              each reads a pair that the next one's result covers
//                        (=data_fill(B2:C2,1) above =data_fill(B3:C3,1), ...): each is refused
//   fan_in               every formula reads C(n+1), which the last one's result (=matrix_I(3)
//                        in B(n+1)) covers: all are refused at once
//   whole_column_fan_in  the same through a whole column (=prob_normal(C:C))
//   refusals_under_readers  m formulas each refused by a later result (=data_fill(E..:F..,1),
//                        whose E cell a =matrix_t(K1:K2) at the bottom covers); each refusal
//                        changes one count of a =matrix_freq over their B column, which a 2 x 2
//                        =data_fill(K1:L2,...) reads; that one's result does not change, and a
//                        million formulas read it: they cost nothing of the m refusals
//   far_result_placed_again/m/c  m formulas each refused by a later result (as above); each
//                        refusal changes A1:Am, which a =data_fill(A1:Am,0) in column c of
//                        row m + 1 reads, so its m-row result is taken back and placed again
//                        in column c beside rows of 4 cells, m times
//   host_sheet_books_bench --benchmark_filter=reverse/200000
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "host/addin.h"
#include "host/arguments.h"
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

std::string in_quotes(const std::string& text) { return "\"" + text + "\""; }
std::string row_text(std::size_t row) { return std::to_string(row); }

std::string forward(std::size_t n) {
    std::string book = ",1\n,2\n";
    for (std::size_t i = 0; i < n; ++i)
        book += in_quotes("=matrix_t(B" + row_text(i + 1) + ":B" + row_text(i + 2) + ")") + ",\n";
    return book;
}

std::string reverse(std::size_t n) {
    std::string book;
    for (std::size_t i = 0; i < n; ++i)
        book += in_quotes("=data_fill(B" + row_text(i + 2) + ":C" + row_text(i + 2) + ",1)") + ",\n";
    return book + ",7\n";
}

std::string fan_in(std::size_t n, const std::string& reference) {
    std::string book;
    for (std::size_t i = 0; i < n; ++i) book += in_quotes("=prob_normal(" + reference + ")") + ",,\n";
    return book + "," + in_quotes("=matrix_I(3)") + ",\n";
}

void evaluate_book(benchmark::State& state, const std::string& text) {
    addin();
    // The lines naming failing cells are made but go nowhere.
    std::ostream messages(nullptr);
    reset_peak_memory(state);
    // What velquor sheet does with the book's text: read it, evaluate it, write the sheet.
    for (auto _ : state) {
        Grid grid(parse_csv_rows(text));
        Evaluator evaluator(grid, "book.csv", addin(), messages);
        evaluator.run();
        const std::string sheet = grid.csv();
        benchmark::DoNotOptimize(sheet.data());
    }
    report_peak_memory(state);
}

void evaluate(benchmark::State& state, std::string (*make)(std::size_t)) {
    evaluate_book(state, make(static_cast<std::size_t>(state.range(0))));
    state.SetComplexityN(state.range(0));
}

std::string refusals_under_readers(std::size_t refusals) {
    const std::size_t m = refusals, readers = 1000000, first_filler = m + readers + 10;
    std::string book;
    for (std::size_t j = 0; j < m; ++j) {
        const std::string row = row_text(first_filler + j);
        book += in_quotes("=data_fill(E" + row + ":F" + row + ",1)");
        if (j < 2) book += std::string(10, ',') + (j == 0 ? "1,3" : "2,4");
        book += '\n';
    }
    book += in_quotes("=matrix_freq(B1:B" + row_text(m) + ")") + "\n\n\n\n\n\n";
    book += in_quotes("=data_fill(K1:L2,B" + row_text(m + 2) + ")") + "\n\n\n";
    const std::string reader = in_quotes("=prob_normal(A" + row_text(m + 7) + ")") + "\n";
    for (std::size_t i = 0; i < readers; ++i) book += reader;
    const std::string filler = ",,," + in_quotes("=matrix_t(K1:K2)") + "\n";
    for (std::size_t j = 0; j < m; ++j) book += filler;
    return book;
}

std::string far_result_placed_again(std::size_t m, std::size_t column) {
    std::string book;
    for (std::size_t j = 0; j < m; ++j) {
        const std::string row = row_text(m + 2 + j);
        book += in_quotes("=data_fill(E" + row + ":F" + row + ",1)");
        if (j < 2) book += std::string(10, ',') + (j == 0 ? "1,3" : "2,4");
        book += '\n';
    }
    book += std::string(column - 1, ',') + in_quotes("=data_fill(A1:A" + row_text(m) + ",0)") + "\n";
    const std::string filler = ",,," + in_quotes("=matrix_t(K1:K2)") + "\n";
    for (std::size_t j = 0; j < m; ++j) book += filler;
    return book;
}

void evaluate_far_result_placed_again(benchmark::State& state) {
    evaluate_book(state, far_result_placed_again(static_cast<std::size_t>(state.range(0)),
                                                 static_cast<std::size_t>(state.range(1))));
}

// Step k (from 0) of n: in row k + 1 and column n - k, a =data_fill(...,1) of the cells from the
// one under it to column w = max(n + 1 - k, 16 x 1024^(k / (n - 1)) rounded) and row
// min(1048576, 16777216 / w + 1), so that its result alone fits the sheet's bound.
std::string staircase_line(std::size_t n, std::size_t k) {
    const std::size_t column = n - 1 - k;
    const auto widest = static_cast<std::size_t>(std::lround(16 * std::pow(1024.0, double(k) / double(n - 1))));
    const std::size_t width = std::max(n + 1 - k, widest);
    const std::size_t last_row = std::min(k_max_rows, k_max_sheet_cells / width + 1);
    return std::string(column, ',') +
           in_quotes("=data_fill(" + cell_name(k + 1, column) + ":" + cell_name(last_row - 1, width - 1) + ",1)") +
           "\n";
}

std::string staircase(std::size_t n) {
    std::string book;
    for (std::size_t k = 0; k < n; ++k) book += staircase_line(n, k);
    return book;
}

void evaluate_staircase_step(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0)), k = static_cast<std::size_t>(state.range(1));
    evaluate_book(state, std::string(k, '\n') + staircase_line(n, k));
}

void staircase_steps(benchmark::internal::Benchmark* b) {
    for (long n : {11, 21})
        for (long k = 0; k < n; ++k) b->Args({n, k});
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}

std::string fan_in_cell(std::size_t n) { return fan_in(n, "C" + row_text(n + 1)); }
std::string fan_in_column(std::size_t n) { return fan_in(n, "C:C"); }

void sizes(benchmark::internal::Benchmark* b) {
    for (long n : {10000, 20000, 100000, 200000, 1000000}) b->Arg(n);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
}

}  // namespace

BENCHMARK_CAPTURE(evaluate, forward, forward)->Apply(sizes);
BENCHMARK_CAPTURE(evaluate, reverse, reverse)->Apply(sizes);
BENCHMARK_CAPTURE(evaluate, fan_in, fan_in_cell)->Apply(sizes);
BENCHMARK_CAPTURE(evaluate, whole_column_fan_in, fan_in_column)->Apply(sizes);
BENCHMARK_CAPTURE(evaluate, refusals_under_readers, refusals_under_readers)
    ->Arg(2)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(evaluate, staircase, staircase)->Arg(11)->Arg(21)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(evaluate_far_result_placed_again)
    ->Name("far_result_placed_again")
    ->Args({100, long(k_max_columns)})
    ->Args({200, long(k_max_columns)})
    ->Args({200, 1001})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(evaluate_staircase_step)->Name("staircase_step")->Apply(staircase_steps);

VELQUOR_BENCHMARK_MAIN()
