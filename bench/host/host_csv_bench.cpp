// The host's CSV reading (@file.csv ranges, books), the hand-over of a range to the add-in and
// the writing of results, each beside main's form (tests/host/reference_csv_forms.h).
//   host_bench --benchmark_filter=Numeric   the 1,048,575 x 20 numeric file, about 240 MB
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "host/arguments.h"
#include "host/csv_output.h"
#include "host/opers.h"
#include "tests/host/reference_csv_forms.h"

using namespace velquor::host;

namespace {

constexpr std::size_t k_columns = 20;

void append_fixed(std::string& out, double x, int decimals) {
    char buffer[64];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals).ptr);
}

// A header row, then rows of numbers with six decimals in [-1000, 1000).
std::string numeric_csv(std::size_t rows) {
    std::mt19937_64 random(46);
    std::uniform_real_distribution<double> value(-1000, 1000);
    std::string text;
    for (std::size_t c = 0; c < k_columns; ++c) text += (c ? ",x" : "x") + std::to_string(c + 1);
    text += '\n';
    for (std::size_t r = 1; r < rows; ++r) {
        for (std::size_t c = 0; c < k_columns; ++c) {
            if (c) text += ',';
            append_fixed(text, value(random), 6);
        }
        text += '\n';
    }
    return text;
}

// Every kind of field: numbers, empties, booleans, errors, bare and quoted texts (with
// commas, doubled quotes, line breaks), CR LF record ends.
std::string mixed_csv(std::size_t rows) {
    std::mt19937_64 random(47);
    std::uniform_real_distribution<double> value(-1000, 1000);
    static const char* const k_other[] = {"",     "TRUE", "false", "#N/A", "label", "\"a, b\"", "\"say \"\"hi\"\"\"",
                                          "\"two\nlines\"", "\"12\"", "1e-300"};
    std::string text;
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < k_columns; ++c) {
            if (c) text += ',';
            const auto pick = random() % 20;
            if (pick < 10) append_fixed(text, value(random), static_cast<int>(pick % 7));
            else text += k_other[pick - 10];
        }
        text += "\r\n";
    }
    return text;
}

const std::string& csv_text(bool numeric, std::size_t rows) {
    static std::map<std::pair<bool, std::size_t>, std::string> texts;
    std::string& text = texts[{numeric, rows}];
    if (text.empty()) text = numeric ? numeric_csv(rows) : mixed_csv(rows);
    return text;
}

void set_rates(benchmark::State& state, std::size_t bytes, std::size_t cells, const char* per = "ns_per_cell") {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    // Seconds per cell; shown with the "n" of nanoseconds.
    state.counters[per] = benchmark::Counter(static_cast<double>(cells) * static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::size_t cell_count(const Table& table) { return table.cells.size(); }
std::size_t cell_count(const CsvRows& rows) {
    std::size_t cells = 0;
    for (const std::vector<Cell>& row : rows) cells += row.size();
    return cells;
}

// A text in memory as a table (@file ranges), or as rows at their own lengths (books).
template <class Result, Result (*Parse)(std::string_view)>
void read_text(benchmark::State& state) {
    const std::string& text = csv_text(state.range(0) != 0, static_cast<std::size_t>(state.range(1)));
    std::size_t cells = 0;
    for (auto _ : state) {
        Result result = Parse(text);
        cells = cell_count(result);
        benchmark::DoNotOptimize(result);
    }
    set_rates(state, text.size(), cells);
}

// The largest numeric @file range of 20 columns that is not refused: 209,715 rows.
const std::string& range_file() {
    static const std::string path = [] {
        std::string p = std::string(P_tmpdir) + "/velquor_host_bench_" + std::to_string(std::random_device{}()) + ".csv";
        const std::string& text = csv_text(true, k_max_padded_cells / k_columns);
        std::FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        std::atexit([] { std::remove(range_file().c_str()); });
        return p;
    }();
    return path;
}

// An @file argument read and handed to the add-in as Excel's values: the host's whole part of
// a call with a range read from a file.
template <Argument (*Read)(const std::string&)>
void read_file(benchmark::State& state) {
    const std::string& path = range_file();
    std::size_t cells = 0;
    for (auto _ : state) {
        const Argument range = Read(path);
        OperArguments opers({&range});
        cells = static_cast<std::size_t>(opers.at(0)->val.array.rows) * opers.at(0)->val.array.columns;
        benchmark::DoNotOptimize(opers.at(0));
    }
    set_rates(state, csv_text(true, k_max_padded_cells / k_columns).size(), cells);
}

Argument main_file_argument(const std::string& path) { return Argument::array(reference::read_csv_file(path)); }
Argument file_argument(const std::string& path) { return parse_argument("@" + path); }

// Results of arithmetic: full-precision numbers, a few integers among them.
const Table& result_table(std::size_t rows) {
    static std::map<std::size_t, Table> tables;
    Table& table = tables[rows];
    if (table.cells.empty()) {
        table = Table(rows, k_columns);
        std::mt19937_64 random(48);
        std::normal_distribution<double> value(0, 100);
        for (Cell& cell : table.cells) cell = random() % 8 ? value(random) : std::round(value(random));
    }
    return table;
}

template <std::string (*Write)(const Table&)>
void write_table(benchmark::State& state) {
    const Table& table = result_table(static_cast<std::size_t>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Write(table);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    set_rates(state, bytes, table.cells.size(), "ns_per_number");
}

}  // namespace

static void BM_ParseCsvMain(benchmark::State& state) { read_text<Table, reference::parse_csv>(state); }
static void BM_ParseCsv(benchmark::State& state) { read_text<Table, parse_csv>(state); }
static void BM_ParseCsvRowsMain(benchmark::State& state) { read_text<CsvRows, reference::parse_csv_rows>(state); }
static void BM_ParseCsvRows(benchmark::State& state) { read_text<CsvRows, parse_csv_rows>(state); }
// {numeric, rows}: the numeric file of 1,048,575 data rows, a mixed one of 100,000 rows.
#define VQ_TEXTS ->ArgNames({"numeric", "rows"})->Args({1, 1048576})->Args({0, 100000})->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ParseCsvMain) VQ_TEXTS;
BENCHMARK(BM_ParseCsv) VQ_TEXTS;
BENCHMARK(BM_ParseCsvRowsMain) VQ_TEXTS;
BENCHMARK(BM_ParseCsvRows) VQ_TEXTS;

static void BM_FileArgumentMain(benchmark::State& state) { read_file<main_file_argument>(state); }
static void BM_FileArgument(benchmark::State& state) { read_file<file_argument>(state); }
BENCHMARK(BM_FileArgumentMain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileArgument)->Unit(benchmark::kMillisecond);

static void BM_ToCsvMain(benchmark::State& state) { write_table<reference::to_csv>(state); }
static void BM_ToCsv(benchmark::State& state) { write_table<to_csv>(state); }
BENCHMARK(BM_ToCsvMain)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToCsv)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
