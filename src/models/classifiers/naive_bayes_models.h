// The fitted naive Bayes classifier: class priors and, for every predictor, the probability of
// each value seen in training within each class. The cached model hands out copies.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "addin/mixed_tables.h"
#include "addin/model_cache.h"
#include "core/row_matrix.h"
#include "models/classifiers/naive_bayes_tally.h"
#include "platform/xlw/CellMatrix.h"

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

class naiveBayesClassificationModel : public base_c {
public:
    explicit naiveBayesClassificationModel(naiveBayesResult result) : m_result(std::move(result)) {}
    naiveBayesResult get_result() const { return m_result; }

private:
    naiveBayesResult m_result;
};

VELQUOR_DECLARE_MODEL_CACHE(naiveBayesClassificationModel)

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
