// neural_net on 20,000 rows x 20 inputs, one hidden layer of 10 units, 100 IRPROP- epochs:
// through the worksheet function (reading, report, cache and evaluation included), through the
// training kernel, and beside a plain loop over flat arrays doing the same arithmetic per epoch
// (a training pass with gradients, the IRPROP- update, the training and testing error passes).
// Each reports epochs per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/classifiers/neural_net_training.h"
#include "models/classifiers/neural_network.h"
#include "platform/xlw/CellMatrix.h"

using namespace velquor;

namespace {

constexpr std::size_t n = 20000, p = 20, hidden = 10;
constexpr int epochs = 100;

struct net_data {
    row_matrix X;
    std::vector<double> y;
    CellMatrix x_range, y_range;
};

// The data is built once on first use with seed 26; X and y feed the kernel and the plain loop,
// while the ranges (a header row plus n rows) feed the worksheet function.
const net_data& data() {
    static const net_data d = [] {
        net_data d;
        std::mt19937 gen(26);
        std::normal_distribution<double> normal;
        d.X.assign(n, std::vector<double>(p));
        d.y.resize(n);
        d.x_range = CellMatrix(n + 1, p);
        d.y_range = CellMatrix(n + 1, 1);
        for (std::size_t j = 0; j < p; ++j) d.x_range(0, j) = "x" + std::to_string(j);
        d.y_range(0, 0) = "y";
        for (std::size_t i = 0; i < n; ++i) {
            double s = 0.0;
            for (std::size_t j = 0; j < p; ++j) {
                d.X[i][j] = normal(gen);
                d.x_range(i + 1, j) = d.X[i][j];
                // Inputs 0, 3, ..., 18 (seven of them) have weight 0.5, and the other thirteen
                // have weight -0.25.
                s += (j % 3 == 0 ? 0.5 : -0.25) * d.X[i][j];
            }
            d.y[i] = std::tanh(s) + 0.1 * d.X[i][0] * d.X[i][1] + 0.1 * normal(gen);
            d.y_range(i + 1, 0) = d.y[i];
        }
        return d;
    }();
    return d;
}

// kIsRate divides the value by the elapsed time, so iterations times 100 epochs over seconds gives
// epochs per second.
void epochs_per_second(benchmark::State& state) {
    state.counters["epochs/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * epochs, benchmark::Counter::kIsRate);
}

void BM_NeuralNetFunction(benchmark::State& state) {
    const net_data& d = data();
    const CellMatrix none(1, 1);
    CellMatrix hidden_nodes(1, 1), epoch_count(1, 1);
    hidden_nodes(0, 0) = static_cast<double>(hidden);
    epoch_count(0, 0) = static_cast<double>(epochs);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            neural_net(d.x_range, d.y_range, "LS", hidden_nodes, epoch_count, none, none, none, none, none));
    epochs_per_second(state);
}
BENCHMARK(BM_NeuralNetFunction)->Unit(benchmark::kMillisecond);

void BM_TrainNeuralNet(benchmark::State& state) {
    const net_data& d = data();
    for (auto _ : state) {
        // The data copies and the fresh network are made with timing paused, so only
        // train_neural_net is measured; the training set doubles as the testing set.
        state.PauseTiming();
        row_matrix X = d.X, Xt = d.X, history;
        std::vector<double> y = d.y, yt = d.y, w(n, 1.0), wt(n, 1.0);
        neuralNet net;
        state.ResumeTiming();
        // The layer sizes are given as 20 inputs, 10 hidden units and one output.
        train_neural_net(net, "IRPROPM", "LS", {static_cast<std::int32_t>(p), hidden, 1}, 0.002, 0.0001, epochs, 100,
                         X, y, w, Xt, yt, wt, history);
        benchmark::DoNotOptimize(net.finalWeights);
    }
    epochs_per_second(state);
}
BENCHMARK(BM_TrainNeuralNet)->Unit(benchmark::kMillisecond);

// The same epochs over flat arrays, on data already standardised.
double act(double a) { return a < -10.0 ? -1.0 : (a > 10.0 ? 1.0 : 2.0 / (std::exp(-a) + 1.0) - 1.0); }

void BM_PlainLoop(benchmark::State& state) {
    const net_data& d = data();
    // All weights live in one array: unit k has its 20 input weights at k*21 and its bias at
    // k*21+20, the output weights sit at 210 to 219 and the output bias comes last, 221 in all.
    constexpr std::size_t W1 = hidden * (p + 1), W = W1 + hidden + 1;
    std::vector<double> x(n * p), y(d.y);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < p; ++j) x[i * p + j] = d.X[i][j];
    for (auto _ : state) {
        // Everything is reallocated each iteration so every timed run trains from the same start,
        // with steps at 0.1 and previous gradients at zero.
        std::vector<double> w(W), g(W), prev(W, 0.0), step(W, 0.1), best_w(W), h(hidden), dh(hidden);
        // This gives a fixed spread of starting weights within about ±0.005: k = 1 gives (7920 /
        // 32769 - 0.5) x 0.01, about -0.0026.
        for (std::size_t k = 0; k < W; ++k) w[k] = ((static_cast<double>(k * 7919 % 32768) + 1.0) / 32769.0 - 0.5) * 0.01;
        // Besides returning the output, forward leaves the hidden activations in h, which the
        // backward step reads right after the call.
        auto forward = [&](const double* row) {
            double a = w[W - 1];
            for (std::size_t k = 0; k < hidden; ++k) {
                const double* wk = &w[k * (p + 1)];
                double s = wk[p];
                for (std::size_t j = 0; j < p; ++j) s += wk[j] * row[j];
                h[k] = act(s);
                a += w[W1 + k] * h[k];
            }
            return a;
        };
        auto error = [&] {
            double e = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                const double r = y[i] - forward(&x[i * p]);
                e += r * r;
            }
            return e / static_cast<double>(n);
        };
        double best = -1.0;
        for (int epoch = 0; epoch < epochs; ++epoch) {
            std::fill(g.begin(), g.end(), 0.0);
            for (std::size_t i = 0; i < n; ++i) {
                const double* row = &x[i * p];
                // This is twice the residual; the gradient terms below are negated because the
                // loss is the squared residual.
                const double d_out = (y[i] - forward(row)) * 2.0;
                for (std::size_t k = 0; k < hidden; ++k) {
                    // This is the derivative of act written through its output, (1 - h)(1 + h) /
                    // 2, times the back-propagated output term.
                    dh[k] = (1.0 - h[k]) * ((h[k] + 1.0) * 0.5) * (w[W1 + k] * d_out);
                    g[W1 + k] += -(h[k] * d_out);
                    double* gk = &g[k * (p + 1)];
                    for (std::size_t j = 0; j < p; ++j) gk[j] += -(row[j] * dh[k]);
                    gk[p] += -dh[k];
                }
                g[W - 1] += -d_out;
            }
            for (std::size_t k = 0; k < W; ++k) {
                const double s = step[k] > 0.0001 ? step[k] : 0.0001;
                double gk = g[k], next;
                // A matching sign or a zero gradient grows the step by 1.2 up to 50 and moves the
                // weight against the gradient within ±1500, so a step of 0.1 becomes 0.12. A sign
                // change halves the step, skips the move and stores a zero gradient so that the
                // next epoch grows the step again.
                if (gk * prev[k] >= 0.0) {
                    next = s * 1.2 < 50.0 ? s * 1.2 : 50.0;
                    if (gk > 0.0) w[k] = std::max(w[k] - next, -1500.0);
                    else if (gk < 0.0) w[k] = std::min(w[k] + next, 1500.0);
                } else {
                    next = s * 0.5;
                    gk = 0.0;
                }
                prev[k] = gk;
                step[k] = next;
            }
            // The two error passes stand for the training and testing errors, here computed over
            // the same rows.
            const double E = error(), T = error();
            benchmark::DoNotOptimize(T);
            // A best of -1 means there is none yet; because of >=, ties take the later weights.
            if (best < 0.0 || best >= E) {
                best = E;
                best_w = w;
            }
        }
        benchmark::DoNotOptimize(best_w.data());
    }
    epochs_per_second(state);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
