#include "models/classifiers/svm/svm_builder.h"

#include <cstdio>
#include <cstdint>
#include <fstream>
#include <utility>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "core/matrix_utils.h"
#include "addin/report_table.h"
#include "core/error.h"
#include "models/classifiers/standardize_training_data.h"
#include "models/classifiers/svm/svm_front_ends.h"
#include "models/classifiers/svm/svm_model.h"
#include "models/classifiers/svm/svm_report.h"
#include "models/classifiers/svm/svm_working_files.h"
#include "stats/binary_target.h"

namespace velquor {

namespace {

std::string upper_text(const CellMatrix& range, const std::string& message) {
    std::string text;
    arg_to_string_required(range, text, message);
    for (char& c : text) c = ascii_toupper(c);
    return text;
}

// Every digit a double holds, so that libsvm trains with exactly the value checked here.
std::string full_precision(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

void do_svm(const CellMatrix& directory, const std::vector<std::string>& varNames, const row_matrix& table,
            const std::string& targetName, const std::vector<double>& target, const std::string& /*weightName*/,
            const std::vector<double>& weights, const CellMatrix& svmType, const CellMatrix& kernelType,
            const CellMatrix& C, const CellMatrix& epsilon, const CellMatrix& degree, const CellMatrix& gamma,
            const CellMatrix& coef0, const CellMatrix& seed, const CellMatrix& doScaling, CellMatrix& result) {
    row_matrix X = table;
    std::vector<double> y = target;

    std::string folder;
    arg_to_string_required(directory, folder, "directory name must be a string");
    if (!path_exists(folder)) throw velquor::error("The directory " + folder + " does not exist! Please create one");
    const std::string type = upper_text(svmType, "svmType must be either SVC (for classification) or SVR (for regression)");
    if (type != "SVC" && type != "SVR")
        throw velquor::error("svmType must be either SVC (for classification) or SVR (for regression)");
    const std::string kernel = upper_text(kernelType, "kernelType must be LINEAR, POLYNOMIAL, RBF, or SIGMOID");
    int kernelCode = 0;
    if (kernel == "LINEAR") kernelCode = 0;
    else if (kernel == "POLYNOMIAL") kernelCode = 1;
    else if (kernel == "RBF") kernelCode = 2;
    else if (kernel == "SIGMOID") kernelCode = 3;
    else throw velquor::error("kernelType must be LINEAR, POLYNOMIAL, RBF, or SIGMOID");

    double c = 1.0, eps = 0.1;
    arg_to_double(C, c, "Input C must be a non-negative number");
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

    const bool classifier = type == "SVC";
    std::vector<double> levels{0.0, 0.0};
    if (classifier) {
        row_matrix frequencies;
        check_binary_target(y, levels, frequencies);
    } else if (X.empty()) {
        throw velquor::error("Input data x is empty");
    }
    const std::string kind = classifier ? "BIN" : "CONT";

    svmResult record;
    record.workingDirectory = folder;
    record.svmType = type;
    record.varNames = varNames;
    record.targetLevels = levels;
    const std::size_t p = X.empty() ? varNames.size() : X[0].size();
    if (scaling == 1) {
        row_matrix noRows;
        std::vector<double> noTarget, noWeights;
        training_standardization s =
            standardize_training_data(classifier ? "ML" : "LS", X, y, weights, noRows, noTarget, noWeights);
        record.xMeans = std::move(s.input_means);
        record.xStdDevs = std::move(s.input_deviations);
        record.yMean = s.target_mean;
        record.yStdDev = s.target_deviation;
    } else {
        record.xMeans.assign(p, 0.0);
        record.xStdDevs.assign(p, 1.0);
        record.yMean = 0.0;
        record.yStdDev = 1.0;
    }

    const std::vector<std::string> files =
        create_svm_working_files(folder, svm_time_stamp(), {"tmp_svm_data_", "tmp_svm_model_", "tmp_svm_predict_"});
    const std::string &dataFile = files[0], &modelFile = files[1], &predictFile = files[2];
    write_libsvm_data_file(X, y, kind, dataFile);

    std::vector<std::string> args{"dummy",
                                  "-s", classifier ? "0" : "3",
                                  "-t", std::to_string(kernelCode),
                                  "-c", full_precision(c),
                                  "-p", full_precision(eps),
                                  "-d", std::to_string(deg),
                                  "-g", full_precision(g),
                                  "-r", full_precision(r)};
    if (classifier) args.insert(args.end(), {"-b", "1"});
    args.insert(args.end(), {dataFile, modelFile});
    svm_train_main(args, static_cast<unsigned int>(randomSeed));
    if (!std::ifstream(modelFile)) throw velquor::error("Error: open file failed: " + modelFile);

    reset_output_table(result, static_cast<std::uint32_t>(svm_report_rows(type, kernel)),
                       static_cast<std::uint32_t>(svm_report_columns(type)));
    record.modelFile = modelFile;
    const handle_c<svmModel> handle(new svmModel(record));
    const std::string handleText = svmModelHandle_to_string(handle).c_str();
    write_svm_report(result, handleText, "svm", type, kernel, c, eps, deg, g, r, varNames, table, targetName, target,
                     y, weights, levels);

    std::vector<std::string> predictArgs{"dummy"};
    if (classifier) predictArgs.insert(predictArgs.end(), {"-b", "1"});
    predictArgs.insert(predictArgs.end(), {dataFile, modelFile, predictFile});
    std::vector<double> unused;
    svm_predict_main(predictArgs, unused);
}

}  // namespace velquor
