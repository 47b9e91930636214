// Applying boosting models to data addressed by names (each tree through tree_predict_rows or
// tree_terminal_node_rows, so a missing split variable fails with the tree scorer's message).
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/trees/tree_records.h"

namespace velquor {

// initialValue + sum of learnRates[t] * leaf value of tree t.
void ls_boosting_predict_rows(const std::vector<std::string>& names, const treeList& trees, const row_matrix& data,
                              const std::vector<std::string>& dataNames, double initialValue,
                              const std::vector<double>& learnRates, std::vector<double>& out);
// 1 / (1 + exp(-2F)) of the raw score F above: the probability of the event.
void logistic_boosting_predict_rows(const std::vector<std::string>& names, const treeList& trees,
                                    const row_matrix& data, const std::vector<std::string>& dataNames,
                                    double initialValue, const std::vector<double>& learnRates,
                                    std::vector<double>& out);
// One list per tree of the leaf texts the rows reach.
void boosting_terminal_nodes_rows(const std::vector<std::string>& names, const treeList& trees,
                                  const row_matrix& data, const std::vector<std::string>& dataNames,
                                  double initialValue, const std::vector<double>& learnRates,
                                  std::vector<std::vector<std::string>>& out);

}  // namespace velquor
