// Both trainers against the trainers that grew every tree with the sorting grower
// (tests/models/boosting/reference_boosting.cpp), on data with ties, NaN, uneven weights and a
// continuous or 0/1 target. The trees must agree as same_tree.h says; every gamma, the start
// value, the rates and the scores bit for bit, since they are summed in record order by both.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "models/boosting/boosting_scoring.h"
#include "models/boosting/boosting_training.h"
#include "tests/models/boosting/reference_boosting.h"
#include "tests/models/trees/same_tree.h"

using namespace velquor;

namespace {

// Columns x0..x3, target, weight.
row_matrix boosting_data(unsigned seed, std::size_t n, bool binary) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    row_matrix d(n, std::vector<double>(6));
    for (auto& row : d) {
        row[0] = std::floor(u(gen) * 8);
        row[1] = u(gen) * 5;
        row[2] = u(gen) < 0.15 ? std::numeric_limits<double>::quiet_NaN() : std::floor(u(gen) * 20) / 4;
        row[3] = std::floor(u(gen) * 3);
        const double signal = std::sin(row[1]) + 0.3 * row[0] - (std::isnan(row[2]) ? 1 : 0) + u(gen);
        row[4] = binary ? (signal > 1.5 ? 1.0 : 0.0) : signal * 2 + row[3];
        row[5] = u(gen) < 0.05 ? 0.0 : 0.5 + u(gen);
    }
    return d;
}

}  // namespace

TEST(BoostingTraining, TrainersGrowTheTreesOfTheSortingTrainers) {
    const std::vector<std::string> names{"x0", "x1", "x2", "x3", "y", "w"};
    const std::vector<std::int32_t> x{0, 1, 2, 3};
    boosting_schedule s;
    s.learnRate = 0.2;
    s.learnRateDecay = 0.1;
    s.numTrees = 20;
    s.numTerminals = 6;
    s.minSize = 10;
    s.minChild = 4;
    s.maxLevel = 4;
    for (bool logistic : {false, true}) {
        const row_matrix original = boosting_data(logistic ? 21 : 22, 800, logistic);
        const auto train = logistic ? train_logistic_boosting : train_ls_boosting;
        const auto reference = logistic ? reference_train_logistic_boosting : reference_train_ls_boosting;
        row_matrix d = original, dr = original, importance, importance_r;
        treeList trees, trees_r;
        double initial = 0, initial_r = 0;
        std::vector<double> rates, rates_r;
        train(d, names, x, 4, 5, s, importance, trees, initial, rates);
        reference(dr, names, x, 4, 5, s, importance_r, trees_r, initial_r, rates_r);

        const std::string label = logistic ? "logistic" : "least squares";
        EXPECT_EQ(initial, initial_r) << label;
        EXPECT_EQ(rates, rates_r) << label;
        ASSERT_EQ(trees.size(), trees_r.size()) << label;
        for (std::size_t t = 0; t < trees.size(); ++t) {
            expect_same_tree(trees[t], trees_r[t], label + " tree " + std::to_string(t + 1));
            for (std::size_t j = 0; j < trees[t].size() && j < trees_r[t].size(); ++j)
                EXPECT_EQ(trees[t][j].value, trees_r[t][j].value) << label << " tree " << t + 1;
        }
        ASSERT_EQ(importance.size(), importance_r.size()) << label;
        for (std::size_t k = 0; k < importance.size(); ++k) {
            EXPECT_EQ(importance[k][0], importance_r[k][0]) << label;
            EXPECT_NEAR(importance[k][1], importance_r[k][1], 1e-9) << label;
        }
        std::vector<double> scores, scores_r;
        ls_boosting_predict_rows(names, trees, original, names, initial, rates, scores);
        ls_boosting_predict_rows(names, trees_r, original, names, initial_r, rates_r, scores_r);
        EXPECT_EQ(scores, scores_r) << label;
        // The working responses of the last iteration are left in the target column.
        for (std::size_t i = 0; i < d.size(); ++i) ASSERT_EQ(d[i][4], dr[i][4]) << label << " row " << i;
    }
}
