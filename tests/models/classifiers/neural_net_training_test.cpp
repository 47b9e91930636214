// Network training: the IRPROP- first step, convergence of a linear network to the
// least-squares fit, the history of non-worsening epochs, and the failures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "models/classifiers/neural_net_scoring.h"
#include "models/classifiers/neural_net_training.h"
#include "tests/support/thrown_text.h"

using namespace velquor;

namespace {

// x1, x2 and y = 3 + 2 x1 - x2 plus a fixed disturbance, 12 rows.
void linear_data(row_matrix& X, std::vector<double>& y) {
    // These disturbances put y off the plane 3 + 2 x1 - x2, so the least-squares coefficients
    // differ from 3, 2 and -1 and the comparison below tests the fit itself.
    const double e[] = {0.3, -0.2, 0.1, -0.4, 0.25, 0.0, -0.15, 0.35, -0.05, 0.2, -0.3, 0.1};
    X.clear();
    y.clear();
    for (int i = 0; i < 12; ++i) {
        // x2 cycles through -2, 0, 2, -1, 1 with period 5 (i = 0 gives 0 - 2; i = 1 gives 7 % 5 -
        // 2 = 0), so it is not a linear function of x1 and the normal equations stay solvable.
        const double x1 = i * 0.5, x2 = (i * 7 % 5) - 2.0;
        X.push_back({x1, x2});
        y.push_back(3.0 + 2.0 * x1 - x2 + e[i]);
    }
}

// Least squares of y on 1, x1, x2 by the normal equations (Cramer's rule): {b1, b2, b0}.
std::vector<double> least_squares(const row_matrix& X, const std::vector<double>& y) {
    // A gathers Σ z zᵀ and c gathers Σ z y over the rows, with z = (1, x1, x2), so A b = c are the
    // normal equations.
    double A[3][3] = {}, c[3] = {};
    for (std::size_t i = 0; i < X.size(); ++i) {
        const double z[3] = {1.0, X[i][0], X[i][1]};
        for (int r = 0; r < 3; ++r) {
            c[r] += z[r] * y[i];
            for (int s = 0; s < 3; ++s) A[r][s] += z[r] * z[s];
        }
    }
    auto det = [](const double m[3][3]) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    // d is the divisor of every Cramer ratio below, so the columns 1, x1, x2 must be linearly
    // independent.
    const double d = det(A);
    double b[3];
    // Cramer's rule: b[col] is the determinant of A with column col replaced by c, divided by det
    // A.
    for (int col = 0; col < 3; ++col) {
        double M[3][3];
        for (int r = 0; r < 3; ++r)
            for (int s = 0; s < 3; ++s) M[r][s] = s == col ? c[r] : A[r][s];
        b[col] = det(M) / d;
    }
    // Reordered so the intercept comes last, the order in which the next test reads the weights of
    // its single output.
    return {b[1], b[2], b[0]};
}

}  // namespace

TEST(NeuralNetTraining, FirstIrpropEpochMovesEveryWeightByPointTwelve) {
    row_matrix X, Xt;
    std::vector<double> y, yt, w(12, 1.0), wt;
    linear_data(X, y);
    neuralNet net;
    build_neural_net(net, "IRPROPM", "LS", {2, 3, 1}, 0.1, 0.0, 1, 100, {0.0, 0.0}, {1.0, 1.0}, 0.0, 1.0, 12.0, 0.0);
    // The starting weights are kept so each weight's move over the epoch can be measured against
    // its gradient.
    const weight_array initial = net.weights;
    row_matrix history;
    run_training_epochs(net, X, y, w, Xt, yt, wt, history);
    // Layout {2, 3, 1} has two weight layers, hence l < 2.
    for (std::size_t l = 0; l < 2; ++l)
        for (std::size_t k = 0; k < initial[l].size(); ++k)
            for (std::size_t j = 0; j < initial[l][k].size(); ++j) {
                const double g = net.prevGradients[l][k][j];
                ASSERT_NE(g, 0.0);
                // One IRPROP- step moves against the gradient's sign by the step size: a positive
                // gradient lowers the weight by 0.12, which is 0.1 × 1.2.
                EXPECT_NEAR(net.weights[l][k][j] - initial[l][k][j], g > 0 ? -0.12 : 0.12, 1e-15);
                EXPECT_NEAR(net.stepSizes[l][k][j], 0.12, 1e-15);
            }
    // One history row means this call ran a single epoch, and that epoch's weights are the ones
    // kept as final.
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(net.finalWeights, net.weights);
}

TEST(NeuralNetTraining, LinearNetworkApproachesTheLeastSquaresFit) {
    row_matrix X, Xt;
    std::vector<double> y, yt, w(12, 1.0), wt;
    linear_data(X, y);
    const std::vector<double> want = least_squares(X, y);
    neuralNet net;
    row_matrix history;
    // Layout {2, 1} has no hidden layer, and the weights are expected to reach the normal-equation
    // solution.
    train_neural_net(net, "IRPROPM", "LS", {2, 1}, 0.1, 0.0, 500, 7, X, y, w, Xt, yt, wt, history);
    // IRPROP- steps never fall below 0.0001 (on standardised values), so the fit is met only to
    // about that resolution.
    for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(net.finalWeights[0][0][j], want[j], 1e-3) << j;
    ASSERT_FALSE(history.empty());
    // Column 0 of each history row never rises from one row to the next.
    for (std::size_t r = 1; r < history.size(); ++r) EXPECT_LE(history[r][0], history[r - 1][0]);
}

TEST(NeuralNetTraining, ConstantTargetPredictsItsMean) {
    row_matrix X, Xt;
    std::vector<double> y, yt, w(12, 1.0), wt;
    linear_data(X, y);
    // A constant target has no spread; after training, both far-apart rows below should still
    // score its value, 5.
    y.assign(12, 5.0);
    neuralNet net;
    row_matrix history;
    train_neural_net(net, "BP_BATCH", "LS", {2, 2, 1}, 0.1, 0.5, 50, 3, X, y, w, Xt, yt, wt, history);
    // Prediction matches input columns by these names, so they are set before scoring.
    net.variableNames = {"a", "b"};
    std::vector<double> scores;
    neural_net_predict_rows(net, {{0.0, 0.0}, {4.0, 2.0}}, {"a", "b"}, scores);
    for (double s : scores) EXPECT_NEAR(s, 5.0, 0.05);
}

TEST(NeuralNetTraining, Failures) {
    row_matrix X, Xt, history;
    std::vector<double> y, yt, w(12, 1.0), wt;
    linear_data(X, y);
    neuralNet net;
    EXPECT_EQ(thrown_text([&] {
                  train_neural_net(net, "RPROP", "LS", {2, 1}, 0.1, 0.0, 2, 7, X, y, w, Xt, yt, wt, history);
              }),
              "Unknown training algorithm. Available training algorithms are: BP_ONLINE, BP_BATCH, IRPROPM");
    // X and y are refilled because the failed call may have changed them before failing.
    linear_data(X, y);
    EXPECT_EQ(thrown_text([&] {
                  // LAD is refused: only the LS and ML objectives pass.
                  train_neural_net(net, "IRPROPM", "LAD", {2, 1}, 0.1, 0.0, 2, 7, X, y, w, Xt, yt, wt, history);
              }),
              "Only LS (least squares) or ML (maximum likelihood) objective function allowed in neural net");
}
