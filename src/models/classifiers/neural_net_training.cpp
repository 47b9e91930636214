/*
 * Trains a network on standardised data and leaves on the record the weights of its best epoch,
 * rewritten for raw inputs. Each epoch runs rows through forward_pass, back_propagate and a
 * gradient step: online back-propagation shuffles rows and updates after each one, while batch
 * back-propagation and IRPROP- sum gradients over all rows and update once. After each epoch the
 * weighted training and testing errors are measured, and the working weights are kept whenever
 * training error does not exceed the best so far.
 */
#include "models/classifiers/neural_net_training.h"

#include <cstddef>
#include <utility>

#include "addin/random/crt_rand.h"
#include "core/error.h"
#include "models/classifiers/neural_net_scoring.h"
#include "models/classifiers/standardize_training_data.h"
#include "stats/binary_target.h"

namespace velquor {

namespace {

// Calls f(W, D, S, P, G) for every weight of the record.
template <typename F>
void each_weight(neuralNet& net, F f) {
    for (std::size_t l = 0; l < net.weights.size(); ++l)
        for (std::size_t k = 0; k < net.weights[l].size(); ++k)
            for (std::size_t j = 0; j < net.weights[l][k].size(); ++j)
                f(net.weights[l][k][j], net.lastChanges[l][k][j], net.stepSizes[l][k][j],
                  net.prevGradients[l][k][j], net.gradients[l][k][j]);
}

template <bool Accumulate>
void gradients_from_deltas(neuralNet& net) {
    // Weight (k, j) of matrix l carries unit j of layer l into unit k of layer l + 1, so its
    // gradient is minus that input times the delta above; the bias column, fed a constant 1, gets
    // minus the delta alone.
    for (std::size_t l = 0; l + 1 < net.layerSizes.size(); ++l) {
        const std::vector<double>& h = net.nodeValues[l];
        const std::vector<double>& d = net.deltas[l + 1];
        for (std::size_t k = 0; k < d.size(); ++k) {
            std::vector<double>& g = net.gradients[l][k];
            for (std::size_t j = 0; j < h.size(); ++j) {
                if (Accumulate)
                    g[j] += -(h[j] * d[k]);
                else
                    g[j] = -(h[j] * d[k]);
            }
            if (Accumulate)
                g[h.size()] += -d[k];
            else
                g[h.size()] = -d[k];
        }
    }
}

double clip_weight(double v) { return v > 1500.0 ? 1500.0 : (v < -1500.0 ? -1500.0 : v); }

}  // namespace

void forward_pass(neuralNet& net, const std::vector<double>& x) {
    const double a = neural_net_forward(net, net.weights, x);
    net.outputValue = net.objective == "LS" ? a : net.nodeValues.back()[0];
}

void back_propagate(neuralNet& net, double t) {
    const std::size_t L = net.layerSizes.size();
    net.deltas[L - 1][0] = (t - net.outputValue) * (net.objective == "LS" ? 2.0 : 0.5);
    // Runs from the last hidden layer down to layer 1, each layer needing the deltas above it;
    // with two layers L - 2 is 0 and the loop does not run.
    for (std::size_t l = L - 2; l >= 1; --l) {
        const std::vector<double>& h = net.nodeValues[l];
        const std::vector<double>& above = net.deltas[l + 1];
        for (std::size_t i = 0; i < h.size(); ++i) {
            double s = 0.0;
            for (std::size_t k = 0; k < above.size(); ++k) s += net.weights[l][k][i] * above[k];
            // (1 - h)(1 + h) / 2 is the activation's derivative written in its output h: h = 0
            // gives 0.5, h near ±1 gives near 0.
            net.deltas[l][i] = (1.0 - h[i]) * ((h[i] + 1.0) * 0.5) * s;
        }
    }
}

void clear_gradients(neuralNet& net) {
    for (row_matrix& m : net.gradients)
        for (std::vector<double>& row : m)
            for (double& g : row) g = 0.0;
}

void accumulate_gradients(neuralNet& net) { gradients_from_deltas<true>(net); }
void set_gradients(neuralNet& net) { gradients_from_deltas<false>(net); }

void update_weights_bp(neuralNet& net, std::int32_t epoch, double batch_size) {
    // Rate and momentum decay together: factor 1 at epoch 0, 0.5 at epoch 20.
    const double f = 20.0 / (epoch + 20.0);
    const double m = f * net.momentum, r = f * net.learningRate;
    each_weight(net, [&](double& W, double& D, double&, double&, double& G) {
        // Gradients hold minus input times delta, so subtracting r * G moves the output toward the
        // target; batch_size turns a summed gradient into its mean and is 1 for a single row.
        D = m * D - (r * G) / batch_size;
        W = clip_weight(W + D);
    });
}

void update_weights_irprop(neuralNet& net) {
    each_weight(net, [](double& W, double&, double& S, double& P, double& G) {
        const double step = S > 0.0001 ? S : 0.0001;
        double g = G, next;
        // Same sign, or a zero gradient now or before: the step grows by 1.2 up to 50 and the
        // weight moves against the gradient by the grown step, e.g. 0.1 becomes 0.12.
        if (g * P >= 0.0) {
            next = step * 1.2 < 50.0 ? step * 1.2 : 50.0;
            if (g > 0.0)
                W = clip_weight(W - next);
            else if (g < 0.0)
                W = clip_weight(W + next);
        } else {
            next = step * 0.5 > 0.0 ? step * 0.5 : 0.0;
            // After a sign change the weight stays put and zero is stored as the previous
            // gradient, so the next epoch takes the growing branch.
            g = 0.0;
        }
        P = g;
        S = next;
    });
}

void shuffle_training_rows(std::int32_t seed, row_matrix& X, std::vector<double>& y, std::vector<double>& w) {
    vq_srand(static_cast<std::uint32_t>(seed));
    const std::size_t N = X.size();
    for (std::size_t i = 0; i < N; ++i) {
        // k = floor((r + 1) / 32769 * N), clamped below; reseeding on every call makes a seed
        // always give the same order.
        auto k = static_cast<std::size_t>((vq_rand() + 1.0) / 32769.0 * static_cast<double>(N));
        if (k >= N) k = N - 1;
        std::swap(X[i], X[k]);
        std::swap(y[i], y[k]);
        std::swap(w[i], w[k]);
    }
}

namespace {

double mean_squared_error(neuralNet& net, const row_matrix& X, const std::vector<double>& y,
                          const std::vector<double>& w, double weight_sum) {
    double sum = 0.0;
    for (std::size_t i = 0; i < X.size(); ++i) {
        forward_pass(net, X[i]);
        const double e = y[i] - net.outputValue;
        sum += w[i] * e * e;
    }
    return sum / weight_sum;
}

}  // namespace

void run_training_epochs(neuralNet& net, row_matrix& X, std::vector<double>& y, std::vector<double>& w,
                         const row_matrix& Xt, const std::vector<double>& yt, const std::vector<double>& wt,
                         row_matrix& history) {
    history.clear();
    // With no epochs the algorithm name is not checked and finalWeights stay at the zeros
    // build_neural_net gave them.
    if (net.numEpochs < 1) return;
    const std::string& algorithm = net.trainingAlgorithm;
    if (algorithm != "IRPROPM" && algorithm != "BP_ONLINE" && algorithm != "BP_BATCH")
        throw velquor::error(
            "Unknown training algorithm. Available training algorithms are: BP_ONLINE, BP_BATCH, IRPROPM");
    const std::size_t N = X.size();
    double best = -1.0;
    for (std::int32_t e = 0; e < net.numEpochs; ++e) {
        if (algorithm == "BP_ONLINE") {
            // seed + epoch in 64 bits, wrapped to the generator's 32-bit seed.
            shuffle_training_rows(static_cast<std::int32_t>(static_cast<std::uint32_t>(
                                      static_cast<std::int64_t>(net.seed) + e)),
                                  X, y, w);
            for (std::size_t i = 0; i < N; ++i) {
                forward_pass(net, X[i]);
                back_propagate(net, y[i]);
                set_gradients(net);
                update_weights_bp(net, e, 1.0);
            }
        } else {
            clear_gradients(net);
            for (std::size_t i = 0; i < N; ++i) {
                forward_pass(net, X[i]);
                back_propagate(net, y[i]);
                accumulate_gradients(net);
            }
            if (algorithm == "IRPROPM")
                update_weights_irprop(net);
            else
                update_weights_bp(net, e, static_cast<double>(N));
        }
        const double E = mean_squared_error(net, X, y, w, net.trainWeightSum);
        const double T = mean_squared_error(net, Xt, yt, wt, net.testWeightSum);
        // best starts at -1 so the first epoch is always kept; >= lets a later epoch with equal
        // training error replace an earlier one, and only kept epochs add a history row.
        if (best < 0.0 || best >= E) {
            best = E;
            for (std::size_t l = 0; l < net.weights.size(); ++l)
                for (std::size_t k = 0; k < net.weights[l].size(); ++k) net.finalWeights[l][k] = net.weights[l][k];
            history.push_back({E, T});
        }
    }
}

void unstandardize_weights(neuralNet& net) {
    row_matrix& first = net.finalWeights[0];
    const std::size_t n0 = net.xMeans.size();
    for (std::vector<double>& row : first) {
        double s = 0.0;
        for (std::size_t j = 0; j < n0; ++j) {
            // Inputs were standardised as z = (x - mean) / sd, so w * z is (w / sd) * x minus (w /
            // sd) * mean, folded into the bias; w = 2, sd = 4, mean = 10 gives weight 0.5 and bias
            // lowered by 5.
            row[j] = row[j] / net.xStdDevs[j];
            s += row[j] * net.xMeans[j];
        }
        row[n0] = row[n0] - s;
    }
    // Only the "LS" output is a linear sum in standardised target units; scaling its weights by
    // yStdDev and adding yMean to the bias gives raw target units.
    if (net.objective == "LS") {
        std::vector<double>& out = net.finalWeights.back()[0];
        for (double& v : out) v *= net.yStdDev;
        out.back() += net.yMean;
    }
}

void train_neural_net(neuralNet& net, const std::string& trainingAlgorithm, const std::string& objective,
                      std::vector<std::int32_t> layerSizes, double learningRate, double momentum,
                      std::int32_t numEpochs, std::int32_t seed, row_matrix& X, std::vector<double>& y,
                      std::vector<double>& w, row_matrix& Xt, std::vector<double>& yt, std::vector<double>& wt,
                      row_matrix& history) {
    const training_standardization s = standardize_training_data(objective, X, y, w, Xt, yt, wt);
    neuralNet n;
    build_neural_net(n, trainingAlgorithm, objective, layerSizes, learningRate, momentum, numEpochs, seed,
                     s.input_means, s.input_deviations, s.target_mean, s.target_deviation, s.train_weight_sum,
                     s.test_weight_sum);
    run_training_epochs(n, X, y, w, Xt, yt, wt, history);
    unstandardize_weights(n);
    net = std::move(n);
}

neural_network_fit fit_neural_network(const std::string& trainingAlgorithm, const std::string& objective,
                                      const std::vector<std::string>& xNames, row_matrix& X, std::vector<double>& y,
                                      std::vector<double>& w, row_matrix& Xt, std::vector<double>& yt,
                                      std::vector<double>& wt, std::vector<std::int32_t> layerSizes,
                                      double learningRate, double momentum, std::int32_t numEpochs,
                                      std::int32_t seed) {
    neural_network_fit fit;
    std::vector<double> levels;
    if (objective == "ML") {
        std::vector<double> test_levels;
        row_matrix frequencies;
        // The testing target is checked first; only the training call's levels are kept, and
        // frequencies is overwritten by the second call.
        check_binary_target(yt, test_levels, frequencies);
        check_binary_target(y, levels, frequencies);
        // Copied before train_neural_net, which takes y by reference and standardises it in place.
        fit.y01 = y;
    }

    neuralNetResult& result = fit.result;
    train_neural_net(result.net, trainingAlgorithm, objective, std::move(layerSizes), learningRate, momentum,
                     numEpochs, seed, X, y, w, Xt, yt, wt, fit.history);
    result.net.variableNames = xNames;
    result.targetLevels = levels;
    return fit;
}

}  // namespace velquor
