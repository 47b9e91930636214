// The naive Bayes classifier's readers, fit and posteriors.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "addin/mixed_tables.h"
#include "models/classifiers/naive_bayes_records.h"
#include "core/row_matrix.h"
#include "models/classifiers/naive_bayes_tally.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Readers of the predictors and the one-column target, from ranges or from a data file.
void read_nb_xy(const CellMatrix& x, const CellMatrix& y, std::vector<std::string>& names, mixedTable& X,
                std::string& yName, mixedTable& Y);
void read_nb_file_xy(const std::string& filename, char delimiter, const CellMatrix& xNames, const CellMatrix& yName,
                     std::vector<std::string>& names, mixedTable& X, std::string& targetName, mixedTable& Y);
// The checks of xNames and yName, in read_nb_file_xy's order, and the trimmed names.
void read_nb_file_names(const CellMatrix& xNames, const CellMatrix& yName, std::vector<std::string>& names,
                        std::string& targetName);
// The file read once, its records tallied as they pass instead of kept: the columns, kinds,
// values and messages of read_nb_file_xy, in its order. kinds and positions: the predictors'
// as X would hold them.
naive_bayes_tally tally_nb_file(const std::string& filename, char delimiter, std::vector<std::string>& names,
                                const std::string& targetName, std::string& kinds, std::vector<int>& positions);

// Counts, fits and caches the model; the report goes into result.
void do_naive_bayes_classifier(const std::vector<std::string>& names, const mixedTable& X,
                               const std::string& targetName, const mixedTable& Y, CellMatrix& result);
// The same from a tally of the records, predictors of the given kinds and block positions.
void do_naive_bayes_classifier(const std::vector<std::string>& names, const std::string& kinds,
                               const std::vector<int>& positions, const std::string& targetName,
                               const naive_bayes_tally& tally, CellMatrix& result);

// Class probabilities of every row of X (columns named by names); the model's variables are
// found by exact name and must have the kind they had in training. probs: N x K; predicted: the
// class index of the largest product, -1 where every product is 0.
void naive_bayes_posteriors(const naiveBayesResult& model, const std::vector<std::string>& names,
                            const mixedTable& X, row_matrix& probs, std::vector<int>& predicted);

}  // namespace velquor
