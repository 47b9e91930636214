/*
 * Trains one support vector machine through libsvm's train front end. fit_svm checks the target
 * for SVC and requires rows for SVR. It records either the standardization from
 * standardize_training_data or identity means and deviations. It then creates the data, model and
 * prediction files, keeps the model file, writes the data and passes a libsvm argument list to
 * svm_train_main. The returned svm_fit owns the working files, so the data and prediction files go
 * with it while the model file stays for scoring.
 */
#include "models/classifiers/svm/svm_training.h"

#include <cstdio>
#include <utility>

#include "core/error.h"
#include "core/file_names.h"
#include "models/classifiers/standardize_training_data.h"
#include "models/classifiers/svm/svm_front_ends.h"
#include "models/classifiers/svm/svm_working_files.h"
#include "stats/binary_target.h"

namespace velquor {

namespace {

// Every digit a double holds, so that libsvm trains with exactly the value checked here.
std::string full_precision(double value) {
    // 17 significant digits are enough to give back any double exactly, and 40 bytes hold the
    // longest such text: sign, 17 digits, point and exponent.
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

svm_fit fit_svm(const std::string& folder, const svm_training_options& options,
                const std::vector<std::string>& varNames, const row_matrix& table, const std::vector<double>& target,
                const std::vector<double>& weights) {
    const std::string& type = options.type;
    const int kernelCode = options.kernelCode, deg = options.deg, randomSeed = options.randomSeed,
              scaling = options.scaling;
    const double c = options.c, eps = options.eps, g = options.g, r = options.r;
    svm_fit fit;
    row_matrix X = table;
    // y lives in the fit, so the caller gets the target exactly as it went to training, after the
    // check and scaling below.
    std::vector<double>& y = fit.y;
    y = target;

    const bool classifier = type == "SVC";
    // SVR keeps these zeros as its recorded target levels; only the SVC check fills them.
    std::vector<double> levels{0.0, 0.0};
    if (classifier) {
        row_matrix frequencies;
        check_binary_target(y, levels, frequencies);
    } else if (X.empty()) {
        throw velquor::error("Input data x is empty");
    }
    const std::string kind = classifier ? "BIN" : "CONT";

    svmResult& record = fit.record;
    record.workingDirectory = folder;
    record.svmType = type;
    record.varNames = varNames;
    record.targetLevels = levels;
    // With no rows the column count comes from varNames, so the identity scaling below still has
    // one entry per variable.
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
        // A mean of 0 and a deviation of 1 make any later (value - mean) / deviation leave data as
        // it is, e.g. (3 - 0) / 1 = 3.
        record.xMeans.assign(p, 0.0);
        record.xStdDevs.assign(p, 1.0);
        record.yMean = 0.0;
        record.yStdDev = 1.0;
    }

    // The paths follow the order of the prefixes: index 0 is the data file, 1 the model file and 2
    // the prediction file.
    fit.files =
        create_svm_working_files(folder, svm_time_stamp(), {"tmp_svm_data_", "tmp_svm_model_", "tmp_svm_predict_"});
    // The model file stays: scoring reads it, and a user may take it to libsvm's own tools.
    fit.files.keep(1);
    record.modelFile = fit.files[1];
    const std::string &dataFile = fit.dataFile(), &modelFile = record.modelFile;
    write_libsvm_data_file(X, y, kind, dataFile);

    // The first entry stands in argv[0]'s place; -s 0 selects C-SVC and -s 3 epsilon-SVR, and -p
    // sets the SVR loss epsilon.
    std::vector<std::string> args{"dummy",
                                  "-s", classifier ? "0" : "3",
                                  "-t", std::to_string(kernelCode),
                                  "-c", full_precision(c),
                                  "-p", full_precision(eps),
                                  "-d", std::to_string(deg),
                                  "-g", full_precision(g),
                                  "-r", full_precision(r)};
    // -b 1 asks libsvm for probability estimates, which only the classifier trains.
    if (classifier) args.insert(args.end(), {"-b", "1"});
    // The front end takes its data and model file names as the last two arguments, in that order.
    args.insert(args.end(), {dataFile, modelFile});
    svm_train_main(args, static_cast<unsigned int>(randomSeed));
    // Success is judged by a model file being present after the front end returns.
    if (!path_exists(modelFile)) throw velquor::error("Error: open file failed: " + modelFile);
    return fit;
}

}  // namespace velquor
