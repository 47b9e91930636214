/*
 * Checks the svm arguments one at a time, each failure throwing its own message. It then trains
 * through fit_svm in the given folder and caches the fitted record as a model. The report is
 * written into result, with the handle text given to write_svm_report. Last, the libsvm predictor
 * runs over the training data file that fit_svm wrote, against the model file. The report table is
 * sized from the type and the kernel before anything is written into it.
 */
#include "models/classifiers/svm/svm_builder.h"

#include <cstdint>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "core/file_names.h"
#include "core/matrix_utils.h"
#include "addin/report_table.h"
#include "core/error.h"
#include "models/classifiers/svm/svm_front_ends.h"
#include "models/classifiers/svm/svm_model.h"
#include "models/classifiers/svm/svm_report.h"
#include "models/classifiers/svm/svm_training.h"

namespace velquor {

namespace {

// Upper-casing makes the text checks below case-insensitive; "rbf" matches "RBF". The message goes
// to arg_to_string_required as its error text.
std::string upper_text(const CellMatrix& range, const std::string& message) {
    std::string text;
    arg_to_string_required(range, text, message);
    for (char& c : text) c = ascii_toupper(c);
    return text;
}

}  // namespace

void do_svm(const CellMatrix& directory, const std::vector<std::string>& varNames, const row_matrix& table,
            const std::string& targetName, const std::vector<double>& target, const std::string& /*weightName*/,
            const std::vector<double>& weights, const CellMatrix& svmType, const CellMatrix& kernelType,
            const CellMatrix& C, const CellMatrix& epsilon, const CellMatrix& degree, const CellMatrix& gamma,
            const CellMatrix& coef0, const CellMatrix& seed, const CellMatrix& doScaling, CellMatrix& result) {
    std::string folder;
    arg_to_string_required(directory, folder, "directory name must be a string");
    // The folder must already exist; this function does not create it.
    if (!path_exists(folder)) throw velquor::error("The directory " + folder + " does not exist! Please create one");
    const std::string type = upper_text(svmType, "svmType must be either SVC (for classification) or SVR (for regression)");
    if (type != "SVC" && type != "SVR")
        throw velquor::error("svmType must be either SVC (for classification) or SVR (for regression)");
    const std::string kernel = upper_text(kernelType, "kernelType must be LINEAR, POLYNOMIAL, RBF, or SIGMOID");
    // The kernel code, 0 to 3, is what goes into the training options.
    int kernelCode = 0;
    if (kernel == "LINEAR") kernelCode = 0;
    else if (kernel == "POLYNOMIAL") kernelCode = 1;
    else if (kernel == "RBF") kernelCode = 2;
    else if (kernel == "SIGMOID") kernelCode = 3;
    else throw velquor::error("kernelType must be LINEAR, POLYNOMIAL, RBF, or SIGMOID");

    // These starting values are the defaults in the help text of svm and svm_from_file.
    double c = 1.0, eps = 0.1;
    arg_to_double(C, c, "Input C must be a non-negative number");
    // Written as !(c >= 0.0) so that a NaN fails the check too, since every comparison with NaN is
    // false.
    if (!(c >= 0.0)) throw velquor::error("Input C must be a non-negative number");
    arg_to_double(epsilon, eps, "Input epsilon must be a non-negative number");
    if (!(eps >= 0.0)) throw velquor::error("Input epsilon must be a non-negative number");
    int deg = 3;
    arg_to_int(degree, deg, "Input degree must be a positive integer");
    if (deg < 1) throw velquor::error("Input degree must be a positive integer");
    // The default follows the help text: one over the number of variables.
    double g = 1.0 / static_cast<double>(varNames.empty() ? 1 : varNames.size());
    arg_to_double(gamma, g, "Input gamma must be a positive number");
    if (!(g > 0.0)) throw velquor::error("Input gamma must be a positive number");
    double r = 0.0;
    arg_to_double(coef0, r, "Input coef0 must be a number");
    int randomSeed = 100, scaling = 1;
    arg_to_int(seed, randomSeed, "Input seed must be an integer");
    arg_to_int(doScaling, scaling, "Input doScaling must be either 1 or 0");
    if (scaling != 0 && scaling != 1) throw velquor::error("Input doScaling must be either 1 or 0");

    const svm_training_options options{type, kernelCode, c, eps, deg, g, r, randomSeed, scaling};
    const svm_fit fit = fit_svm(folder, options, varNames, table, target, weights);
    // Only "SVC" counts as a classifier here, since "SVR" is the only other type that passes the
    // check above.
    const bool classifier = type == "SVC";

    reset_output_table(result, static_cast<std::uint32_t>(svm_report_rows(type, kernel)),
                       static_cast<std::uint32_t>(svm_report_columns(type)));
    const std::string handleText = cache_new_model<svmModel>(fit.record);
    write_svm_report(result, handleText, "svm", type, kernel, c, eps, deg, g, r, varNames, table, targetName, target,
                     fit.y, weights, fit.record.targetLevels);

    // Element 0 is only a program name, which svm_predict_main ignores. "-b 1" asks a classifier
    // for probabilities.
    std::vector<std::string> predictArgs{"dummy"};
    if (classifier) predictArgs.insert(predictArgs.end(), {"-b", "1"});
    predictArgs.insert(predictArgs.end(), {fit.dataFile(), fit.record.modelFile, fit.predictFile()});
    std::vector<double> unused;
    // The predicted values are thrown away here; only the prediction file written by
    // svm_predict_main is kept.
    svm_predict_main(predictArgs, unused);
}

}  // namespace velquor
