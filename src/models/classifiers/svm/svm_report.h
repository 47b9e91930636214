// The report of svm and svm_from_file: the handle, the training parameters that the kernel
// uses, and the fit of the cached model on its own training data, scored as later calls score.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Rows and columns of the report: 27 (SVC) or 25 (SVR) rows plus 1 (LINEAR), 4 (POLYNOMIAL),
// 2 (RBF) or 3 (SIGMOID); 5 columns for SVC, 6 for SVR. The kernel is upper-cased.
std::size_t svm_report_rows(const std::string& svmType, const std::string& kernel);
std::size_t svm_report_columns(const std::string& svmType);

// Fills the report, already reset to its size. workingTarget: the target as trained (0/1 or
// -1/+1 for SVC); rows of it above 0.5 are the upper target level.
void write_svm_report(CellMatrix& result, const std::string& handle, const std::string& functionName,
                      const std::string& svmType, const std::string& kernel, double C, double epsilon, int degree,
                      double gamma, double coef0, const std::vector<std::string>& varNames, const row_matrix& table,
                      const std::string& targetName, const std::vector<double>& target,
                      const std::vector<double>& workingTarget, const std::vector<double>& weights,
                      const std::vector<double>& targetLevels);

}  // namespace velquor
