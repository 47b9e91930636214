// The records and model types of the two boosting models. A model's raw score of a record is
// initialValue plus, over the trees, learnRates[t] times the value (gamma) of the leaf the
// record reaches in tree t; the logistic model turns it into 1 / (1 + exp(-2F)).
#pragma once

#include <string>
#include <vector>

#include "addin/model_cache.h"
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

class lsRegBoostingTreeModel : public base_c {
public:
    explicit lsRegBoostingTreeModel(lsRegBoostingTreeResult result) : m_result(std::move(result)) {}
    lsRegBoostingTreeResult get_result() const { return m_result; }

private:
    lsRegBoostingTreeResult m_result;
};

class logisticRegBoostingTreeModel : public base_c {
public:
    explicit logisticRegBoostingTreeModel(logisticRegBoostingTreeResult result) : m_result(std::move(result)) {}
    logisticRegBoostingTreeResult get_result() const { return m_result; }

private:
    logisticRegBoostingTreeResult m_result;
};

VELQUOR_DECLARE_MODEL_CACHE(lsRegBoostingTreeModel)
VELQUOR_DECLARE_MODEL_CACHE(logisticRegBoostingTreeModel)

}  // namespace velquor
