/*
 * Maps each model variable to the first data column of that name, copies those columns in model
 * order and scales them. The result is written as a libsvm data file and run through the
 * in-process svm_predict with the cached model file. SVC runs with -b 1, so its values are
 * probabilities; SVR values are mapped back to the target's scale.
 */
#include "models/classifiers/svm/svm_scoring.h"

#include <cstddef>

#include "core/error.h"
#include "models/classifiers/svm/svm_front_ends.h"
#include "models/classifiers/svm/svm_working_files.h"

namespace velquor {

void svm_predict_rows(const std::string& workingDirectory, const std::string& svmType, const std::string& modelFile,
                      const std::vector<std::string>& varNames, const std::vector<double>& xMeans,
                      const std::vector<double>& xStdDevs, double yMean, double yStdDev, const row_matrix& rows,
                      const std::vector<std::string>& dataNames, std::vector<double>& predictions) {
    const std::size_t p = varNames.size();
    std::vector<std::size_t> columns(p);
    for (std::size_t j = 0; j < p; ++j) {
        std::size_t c = 0;
        while (c < dataNames.size() && dataNames[c] != varNames[j]) ++c;
        if (c == dataNames.size())
            throw velquor::error("The variable used in SVM model: " + varNames[j] + ": cannot be found in input data");
        columns[j] = c;
    }
    row_matrix m(rows.size(), std::vector<double>(p));
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < p; ++j) m[i][j] = rows[i][columns[j]];
    scale_columns(m, xMeans, xStdDevs);

    const bool classifier = svmType == "SVC";
    // Both files go when this returns or throws.
    const svm_working_files files =
        create_svm_working_files(workingDirectory, svm_time_stamp(), {"tmp_svm_data_", "tmp_svm_predict_"});
    // Every target is 0 because the data format needs a label, but only the predictions are used.
    write_libsvm_data_file(m, std::vector<double>(m.size(), 0.0), classifier ? "BIN" : "CONT", files[0]);
    // The first argument fills the program-name slot, which the option loop skips.
    std::vector<std::string> args{"dummy"};
    if (classifier) args.insert(args.end(), {"-b", "1"});
    args.insert(args.end(), {files[0], front_end_path(modelFile), files[1]});
    std::vector<double> values;
    svm_predict_main(args, values);
    if (!classifier)
        for (double& v : values) v = yStdDev * v + yMean;
    predictions = std::move(values);
}

}  // namespace velquor
