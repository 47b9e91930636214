// The boosting trainers against a replay written here: stumps found by brute force on the
// working responses, each side's gamma from the loss's formula, the learn-rate schedule and
// the final raw scores.
#include <gtest/gtest.h>

#include <cmath>

#include "models/boosting/boosting_scoring.h"
#include "models/boosting/boosting_training.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {

// One stump: rows with x <= split get gammaLeft, all others get gammaRight.
struct replay_tree {
    double split = 0.0;  // left: x <= split
    double gammaLeft = 0.0, gammaRight = 0.0;
};

// The best LS boundary of one x column by brute force (x values distinct and ascending).
double best_split(const std::vector<double>& x, const std::vector<double>& r, const std::vector<double>& w) {
    double W = 0.0, S = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) W += w[i], S += w[i] * r[i];
    // Starting from -1, the first boundary with a non-negative gain is taken; the strict > keeps
    // the earliest boundary on ties.
    double best = -1.0, split = 0.0, WL = 0.0, SL = 0.0;
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
        WL += w[i];
        SL += w[i] * r[i];
        // The weighted between-group sum of squares, equal to WL * WR / W * (meanL - meanR)^2;
        // e.g. WL = 1 and W = 4 give (meanL - mean)^2 * 4 / 3.
        const double gain = std::pow(SL / WL - S / W, 2) * WL * W / (W - WL);
        if (gain > best) best = gain, split = x[i];
    }
    return split;
}

// One replay of either loss; returns the final raw scores.
std::vector<double> replay(bool logistic, const std::vector<double>& x, const std::vector<double>& y,
                           const std::vector<double>& w, double rate, int numTrees, double& F0,
                           std::vector<replay_tree>& trees) {
    const std::size_t n = x.size();
    double Sw = 0.0, Sy = 0.0;
    // The logistic start value is built from signs of +1 and -1, the least-squares one from the
    // raw targets.
    for (std::size_t i = 0; i < n; ++i) Sw += w[i], Sy += w[i] * (logistic ? (y[i] >= 0.5 ? 1.0 : -1.0) : y[i]);
    F0 = logistic ? 0.5 * std::log((1 + Sy / Sw) / (1 - Sy / Sw)) : Sy / Sw;
    std::vector<double> F(n, F0), r(n);
    for (int m = 0; m < numTrees; ++m) {
        for (std::size_t i = 0; i < n; ++i) {
            const double s = y[i] >= 0.5 ? 1.0 : -1.0;
            // The same working responses as the trainers compute: residuals for least squares, 2s
            // / (1 + exp(2sF)) for the logistic loss.
            r[i] = logistic ? 2 * s / (1 + std::exp(2 * s * F[i])) : y[i] - F[i];
        }
        replay_tree t;
        t.split = best_split(x, r, w);
        double nl = 0, dl = 0, nr = 0, dr = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double s = y[i] >= 0.5 ? 1.0 : -1.0;
            // The denominator is the logistic Newton term or, for least squares, the weight alone.
            const double d = logistic ? w[i] * (2 * s - r[i]) * r[i] : w[i];
            (x[i] <= t.split ? nl : nr) += w[i] * r[i];
            (x[i] <= t.split ? dl : dr) += d;
        }
        // There is no zero-denominator guard; the test weights are all positive, so neither side
        // of a split is weightless.
        t.gammaLeft = nl / dl;
        t.gammaRight = nr / dr;
        // The update is rate * gamma, grouped unlike the trainer, so scores are compared with a
        // tolerance.
        for (std::size_t i = 0; i < n; ++i) F[i] += rate * (x[i] <= t.split ? t.gammaLeft : t.gammaRight);
        trees.push_back(t);
    }
    return F;
}

// Columns x, y, weight in the order `names` gives.
row_matrix table_of(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& w) {
    row_matrix data;
    for (std::size_t i = 0; i < x.size(); ++i) data.push_back({x[i], y[i], w[i]});
    return data;
}

// Two terminals means one split per tree, and minSize and minChild of 1 allow a boundary between
// any two rows.
boosting_schedule stumps(double rate, int numTrees) {
    boosting_schedule s;
    s.learnRate = rate;
    s.numTrees = numTrees;
    s.numTerminals = 2;
    s.minSize = 1;
    s.minChild = 1;
    s.maxLevel = 5;
    return s;
}

