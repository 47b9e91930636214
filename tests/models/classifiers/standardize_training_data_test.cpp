// standardize_training_data: weighted statistics by hand, the test set on the training scale,
// the constant target, the ML coding and the messages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/error.h"
#include "models/classifiers/standardize_training_data.h"

using namespace velquor;

TEST(StandardizeTrainingData, LeastSquaresUsesWeightedTrainingStatistics) {
    // x = 1, 2, 4 with weights 1, 1, 2: mean 11/4, Σw x² / Σw = 37/4, deviation sqrt(37/4 - 121/16).
    row_matrix X = {{1.0}, {2.0}, {4.0}}, Xt = {{3.0}};
    std::vector<double> y = {0.0, 2.0, 1.0}, yt = {3.0};
    // wt has two entries for one test row; the test weight sum adds both, 0.5 + 0.25 = 0.75.
    const std::vector<double> w = {1.0, 1.0, 2.0}, wt = {0.5, 0.25};
    const training_standardization s = standardize_training_data("LS", X, y, w, Xt, yt, wt);
    const std::vector<double>&means = s.input_means, &deviations = s.input_deviations;
    const double y_mean = s.target_mean, y_dev = s.target_deviation, sw = s.train_weight_sum,
                 swt = s.test_weight_sum;
    const double x_dev = std::sqrt(37.0 / 4 - 121.0 / 16);
    EXPECT_DOUBLE_EQ(means[0], 2.75);
    EXPECT_DOUBLE_EQ(deviations[0], x_dev);
    // The test row is standardised with the training statistics: (3 - 2.75) / x_dev.
    EXPECT_DOUBLE_EQ(Xt[0][0], 0.25 / x_dev);
    EXPECT_DOUBLE_EQ(sw, 4.0);
    EXPECT_DOUBLE_EQ(swt, 0.75);
    // y: mean (0 + 2 + 2) / 4 = 1, Σ w y² / Σ w = 6 / 4, deviation sqrt(0.5).
    EXPECT_DOUBLE_EQ(y_mean, 1.0);
    EXPECT_DOUBLE_EQ(y_dev, std::sqrt(0.5));
    EXPECT_DOUBLE_EQ(y[1], 1.0 / std::sqrt(0.5));
    // The test target is also put on the training scale: (3 - 1) / sqrt(0.5).
    EXPECT_DOUBLE_EQ(yt[0], 2.0 / std::sqrt(0.5));
}

TEST(StandardizeTrainingData, ConstantTargetStaysFinite) {
    std::vector<double> y = {5.0, 5.0, 5.0};
    std::int32_t count = 0;
    double sw = 0, mean = 0, dev = 0;
    // Weights 1, 2, 3 all see the same 5, so the mean is 5 whatever the weights.
    standardize_vector(y, {1.0, 2.0, 3.0}, count, sw, mean, dev);
    EXPECT_EQ(count, 3);
    EXPECT_DOUBLE_EQ(mean, 5.0);
    // A zero deviation is reported as 1, so dividing by it leaves every value at (5 - 5) / 1 = 0
    // rather than NaN.
    EXPECT_DOUBLE_EQ(dev, 1.0);
    EXPECT_EQ(y, (std::vector<double>{0.0, 0.0, 0.0}));
}

TEST(StandardizeTrainingData, MaximumLikelihoodCodesTheTargetAndOthersFail) {
    row_matrix X = {{1.0}, {2.0}}, Xt = {{1.0}};
    std::vector<double> y = {0.0, 1.0}, yt = {0.49};
    const training_standardization s = standardize_training_data("ML", X, y, {1.0, 1.0}, Xt, yt, {1.0});
    // Under ML the target becomes -1 or 1. The test value 0.49 is coded -1, and no target mean or
    // deviation is recorded.
    EXPECT_EQ(y, (std::vector<double>{-1.0, 1.0}));
    EXPECT_EQ(yt, (std::vector<double>{-1.0}));
    EXPECT_EQ(s.target_mean, 0.0);
    EXPECT_EQ(s.target_deviation, 0.0);

    auto message = [&](const std::string& objective, const std::vector<double>& w) {
        try {
            standardize_training_data(objective, X, y, w, Xt, yt, {1.0});
        } catch (const velquor::error& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    // Objective names are matched case by case, so lower-case ls is refused.
    EXPECT_EQ(message("ls", {1.0, 1.0}),
              "Only LS (least squares) or ML (maximum likelihood) objective function allowed in neural net");
    // One weight for two training rows is refused.
    EXPECT_EQ(message("LS", {1.0}), "Data matrix is not conformable");
}
