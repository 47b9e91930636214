// The fit statistics of a tree on its training data, for the tree report. They are the
// statistics a later evaluation of the cached model gives (the predictions of
// tree_predict_rows through the eval kernels); this is the one place the report gets them from.
#pragma once

#include <string>
#include <vector>

#include "addin/row_matrix.h"
#include "models/eval/bin_performance.h"
#include "models/eval/cont_performance.h"
#include "models/trees/tree_records.h"

// Regression: the analysis of variance with as many parameters as split variables plus one.
contPerformanceStats regression_tree_fit_statistics(const regressionTreeResult& tree,
                                                    const std::vector<std::string>& xNames, const row_matrix& x,
                                                    const std::vector<double>& y, const std::vector<double>& weights);
// Classification: y as read; a value below the midpoint of targetLevels counts as 0, else 1.
binPerformanceStats classification_tree_fit_statistics(const classificationTreeResult& tree,
                                                       const std::vector<std::string>& xNames, const row_matrix& x,
                                                       const std::vector<double>& y,
                                                       const std::vector<double>& weights);
