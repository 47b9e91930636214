// woe_xcont_ybin_from_file and woe_xcont_ycont_from_file on 1,000,000 lines of 5 predictors
// (initialNumBins 20), against their floor: reading the same variables of the file, and
// reading them plus one sort of every predictor column.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "data/file_arguments.h"
#include "models/woe/woe_xcont_functions.h"

using namespace velquor;

namespace {

// folder and file are set by write_file, which main calls before any benchmark runs.
constexpr std::size_t lines = 1000000, predictors = 5;
std::filesystem::path folder;
std::string file;

// Lays the texts out as a single row of cells, one per text.
CellMatrix row_of(const std::vector<std::string>& texts) {
    CellMatrix m(1, texts.size());
    for (std::size_t j = 0; j < texts.size(); ++j) m(0, j) = texts[j];
    return m;
}

// Wraps one value in a 1 x 1 matrix, the form the file functions take for scalar arguments.
CellMatrix cell(const CellValue& v) {
    CellMatrix m(1, 1);
    m(0, 0) = v;
    return m;
}

// Names the five predictor columns read by every benchmark; they must match the header write_file
// writes.
const CellMatrix x_names = row_of({"x0", "x1", "x2", "x3", "x4"});

// x0..x4 with about 1% missing fields and ties in x4; a binary and a continuous target; weights.
void write_file() {
    // The pid in the folder name keeps concurrent runs apart; main removes the whole folder
    // afterwards.
    folder = std::filesystem::temp_directory_path() / ("velquor_woe_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    file = (folder / "woe.csv").string();
    std::FILE* out = std::fopen(file.c_str(), "wb");
    std::fputs("x0,x1,x2,x3,x4,yb,yc,w\n", out);
    std::mt19937_64 random(42);
    std::normal_distribution<double> normal;
    for (std::size_t i = 0; i < lines; ++i) {
        double score = 0;
        for (std::size_t j = 0; j < predictors; ++j) {
            // x4 takes integers 0..49, which gives many ties, while x0..x3 are standard normal.
            const double x = j == 4 ? double(random() % 50) : normal(random);
            score += x * (j == 4 ? 0.02 : 0.5);
            // About one field in 100 is left empty. Its comma is still written (the first field
            // has none), so every line keeps eight fields.
            if (random() % 100 == 0) std::fputs(j ? "," : "", out);
            else std::fprintf(out, j ? ",%.4f" : "%.4f", x);
        }
        // yb is 1 when a fresh normal draw falls below the score, so a larger score raises the
        // event rate.
        const int yb = normal(random) < score ? 1 : 0;
        // yc is the score plus normal noise; the weight is 1, 2 or 3.
        std::fprintf(out, ",%d,%.3f,%d\n", yb, score + normal(random), 1 + int(random() % 3));
    }
    std::fclose(out);
}

void read_only(benchmark::State& state) {
    for (auto _ : state) {
        const masked_xyw_table d = load_xyw_masked_from_file(file, ',', x_names, cell("yb"), cell("w"));
        const row_matrix& x = d.x;
        // Arg 1 adds one copy and sort of each predictor column after the read; Arg 0 times the
        // read alone.
        if (state.range(0) == 1) {
            std::vector<double> column(x.size());
            for (std::size_t j = 0; j < predictors; ++j) {
                for (std::size_t i = 0; i < x.size(); ++i) column[i] = x[i][j];
                std::sort(column.begin(), column.end());
                benchmark::DoNotOptimize(column.data());
            }
        }
        benchmark::DoNotOptimize(x.data());
    }
}

void ybin_from_file(benchmark::State& state) {
    for (auto _ : state) {
        // cell(20.0) is initialNumBins, and the weight column is named w; each argument is a
        // one-cell or one-row matrix.
        CellMatrix report = woe_xcont_ybin_from_file(file, x_names, cell("yb"), cell(20.0), cell(0.05), cell(10.0),
                                                     CellMatrix(1, 1), cell("w"), CellMatrix(1, 1));
        benchmark::DoNotOptimize(report);
    }
}

void ycont_from_file(benchmark::State& state) {
    for (auto _ : state) {
        CellMatrix report = woe_xcont_ycont_from_file(file, x_names, cell("yc"), cell(20.0), cell(0.05),
                                                      cell(10.0), CellMatrix(1, 1), cell("w"), CellMatrix(1, 1));
        benchmark::DoNotOptimize(report);
    }
}

}  // namespace

BENCHMARK(read_only)->Arg(0)->Arg(1)->ArgName("sort")->Unit(benchmark::kMillisecond);
BENCHMARK(ybin_from_file)->Unit(benchmark::kMillisecond);
BENCHMARK(ycont_from_file)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The file is written after Initialize parses the flags and before any run, so no benchmark
    // counts its time.
    write_file();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Removes the folder and the file inside it once all runs end.
    std::filesystem::remove_all(folder);
    return 0;
}
