// The records of a grown tree. A tree is a vector of treeNode in creation order: the root
// (nodeIndex 1) first, the children of node k at nodeIndex 2k (left: value <= splitPoint) and
// 2k + 1 (right, NaN included), the left child appended before the right one. Every node keeps
// its best split candidate even when it was never split: read `terminal`, not splitVariable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velquor {

struct treeNode {
    // Record positions in the grower's data; filled only while the tree grows.
    std::vector<std::int32_t> rowIndex;
    std::int32_t numRows = 0;
    std::int32_t nodeIndex = 0;
    std::int32_t level = 0;
    std::int32_t splitVariable = -1;  // -1: no split of positive gain
    double splitPoint = 0.0;
    double gain = 0.0;
    bool terminal = true;
    std::int32_t step = 0;  // 1-based split step; meaningful on split nodes only
    std::int32_t numRecords = 0;
    double weightSum = 0.0;
    std::vector<double> yMeans;     // per target column, weighted
    std::vector<double> yStdDevs;   // per target column, weighted population deviation
    std::string nodeStr;            // path text: 'L'/'R' per level, padded with 'A'
    double value = 0.0;             // the prediction, set by the trainer
};

using treeList = std::vector<std::vector<treeNode>>;

struct regressionTreeResult {
    // The grower's column names: x variables, target, weight. splitVariable indexes them.
    std::vector<std::string> names;
    std::vector<treeNode> nodes;
};

struct classificationTreeResult {
    std::vector<std::string> names;
    std::vector<treeNode> nodes;
    // The two target values as found, ascending; the larger one is coded 1, so a node's value
    // is the weighted share of it.
    std::vector<double> targetLevels;
};

}  // namespace velquor
