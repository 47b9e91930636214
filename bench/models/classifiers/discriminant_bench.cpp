// QDA on 100,000 rows x 50 predictors in 5 classes, through the worksheet function (report and
// cache included), beside covariance_matrix of the same data: the fit makes one pass for the
// class moments and one scoring pass of K quadratic forms per row, so the ratio should stay a
// small multiple.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "core/row_matrix.h"
#include "matrix/covariance.h"
#include "models/classifiers/discriminant_analysis.h"
#include "platform/xlw/CellMatrix.h"

using namespace velquor;

namespace {

constexpr std::size_t n = 100000, p = 50, K = 5;

struct qda_data {
    row_matrix X;
    CellMatrix x, y;
};

const qda_data& data() {
    static const qda_data d = [] {
        qda_data d;
        std::mt19937 gen(26);
        std::normal_distribution<double> normal;
        d.X.assign(n, std::vector<double>(p));
        d.x = CellMatrix(n + 1, p);
        d.y = CellMatrix(n + 1, 1);
        for (std::size_t j = 0; j < p; ++j) d.x(0, j) = "x" + std::to_string(j);
        d.y(0, 0) = "class";
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t k = i % K;
            for (std::size_t j = 0; j < p; ++j) {
                d.X[i][j] = normal(gen) * (1.0 + 0.1 * static_cast<double>(k)) + 0.2 * static_cast<double>(k * j % 7);
                d.x(i + 1, j) = d.X[i][j];
            }
            d.y(i + 1, 0) = "c" + std::to_string(k);
        }
        return d;
    }();
    return d;
}

void BM_QDA(benchmark::State& state) {
    const qda_data& d = data();
    const CellMatrix no_priors(1, 1);
    for (auto _ : state) benchmark::DoNotOptimize(QDA(d.x, d.y, no_priors));
}
BENCHMARK(BM_QDA)->Unit(benchmark::kMillisecond);

void BM_CovarianceMatrix(benchmark::State& state) {
    const qda_data& d = data();
    for (auto _ : state) benchmark::DoNotOptimize(covariance_matrix(d.X));
}
BENCHMARK(BM_CovarianceMatrix)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