const std::vector<std::string> names{"x", "y", "weight"};
// Distinct ascending x values meet best_split's precondition; the weights are uneven so weighted
// sums matter.
const std::vector<double> xs{1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<double> ws{1.0, 2.0, 0.5, 1.0, 3.0, 1.0, 1.5, 1.0};

// Absolute 1e-12 near zero, relative 1e-12 for large values.
void expect_near_rel(double got, double want, const char* what) {
    EXPECT_NEAR(got, want, 1e-12 * (1 + std::fabs(want))) << what;
}

void check_against_replay(bool logistic, const std::vector<double>& ys) {
    const int numTrees = 4;
    const double rate = 0.3;
    double F0 = 0;
    std::vector<replay_tree> expected;
    const std::vector<double> F = replay(logistic, xs, ys, ws, rate, numTrees, F0, expected);

    row_matrix data = table_of(xs, ys, ws), importance;
    treeList trees;
    double initial = 0;
    std::vector<double> rates;
    (logistic ? train_logistic_boosting : train_ls_boosting)(data, names, {0}, 1, 2, stumps(rate, numTrees),
                                                             importance, trees, initial, rates);
    expect_near_rel(initial, F0, "F0");
    ASSERT_EQ(trees.size(), expected.size());
    for (std::size_t t = 0; t < trees.size(); ++t) {
        SCOPED_TRACE(t);
        // Each stump is stored as root, left leaf, right leaf in that order.
        ASSERT_EQ(trees[t].size(), 3u);
        // Compared exactly: both sides take the split point from a data value.
        EXPECT_EQ(trees[t][0].splitPoint, expected[t].split);
        expect_near_rel(trees[t][1].value, expected[t].gammaLeft, "left gamma");
        expect_near_rel(trees[t][2].value, expected[t].gammaRight, "right gamma");
        // Only learnRate is set in the schedule, so every tree is expected to have that rate.
        EXPECT_EQ(rates[t], rate);
    }
    std::vector<double> scores;
    const row_matrix x = table_of(xs, ys, ws);
    // The replay's F holds raw scores, which are compared here with the raw sums this scorer gives
    // for both losses.
    ls_boosting_predict_rows(names, trees, x, names, initial, rates, scores);
    for (std::size_t i = 0; i < F.size(); ++i) expect_near_rel(scores[i], F[i], "final score");
    ASSERT_EQ(importance.size(), 1u);
    // With one x column, that column takes the whole importance share of 100.
    EXPECT_EQ(importance[0][1], 100.0);
}

}  // namespace

TEST(BoostingTraining, LogisticAndLeastSquaresAgreeWithReplay) {
    check_against_replay(true, {0, 1, 0, 0, 1, 1, 0, 1});
    check_against_replay(false, {1.0, 2.5, 0.5, 4.0, 7.0, 6.5, 3.0, 9.0});
}

TEST(BoostingTraining, LogisticStartValueAndFirstResponses) {
    // 30 events in 100, all weights 1; one tree so the target column keeps the first responses.
    row_matrix data;
    for (int i = 0; i < 100; ++i) data.push_back({static_cast<double>(i), i < 30 ? 1.0 : 0.0, 1.0});
    row_matrix importance;
    treeList trees;
    double initial = 0;
    std::vector<double> rates;
    train_logistic_boosting(data, names, {0}, 1, 2, stumps(0.1, 1), importance, trees, initial, rates);
    // ybar = (30 - 70) / 100 = -0.4, so the start value is 0.5 * log(0.6 / 1.4).
    expect_near_rel(initial, 0.5 * std::log(0.6 / 1.4), "F0");
    // An event row's response is 2 / (1 + 0.6 / 1.4) = 1.4; a non-event's is -2 / (1 + 1.4 / 0.6)
    // = -0.6.
    EXPECT_NEAR(data[0][1], 1.4, 1e-12);
    EXPECT_NEAR(data[99][1], -0.6, 1e-12);

    // Events weighted 2: ybar = (60 - 70) / 130.
    for (int i = 0; i < 100; ++i) data[i] = {static_cast<double>(i), i < 30 ? 1.0 : 0.0, i < 30 ? 2.0 : 1.0};
    // With zero trees, only the start value is computed.
    train_logistic_boosting(data, names, {0}, 1, 2, stumps(0.1, 0), importance, trees, initial, rates);
    const double ybar = -10.0 / 130.0;
    expect_near_rel(initial, 0.5 * std::log((1 + ybar) / (1 - ybar)), "weighted F0");
    EXPECT_TRUE(trees.empty());
    EXPECT_TRUE(rates.empty());
    EXPECT_TRUE(importance.empty());
    EXPECT_EQ(data[0][1], 1.0);  // no iteration: the target is untouched
}

TEST(BoostingTraining, LearnRateSchedule) {
    boosting_schedule s = stumps(0.0, 3);
    s.learnRateDecay = 0.1;
    s.learnRateRatio = 0.5;
    row_matrix data = table_of(xs, {1, 2, 3, 4, 5, 6, 7, 8}, ws), importance;
    treeList trees;
    double initial = 0;
    std::vector<double> rates;
    train_ls_boosting(data, names, {0}, 1, 2, s, importance, trees, initial, rates);
    // With learnRate 0, decay 0.1 and ratio 0.5, each tree's rate is half the previous one,
    // starting from 0.1.
    EXPECT_EQ(rates, (std::vector<double>{0.1, 0.05, 0.025}));
}

TEST(BoostingTraining, WeightlessTargetsFail) {
    row_matrix importance;
    treeList trees;
    double initial = 0;
    std::vector<double> rates;
    const boosting_schedule s = stumps(0.5, 3);
    // The weights equal the targets, so every 0 row has weight 0, ybar is 1, and the start value
    // is infinite.
    row_matrix events = table_of(xs, {1, 1, 0, 0, 1, 0, 1, 0}, {1, 1, 0, 0, 1, 0, 1, 0});
    EXPECT_EQ(failure_of([&] {
                  train_logistic_boosting(events, names, {0}, 1, 2, s, importance, trees, initial, rates);
              }),
              "Error: the weights of one of the two target values sum to 0");
    // Every weight is 0, so the total weight is not positive.
    row_matrix weightless = table_of(xs, xs, std::vector<double>(8, 0.0));
    EXPECT_EQ(failure_of([&] { train_ls_boosting(weightless, names, {0}, 1, 2, s, importance, trees, initial, rates); }),
              "Error: the weights sum to 0");
}
