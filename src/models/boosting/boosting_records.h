// The records of the two boosting models. A model's raw score of a record is
// initialValue plus, over the trees, learnRates[t] times the value (gamma) of the leaf the
// record reaches in tree t; the logistic model turns it into 1 / (1 + exp(-2F)).
#pragma once

#include <string>
#include <vector>

#include "models/trees/tree_records.h"

namespace velquor {

struct lsRegBoostingTreeResult {
    std::vector<std::string> names;  // x variables, target, weight; splitVariable indexes them
    treeList trees;
    double initialValue = 0.0;
    std::vector<double> learnRates;  // one per tree
};

struct logisticRegBoostingTreeResult {
    std::vector<std::string> names;
    treeList trees;
    double initialValue = 0.0;
    std::vector<double> learnRates;
    std::vector<double> targetLevels;  // ascending; the second is the event
};

}  // namespace velquor
