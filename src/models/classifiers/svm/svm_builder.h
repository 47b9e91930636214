// The core of svm and svm_from_file: checks the arguments in their documented order, writes
// the working files, trains through svm_train_main, caches the model, writes the report and
// predicts the training file.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

void do_svm(const CellMatrix& directory, const std::vector<std::string>& varNames, const row_matrix& table,
            const std::string& targetName, const std::vector<double>& target, const std::string& weightName,
            const std::vector<double>& weights, const CellMatrix& svmType, const CellMatrix& kernelType,
            const CellMatrix& C, const CellMatrix& epsilon, const CellMatrix& degree, const CellMatrix& gamma,
            const CellMatrix& coef0, const CellMatrix& seed, const CellMatrix& doScaling, CellMatrix& result);

}  // namespace velquor
