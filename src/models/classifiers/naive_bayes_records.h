// The fitted naive Bayes classifier: class priors and, for every predictor, the probability of
// each value seen in training within each class.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

struct naiveBayesResult {
    bool numericTarget = false;
    std::vector<double> priors;                 // K, in class order
    std::string varKinds;                       // 'N' or 'C' per predictor
    std::vector<int> varPositions;              // each predictor's column within its block
    std::vector<std::string> varNames;
    std::vector<double> numericClasses;         // ascending; numeric target only
    std::vector<std::string> textClasses;       // ascending byte order; text target only
    std::vector<std::map<double, std::int32_t>> numericLevelMaps;      // per numeric predictor
    std::vector<std::map<std::string, std::int32_t>> textLevelMaps;    // per text predictor
    std::vector<row_matrix> condProbs;          // per predictor: L_v x K
};

}  // namespace velquor
