// The support vector machine's model record. The trained parameters live in libsvm's model
// file, named by the record; the record keeps what scoring needs around it.
#pragma once

#include <string>
#include <vector>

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

}  // namespace velquor
