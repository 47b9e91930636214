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
#include "addin/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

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

// Counts, fits and caches the model; the report goes into result.
void do_naive_bayes_classifier(const std::vector<std::string>& names, const mixedTable& X,
                               const std::string& targetName, const mixedTable& Y, CellMatrix& result);

// Class probabilities of every row of X (columns named by names); the model's variables are
// found by exact name and must have the kind they had in training. probs: N x K; predicted: the
// class index of the largest product, -1 where every product is 0.
void naive_bayes_posteriors(const naiveBayesResult& model, const std::vector<std::string>& names,
                            const mixedTable& X, row_matrix& probs, std::vector<int>& predicted);
