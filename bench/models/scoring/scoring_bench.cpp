// model_score_from_file on 1,000,000 lines of 20 fields (the file is read twice: to score and
// to copy) against one read_file_xyw of the same file; model_score of a 1,048,575 x 20 range,
// and do_model_score alone on the converted rows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/xyw_readers.h"
#include "models/regression/regression_models.h"
#include "models/scoring/model_scoring.h"
#include "models/scoring/scoring_functions.h"

using namespace velquor;

namespace {

// All generated data has this many fields; the model uses the first k_fields - 1, and
// BM_read_file_xyw treats the last as y.
constexpr int k_fields = 20;

std::vector<std::string> field_names() {
    std::vector<std::string> names;
    for (int j = 0; j < k_fields; ++j) names.push_back("x" + std::to_string(j + 1));
    return names;
}

// y = sum of the 19 first fields' coefficients, over x1..x19; x20 unused by the model.
const std::string& model_handle() {
    // Built and cached once, so every benchmark scores against the same handle. The estimates are
    // 0.25, 0.5, ..., 4.75 for x1..x19, then 1.5 last.
    static const std::string handle = [] {
        linearRegResult r;
        for (int j = 0; j < k_fields - 1; ++j) {
            r.x_names.push_back("x" + std::to_string(j + 1));
            r.estimates.push_back(0.25 * (j + 1));
        }
        r.estimates.push_back(1.5);
        return cache_new_model<linearRegModel>(r);
    }();
    return handle;
}

const std::string& data_file() {
    static const std::string path = [] {
        // Written once per process at a fixed name in the temporary directory; later calls return
        // the cached path.
        const std::string p = (std::filesystem::temp_directory_path() / "velquor_scoring_bench.csv").string();
        std::ofstream out(p, std::ios::binary);
        const auto names = field_names();
        for (int j = 0; j < k_fields; ++j) out << (j ? "," : "") << names[j];
        out << '\n';
        for (int i = 0; i < 1000000; ++i) {
            // Each field is ((i·31 + j·17) mod 1000)·0.125, so values range from 0 to 124.875; for
            // example i = 1, j = 2 gives 65·0.125 = 8.125.
            for (int j = 0; j < k_fields; ++j) out << (j ? "," : "") << ((i * 31 + j * 17) % 1000) * 0.125;
            out << '\n';
        }
        return p;
    }();
    return path;
}

void BM_read_file_xyw(benchmark::State& state) {
    const auto names = field_names();
    // The first 19 names are passed as x and the last as y.
    const std::vector<std::string> x(names.begin(), names.end() - 1);
    data_file();  // written before timing
    for (auto _ : state) {
        row_matrix rows;
        std::vector<double> y, w;
        read_file_xyw(data_file(), ',', x, names.back(), "weight", true, rows, y, w);
        benchmark::DoNotOptimize(rows.data());
    }
}

void BM_model_score_from_file(benchmark::State& state) {
    // The scored output goes beside the data file and is removed after timing.
    const std::string out = data_file() + ".scored";
    CellMatrix delimiter(1, 1);
    // Building the model and writing the file happen here, before the loop, so neither is timed.
    model_handle();
    data_file();
    for (auto _ : state) benchmark::DoNotOptimize(model_score_from_file(model_handle(), data_file(), "p", out, delimiter));
    std::filesystem::remove(out);
}

// Uses the same formula as data_file, so the first 1,000,000 data rows match the file's lines; row
// 0 holds the names.
CellMatrix worksheet_range() {
    const std::size_t n = 1048575;
    CellMatrix x(n + 1, k_fields);
    const auto names = field_names();
    for (int j = 0; j < k_fields; ++j) x(0, j) = CellValue(names[j]);
    for (std::size_t i = 0; i < n; ++i)
        for (int j = 0; j < k_fields; ++j) x(i + 1, j) = CellValue(((i * 31 + j * 17) % 1000) * 0.125);
    return x;
}

void BM_model_score_range(benchmark::State& state) {
    // Built outside the loop, so only model_score is timed.
    const CellMatrix x = worksheet_range();
    for (auto _ : state) benchmark::DoNotOptimize(model_score(model_handle(), x));
}

void BM_do_model_score_rows(benchmark::State& state) {
    // Every field is 0.5; the names are passed in the order of these columns.
    const row_matrix rows(1048575, std::vector<double>(k_fields, 0.5));
    const auto names = field_names();
    for (auto _ : state) {
        // Outputs are declared inside the loop so each call starts from empty vectors.
        std::vector<double> scores, targets;
        std::string type, kind;
        std::int32_t params = 0;
        do_model_score(model_handle(), names, rows, scores, type, kind, params, targets);
        benchmark::DoNotOptimize(scores.data());
    }
}

}  // namespace

BENCHMARK(BM_read_file_xyw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_model_score_from_file)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_model_score_range)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_do_model_score_rows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
