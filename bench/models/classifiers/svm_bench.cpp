// svm with an RBF classifier on 20,000 rows x 20 predictors (files, scaling, training with
// probability estimates, the report's scoring pass and the prediction of the training file),
// beside libsvm doing the same training and the same two probability passes in memory on the
// same standardised problem. The add-in's own share is the difference; it should stay below a
// tenth of the libsvm time. One iteration each: a training takes tens of seconds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <libsvm/svm.h>

#include "core/row_matrix.h"
#include "data/line_reader.h"
#include "models/classifiers/standardize_training_data.h"
#include "models/classifiers/svm/svm_data_lines.h"
#include "models/classifiers/svm/svm_working_files.h"
#include "platform/xlw/CellMatrix.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

namespace velquor {
CellMatrix svm(const CellMatrix& directory, const CellMatrix& x, const CellMatrix& y, const CellMatrix& svmType,
               const CellMatrix& kernelType, const CellMatrix& C, const CellMatrix& epsilon, const CellMatrix& degree,
               const CellMatrix& gamma, const CellMatrix& coef0, const CellMatrix& seed, const CellMatrix& doScaling);
}  // namespace velquor

namespace {

constexpr std::size_t n = 20000, p = 20;

struct svm_data {
    row_matrix X;  // raw
    std::vector<double> y;
    CellMatrix x, yCells;
};

// A noisy non-linear boundary over the first predictors.
const svm_data& data() {
    static const svm_data d = [] {
        svm_data d;
        std::mt19937 gen(27);
        std::normal_distribution<double> normal;
        d.X.assign(n, std::vector<double>(p));
        d.x = CellMatrix(n + 1, p);
        d.yCells = CellMatrix(n + 1, 1);
        for (std::size_t j = 0; j < p; ++j) d.x(0, j) = "x" + std::to_string(j);
        d.yCells(0, 0) = "y";
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < p; ++j) {
                d.X[i][j] = normal(gen) * (1.0 + 0.1 * static_cast<double>(j)) + static_cast<double>(j);
                d.x(i + 1, j) = d.X[i][j];
            }
            const double score = (d.X[i][0] - 0.0) + (d.X[i][1] - 1.0) * (d.X[i][2] - 2.0) - (d.X[i][3] - 3.0) +
                                 0.5 * normal(gen);
            d.y.push_back(score > 0 ? 1.0 : 0.0);
            d.yCells(i + 1, 0) = d.y.back();
        }
        return d;
    }();
    return d;
}

CellMatrix one(const CellValue& v) {
    CellMatrix m(1, 1);
    m(0, 0) = v;
    return m;
}

void BM_svm_worksheet_function(benchmark::State& state) {
    const svm_data& d = data();
    scratch_folder folder;
    const CellMatrix none(1, 1);
    for (auto _ : state) {
        const CellMatrix r = svm(one(folder.path().string()), d.x, d.yCells, one("SVC"), one("RBF"), none, none, none,
                                 none, none, none, none);
        if (!r(0, 0).IsAString() || r(0, 0).StringValue().rfind("svmModel", 0) != 0)
            state.SkipWithError("svm failed");
        benchmark::DoNotOptimize(r);
    }
}

// The libsvm part of the same call: training with -b 1 after srand(100), then two probability
// passes over the training rows (the report's scoring and the prediction file).
void BM_libsvm_in_memory(benchmark::State& state) {
    const svm_data& d = data();
    std::vector<double> mean(p, 0.0), sd(p, 0.0);
    for (const auto& row : d.X)
        for (std::size_t j = 0; j < p; ++j) mean[j] += row[j] / n;
    for (const auto& row : d.X)
        for (std::size_t j = 0; j < p; ++j) sd[j] += (row[j] - mean[j]) * (row[j] - mean[j]) / n;
    std::vector<svm_node> nodes(n * (p + 1));
    std::vector<svm_node*> rows(n);
    std::vector<double> labels(n);
    for (std::size_t i = 0; i < n; ++i) {
        rows[i] = &nodes[i * (p + 1)];
        for (std::size_t j = 0; j < p; ++j)
            rows[i][j] = svm_node{static_cast<int>(j + 1), (d.X[i][j] - mean[j]) / std::sqrt(sd[j])};
        rows[i][p] = svm_node{-1, 0.0};
        labels[i] = d.y[i] < 0.5 ? -1.0 : 1.0;
    }
    svm_problem problem{static_cast<int>(n), labels.data(), rows.data()};
    svm_parameter param{};
    param.svm_type = C_SVC;
    param.kernel_type = RBF;
    param.degree = 3;
    param.gamma = 1.0 / p;
    param.C = 1;
    param.p = 0.1;
    param.eps = 1e-3;
    param.cache_size = 100;
    param.nu = 0.5;
    param.shrinking = 1;
    param.probability = 1;
    svm_set_print_string_function([](const char*) {});
    std::vector<double> estimates(2);
    for (auto _ : state) {
        std::srand(100);
        svm_model* model = svm_train(&problem, &param);
        double sum = 0;
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < n; ++i) sum += svm_predict_probability(model, rows[i], estimates.data());
        benchmark::DoNotOptimize(sum);
        svm_free_and_destroy_model(&model);
    }
}

// The add-in's own file work alone, as a direct figure beside the difference of the two runs
// above (which training noise can hide): scaling, the data file written once and read three
// times (training and the two predictions), the nodes parsed on every read.
void BM_svm_file_work(benchmark::State& state) {
    const svm_data& d = data();
    scratch_folder folder;
    const std::string path = (folder / "data.txt").string();
    for (auto _ : state) {
        row_matrix X = d.X, noRows;
        std::vector<double> y = d.y, noTarget, noWeights;
        const std::vector<double> weights(n, 1.0);
        standardize_training_data("ML", X, y, weights, noRows, noTarget, noWeights);
        write_libsvm_data_file(X, y, "BIN", path);
        std::size_t nodes = 0;
        for (int pass = 0; pass < 3; ++pass) {
            line_reader reader;
            reader.open(path);
            std::string_view line;
            std::vector<svm_node> row;
            double label = 0;
            while (reader.read_line(line))
                if (parse_svm_data_line(line, label, row)) nodes += row.size();
        }
        benchmark::DoNotOptimize(nodes);
    }
}

}  // namespace

BENCHMARK(BM_libsvm_in_memory)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_svm_file_work)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_svm_worksheet_function)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
