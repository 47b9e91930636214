// Scoring rows with a support vector machine's model file.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// Scores the rows (columns named by dataNames) with the model file: each model variable is the
// first column of exactly its name ("The variable used in SVM model: " + name + ": cannot be
// found in input data"); the values are scaled, written to a new scoring data file in the
// working directory and predicted into a new prediction file there; both files are removed
// before it returns or throws. "SVC": the probability of the class labelled 1; "SVR": yStdDev
// * value + yMean.
void svm_predict_rows(const std::string& workingDirectory, const std::string& svmType, const std::string& modelFile,
                      const std::vector<std::string>& varNames, const std::vector<double>& xMeans,
                      const std::vector<double>& xStdDevs, double yMean, double yStdDev, const row_matrix& rows,
                      const std::vector<std::string>& dataNames, std::vector<double>& predictions);

}  // namespace velquor
