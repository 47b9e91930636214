// Training of the boosting models. Both trainers rewrite the target column of `data` with the
// working responses of each iteration (the matrix is reused in place), grow one least-squares
// tree per iteration with grow_tree, give every leaf its gamma and add the tree with the
// iteration's learn rate a + b * c^(m-1). Importance ranks the split variables as train_tree
// does: (column, 100 * sqrt(G_v) / sqrt(G_max)), largest first, ties in column order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/boosting/boosting_records.h"
#include "models/trees/tree_records.h"

namespace velquor {

struct boosting_config {
    double learnRate = 0.1;
    std::int32_t numTrees = 100;
    std::int32_t numTerminals = 4;
    std::int32_t minSize = 50;
    std::int32_t minChild = 30;
    std::int32_t maxLevel = 3;
};

struct boosting_schedule {
    double learnRate = 0.1;       // a
    double learnRateDecay = 0.0;  // b
    double learnRateRatio = 0.8;  // c
    std::int32_t numTrees = 0;
    std::int32_t numTerminals = 4, minSize = 50, minChild = 30, maxLevel = 3;
};

// a + b * c^(m-1), the power by repeated squaring from 1.0.
double boosting_learn_rate(const boosting_schedule& schedule, std::int32_t m);

// A leaf whose rows all have weight 0 gets gamma 0 in both trainers.
//
// Target coded 0/1 (NaN counts as 1). Loss ln(1 + exp(-2yF)) with y = -1/+1. Fails when the
// weights of either value sum to 0 (the start value would be infinite).
void train_logistic_boosting(row_matrix& data, const std::vector<std::string>& names,
                             const std::vector<std::int32_t>& xColumns, std::int32_t targetColumn,
                             std::int32_t weightColumn, const boosting_schedule& schedule, row_matrix& importance,
                             treeList& trees, double& initialValue, std::vector<double>& learnRates);

// Squared-error loss; fails when the weights sum to 0. F0 the weighted mean, gamma the weighted mean residual of each leaf.
void train_ls_boosting(row_matrix& data, const std::vector<std::string>& names,
                       const std::vector<std::int32_t>& xColumns, std::int32_t targetColumn, std::int32_t weightColumn,
                       const boosting_schedule& schedule, row_matrix& importance, treeList& trees,
                       double& initialValue, std::vector<double>& learnRates);

// The logistic model trained on the worksheet's data (x columns, target, weight): the target
// must be binary (checked first) and is trained on coded 0/1.
struct logistic_boosting_fit {
    logisticRegBoostingTreeResult result;
    row_matrix importance;
    std::vector<double> target;  // y coded 0/1
};
logistic_boosting_fit fit_logistic_boosting(const std::vector<std::string>& xNames, const row_matrix& x,
                                            const std::string& yName, const std::vector<double>& y,
                                            const std::string& weightName, const std::vector<double>& weights,
                                            const boosting_schedule& schedule);

// The least-squares model trained on the worksheet's data.
struct ls_boosting_fit {
    lsRegBoostingTreeResult result;
    row_matrix importance;
};
ls_boosting_fit fit_ls_boosting(const std::vector<std::string>& xNames, const row_matrix& x, const std::string& yName,
                                const std::vector<double>& y, const std::string& weightName,
                                const std::vector<double>& weights, const boosting_schedule& schedule);

}  // namespace velquor
