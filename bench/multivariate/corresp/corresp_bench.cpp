/*
 * Benchmarks correspondence analysis on a 500 x 200 table of positive counts with 50 supplementary
 * rows. It times three things: the sheet-level call, the fit on numeric rows, and the report from
 * a fit made once. One inputs object, built on first use, holds the same numbers twice: as
 * labelled CellMatrix ranges for corresp_analysis, and as row_matrix bodies with labels for the
 * fit and report. All three benchmarks therefore work on identical data.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "multivariate/corresp/corresp_analysis.h"
#include "multivariate/corresp/corresp_fit.h"
#include "multivariate/corresp/corresp_report.h"

using namespace velquor;

namespace {

constexpr std::size_t rows = 500, cols = 200, sup = 50;

// Positive counts from a fixed linear congruential stream.
double count(std::uint32_t& state) {
    // The state advances on every call, so table rows must be filled before supplementary rows;
    // reordering the loops changes the data.
    state = state * 1664525u + 1013904223u;
    // The top 8 bits give 0..255, so counts lie in 1..256 and are never zero.
    return 1.0 + static_cast<double>(state >> 24);
}

struct inputs {
    // table has a header row and a label column around its rows x cols body; supRows has the label
    // column only.
    CellMatrix table{rows + 1, cols + 1}, supRows{sup, cols + 1};
    row_matrix body, supBody;
    corresp_labels labels;
    inputs() {
        std::uint32_t state = 12345;
        body.assign(rows, std::vector<double>(cols));
        supBody.assign(sup, std::vector<double>(cols));
        for (std::size_t j = 0; j < cols; ++j) {
            labels.columns.push_back("c" + std::to_string(j));
            table(0, j + 1) = labels.columns.back();
        }
        for (std::size_t i = 0; i < rows; ++i) {
            labels.rows.push_back("r" + std::to_string(i));
            table(i + 1, 0) = labels.rows.back();
            // The same count goes into the CellMatrix and the numeric body, so both forms match.
            for (std::size_t j = 0; j < cols; ++j) table(i + 1, j + 1) = body[i][j] = count(state);
        }
        for (std::size_t i = 0; i < sup; ++i) {
            labels.supRows.push_back("s" + std::to_string(i));
            supRows(i, 0) = labels.supRows.back();
            for (std::size_t j = 0; j < cols; ++j) supRows(i, j + 1) = supBody[i][j] = count(state);
        }
    }
};

const inputs& data() {
    static const inputs d;
    return d;
}

void BM_corresp_analysis(benchmark::State& state) {
    const inputs& d = data();
    const CellMatrix none(1, 1);
    // none is a 1 x 1 matrix passed as the second and fourth arguments.
    for (auto _ : state) benchmark::DoNotOptimize(corresp_analysis(d.table, none, d.supRows, none));
}
BENCHMARK(BM_corresp_analysis)->Unit(benchmark::kMillisecond);

void BM_corresp_fit(benchmark::State& state) {
    const inputs& d = data();
    for (auto _ : state) {
        // out is declared inside the loop so every fit starts from a fresh result.
        corresp_outputs out;
        corresp_analysis_fit(d.body, 2, d.supBody, {}, out);
        benchmark::DoNotOptimize(out.pValue);
    }
}
BENCHMARK(BM_corresp_fit)->Unit(benchmark::kMillisecond);

void BM_corresp_report(benchmark::State& state) {
    const inputs& d = data();
    corresp_outputs out;
    // The fit runs once before the loop, so only the report is timed.
    corresp_analysis_fit(d.body, 2, d.supBody, {}, out);
    for (auto _ : state) benchmark::DoNotOptimize(corresp_report(d.body, d.supBody, {}, d.labels, 2, out));
}
BENCHMARK(BM_corresp_report)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
