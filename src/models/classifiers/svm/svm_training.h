// Training a support vector machine: the target checked (SVC) and the data scaled, the working
// files created in the user's directory, the data file written and libsvm's train front end run
// on it.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/classifiers/svm/svm_records.h"
#include "models/classifiers/svm/svm_working_files.h"

namespace velquor {

struct svm_training_options {
    std::string type;    // "SVC" or "SVR"
    int kernelCode = 0;  // 0 LINEAR, 1 POLYNOMIAL, 2 RBF, 3 SIGMOID
    double c = 1.0;
    double eps = 0.1;
    int deg = 3;
    double g = 1.0;
    double r = 0.0;
    int randomSeed = 100;
    int scaling = 1;
};

struct svm_fit {
    svmResult record;         // the model's record, its model file written
    std::vector<double> y;    // the target as trained on (coded, scaled)
    // The data, model and prediction files; the data and prediction files go with the fit, the
    // model file stays.
    svm_working_files files;

    const std::string& dataFile() const { return files[0]; }     // left for the prediction
    const std::string& predictFile() const { return files[2]; }  // empty until the prediction
};

// The data and prediction files are removed when the fit goes, or at once when this throws.
// Throws, for SVC, the binary-target check's messages; for SVR without a row "Input data x is
// empty"; the working files' and front end's messages, and "Error: open file failed: " + the
// model file when training left none.
svm_fit fit_svm(const std::string& folder, const svm_training_options& options,
                const std::vector<std::string>& varNames, const row_matrix& table, const std::vector<double>& target,
                const std::vector<double>& weights);

}  // namespace velquor
