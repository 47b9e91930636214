// Reading a large numeric data file by name against a plain from_chars parse of the same
// bytes, and sorting a large file by two keys with its peak memory beside the file's size.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "data/key_sort.h"
#include "data/numeric_readers.h"

namespace {

std::filesystem::path folder;
std::string numeric_file, sort_input, sort_output;
std::vector<std::string> numeric_names;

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

std::string whole_file(const std::string& path) {
    std::string content(std::filesystem::file_size(path), '\0');
    std::FILE* in = std::fopen(path.c_str(), "rb");
    std::size_t got = std::fread(&content[0], 1, content.size(), in);
    std::fclose(in);
    content.resize(got);
    return content;
}

// Peak resident memory since the last reset, in bytes.
void reset_peak_memory() { std::ofstream("/proc/self/clear_refs") << "5"; }
double peak_memory() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        double kb;
        if (key == "VmHWM:" && status >> kb) return kb * 1024;
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

void BM_read_file_x(benchmark::State& state) {
    for (auto _ : state) {
        row_matrix x;
        read_file_x(numeric_file, ',', numeric_names, x);
        benchmark::DoNotOptimize(x.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(numeric_file)));
}

// The plain parse: the file read whole, then every field through from_chars.
void BM_from_chars_baseline(benchmark::State& state) {
    for (auto _ : state) {
        const std::string content = whole_file(numeric_file);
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
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(numeric_file)));
}

void BM_sort_file(benchmark::State& state) {
    const double file_bytes = static_cast<double>(std::filesystem::file_size(sort_input));
    double peak = 0;
    for (auto _ : state) {
        reset_peak_memory();
        sort_file_by_keys(sort_input, ',', std::string(20, 'N'), {3, -7}, sort_output);
        peak = peak_memory();
    }
    state.counters["file_MB"] = file_bytes / 1e6;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_per_file"] = peak / file_bytes;
}

}  // namespace

BENCHMARK(BM_from_chars_baseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_read_file_x)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_sort_file)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    folder = std::filesystem::temp_directory_path() / ("velquor-bench-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder);
    numeric_file = (folder / "numeric.csv").string();
    sort_input = (folder / "sort.csv").string();
    sort_output = (folder / "sorted.csv").string();
    write_numeric_file(numeric_file, 1000000, 50, &numeric_names);
    write_numeric_file(sort_input, 5000000, 20, nullptr);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
