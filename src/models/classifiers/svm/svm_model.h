// The support vector machine's model record and cached model. The trained parameters live in
// libsvm's model file, named by the record; the record keeps what scoring needs around it.
#pragma once

#include <string>
#include <vector>

#include "addin/model_cache.h"
#include "core/row_matrix.h"

namespace velquor {

struct svmResult {
    std::string workingDirectory;        // scoring writes its working files here
    std::string svmType;                 // "SVC" or "SVR"
    std::string modelFile;               // libsvm's model file of this model alone
    std::vector<std::string> varNames;   // predictors, in column order
    std::vector<double> xMeans;          // 0 without scaling
    std::vector<double> xStdDevs;        // 1 without scaling
    double yMean = 0.0;                  // "SVR": added back to a prediction
    double yStdDev = 0.0;                // "SVR": multiplies a prediction
    std::vector<double> targetLevels;    // "SVC": the two target values, lower first; "SVR": 0, 0
};

class svmModel : public base_c {
public:
    explicit svmModel(svmResult result) : m_result(std::move(result)) {}
    svmResult get_result() const { return m_result; }

private:
    svmResult m_result;
};

VELQUOR_DECLARE_MODEL_CACHE(svmModel)

// Scores the rows (columns named by dataNames) with the model file: each model variable is the
// first column of exactly its name ("The variable used in SVM model: " + name + ": cannot be
// found in input data"); the values are scaled, written to a new scoring data file in the
// working directory and predicted into a new prediction file there. "SVC": the probability of
// the class labelled 1; "SVR": yStdDev * value + yMean.
void svm_predict_rows(const std::string& workingDirectory, const std::string& svmType, const std::string& modelFile,
                      const std::vector<std::string>& varNames, const std::vector<double>& xMeans,
                      const std::vector<double>& xStdDevs, double yMean, double yStdDev, const row_matrix& rows,
                      const std::vector<std::string>& dataNames, std::vector<double>& predictions);

}  // namespace velquor
