/*
 * Lays out the SVM report: the handle in row 0, the training parameters from row 2, the kernel's
 * own parameters after kernelType, then the fit rows from the evaluation helpers and an end marker
 * in the last row. svm_report_rows must match the rows that write_svm_report fills, so the two
 * change together. The kernel name must be upper case for either to add parameter rows.
 */
#include "models/classifiers/svm/svm_report.h"

#include "core/matrix_utils.h"
#include "addin/report_table.h"
#include "models/scoring/model_scoring.h"
#include "models/eval/binary_fit_rows.h"

namespace velquor {

namespace {

// One row for kernelType plus one for each parameter the kernel uses; POLYNOMIAL uses degree,
// gamma and coef0.
std::size_t kernel_rows(const std::string& kernel) {
    if (kernel == "POLYNOMIAL") return 4;
    if (kernel == "RBF") return 2;
    if (kernel == "SIGMOID") return 3;
    return 1;
}

}  // namespace

std::size_t svm_report_rows(const std::string& svmType, const std::string& kernel) {
    return (svmType == "SVC" ? 27 : 25) + kernel_rows(kernel);
}

std::size_t svm_report_columns(const std::string& svmType) { return svmType == "SVC" ? 5 : 6; }

void write_svm_report(CellMatrix& result, const std::string& handle, const std::string& functionName,
                      const std::string& svmType, const std::string& kernel, double C, double epsilon, int degree,
                      double gamma, double coef0, const std::vector<std::string>& varNames, const row_matrix& table,
                      const std::string& targetName, const std::vector<double>& target,
                      const std::vector<double>& workingTarget, const std::vector<double>& weights,
                      const std::vector<double>& targetLevels) {
    const bool classifier = svmType == "SVC";
    put_cells(result, 0, 0, {handle});
    put_cells(result, 2, 0, {"svmType", svmType});
    put_cells(result, 3, 0, {"C", C});
    if (!classifier) put_cells(result, 4, 0, {"Epsilon", epsilon});
    // The Epsilon row of SVR moves kernelType down by one. m then follows the last row written,
    // and the fit rows start from it.
    std::size_t m = classifier ? 5 : 6;
    put_cells(result, m, 0, {"kernelType", kernel});
    if (kernel == "POLYNOMIAL") put_cells(result, ++m, 0, {"Degree", degree});
    if (kernel != "LINEAR") put_cells(result, ++m, 0, {"Gamma", gamma});
    if (kernel == "POLYNOMIAL" || kernel == "SIGMOID") put_cells(result, ++m, 0, {"Coef0", coef0});

    if (classifier) {
        binPerformanceStats stats;
        score_and_eval_bin(handle, varNames, table, target, weights, stats);
        // The working target is the 0/1 coding of the two levels.
        const binary_target_totals t = count_binary_target(workingTarget, weights);
        // p is the column count of the first row, or 0 for an empty table.
        const double p = table.empty() ? 0.0 : static_cast<double>(table[0].size());
        // The null model's log-likelihood is the weighted total times binary_entropy of the
        // weighted event share, for example W 100 and We 25 give 100 · binary_entropy(0.25).
        const double ll0 = t.W * binary_entropy(t.We / t.W);
        write_binary_fit_rows(result, targetName, targetLevels.at(1), targetLevels.at(0), t.n, t.ne, t.W, t.We, p, p,
                              ll0, stats.logLikelihood, stats, m);
    } else {
        contPerformanceStats stats;
        score_and_eval_cont(handle, varNames, table, target, weights, stats);
        write_regression_fit_rows(result, static_cast<double>(varNames.size()), stats, m);
    }
    // The marker goes in the last row of the matrix, whatever rows were filled above it.
    result(result.RowsInStructure() - 1, 0) = CellValue(end_of_output_marker + functionName);
}

}  // namespace velquor
