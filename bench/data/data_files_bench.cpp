// Reading a numeric data file by name against a plain from_chars parse of the same bytes and
// against the line and field scanner alone, on a large file (argument 0) and a small one
// (argument 1); and sorting a large file by two keys with its peak memory beside its size.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "data/key_sort.h"
#include "data/numeric_readers.h"
#include "data/table_reader.h"
#include "bench/peak_memory.h"

using namespace velquor;

namespace {

std::filesystem::path folder;
std::string numeric_files[2], sort_input, sort_output;
std::vector<std::string> numeric_names;
const std::size_t numeric_lines[2] = {1000000, 50000};
constexpr std::size_t numeric_fields = 50;

const std::string& numeric_file(const benchmark::State& state) {
    return numeric_files[static_cast<std::size_t>(state.range(0))];
}

void set_bytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(numeric_file(state))));
}

// lines x fields of random decimals such as 1234.567, with a header v0, v1, ...
void write_numeric_file(const std::string& path, std::size_t lines, std::size_t fields, std::vector<std::string>* names) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    for (std::size_t j = 0; j < fields; ++j) {
        std::fprintf(out, "%sv%zu", j ? "," : "", j);
        if (names) names->push_back("v" + std::to_string(j));
    }
    std::fputc('\n', out);
    std::mt19937_64 random(42);
    char buffer[64];
    std::string line;
    for (std::size_t i = 0; i < lines; ++i) {
        line.clear();
        for (std::size_t j = 0; j < fields; ++j) {
            int n = std::snprintf(buffer, sizeof buffer, "%s%.3f", j ? "," : "",
                                  static_cast<double>(random() % 20000000) / 1000.0 - 10000.0);
            line.append(buffer, static_cast<std::size_t>(n));
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), out);
    }
    std::fclose(out);
}

// The file read whole into content, whose memory is reused from one iteration to the next.
void read_whole_file(const std::string& path, std::string& content) {
    content.resize(std::filesystem::file_size(path));
    std::FILE* in = std::fopen(path.c_str(), "rb");
    std::size_t got = std::fread(&content[0], 1, content.size(), in);
    std::fclose(in);
    content.resize(got);
}

void BM_read_file_x(benchmark::State& state) {
    // One read before timing, as the plain parse does, so that no iteration pays the first
    // touch of the matrix's memory.
    {
        row_matrix x;
        read_file_x(numeric_file(state), ',', numeric_names, x);
    }
    for (auto _ : state) {
        row_matrix x;
        read_file_x(numeric_file(state), ',', numeric_names, x);
        benchmark::DoNotOptimize(x.data());
    }
    set_bytes(state);
}

// The readers' scanner alone: the counting pass, then every line split into fields.
void BM_scanner(benchmark::State& state) {
    for (auto _ : state) {
        table_reader t(numeric_file(state), ',');
        std::int64_t lines = t.count_and_rewind();
        std::size_t fields = 0;
        while (t.next()) fields += t.fields().size();
        benchmark::DoNotOptimize(lines);
        benchmark::DoNotOptimize(fields);
    }
    set_bytes(state);
}

// The plain parse: the file read whole, then every field through from_chars.
void BM_from_chars_baseline(benchmark::State& state) {
    // Read once before timing, so that no iteration pays the first touch of its memory.
    std::string content;
    read_whole_file(numeric_file(state), content);
    for (auto _ : state) {
        read_whole_file(numeric_file(state), content);
        const char* p = content.data() + content.find('\n') + 1;
        const char* end = content.data() + content.size();
        double sum = 0, value = 0;
        while (p < end) {
            auto r = std::from_chars(p, end, value);
            sum += value;
            p = r.ptr + 1;  // the comma or the line feed
        }
        benchmark::DoNotOptimize(sum);
    }
    set_bytes(state);
}

void BM_sort_file(benchmark::State& state) {
    if (!std::filesystem::exists(sort_input)) write_numeric_file(sort_input, 5000000, 20, nullptr);
    const double file_bytes = static_cast<double>(std::filesystem::file_size(sort_input));
    double peak = 0;
    for (auto _ : state) {
        velquor::bench::forget_peak_memory();
        sort_file_by_keys(sort_input, ',', std::string(20, 'N'), {3, -7}, sort_output);
        peak = velquor::bench::peak_memory_bytes();
    }
    state.counters["file_MB"] = file_bytes / 1e6;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_per_file"] = peak / file_bytes;
}

}  // namespace

BENCHMARK(BM_from_chars_baseline)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
BENCHMARK(BM_read_file_x)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
BENCHMARK(BM_scanner)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
BENCHMARK(BM_sort_file)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Freed memory stays in the process, so that every benchmark measures reading and parsing,
    // not how fast the machine hands out fresh pages (on a shared virtual machine a page's
    // first touch can cost tens of microseconds, swamping the rest).
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    folder = std::filesystem::temp_directory_path() / ("velquor-bench-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder);
    for (std::size_t i = 0; i < 2; ++i) {
        numeric_files[i] = (folder / ("numeric" + std::to_string(i) + ".csv")).string();
        write_numeric_file(numeric_files[i], numeric_lines[i], numeric_fields, i == 0 ? &numeric_names : nullptr);
    }
    // The sort's input is written by its benchmark, only when that one runs.
    sort_input = (folder / "sort.csv").string();
    sort_output = (folder / "sorted.csv").string();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
