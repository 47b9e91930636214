// svm-predict in process: the data file line by line through a loaded model, the prediction
// file, the values in memory and the statistics on the error stream.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <libsvm/svm.h>

#include "core/text_numbers.h"
#include "core/error.h"
#include "data/line_reader.h"
#include "models/classifiers/svm/svm_console.h"
#include "models/classifiers/svm/svm_data_lines.h"
#include "core/file_names.h"
#include "models/classifiers/svm/svm_front_ends.h"
#include "models/classifiers/svm/svm_model_file_check.h"

namespace velquor {

namespace {

const char* const predict_usage = "Usage: svm-predict [options] test_file model_file output_file";

// Closes the output file if the function leaves while it is still set. The normal path closes the
// file itself and clears the guard so that the close result can be checked.
struct file_guard {
    std::FILE* file = nullptr;
    ~file_guard() {
        if (file) std::fclose(file);
    }
};

// Frees the loaded model when the function returns or throws.
struct model_guard {
    svm_model* model = nullptr;
    ~model_guard() {
        if (model) svm_free_and_destroy_model(&model);
    }
};

// A precomputed kernel reads the row at each support vector's serial number: the row buffer
// keeps that many nodes after its end, so a short row never reads past it. Serial numbers
// name training rows; beyond this many a model file is refused rather than padded.
constexpr double max_precomputed_reach = 1 << 22;

// Returns 0 unless the kernel is precomputed. Otherwise it checks that each support vector starts
// with index 0 and a serial number from 1 to the limit, and returns the largest serial plus one;
// serials 3, 7 and 5 give 8.
std::size_t precomputed_reach(const svm_model* model) {
    if (model->param.kernel_type != PRECOMPUTED) return 0;
    double reach = 0.0;
    for (int i = 0; i < model->l; ++i) {
        // A null support vector gets serial 0, which then fails the range check.
        const double serial = model->SV[i] ? std::trunc(model->SV[i][0].value) : 0.0;
        if (!model->SV[i] || model->SV[i][0].index != 0 || !(serial >= 1.0 && serial <= max_precomputed_reach))
            throw velquor::error("Wrong input format: sample_serial_number out of range");
        reach = std::max(reach, serial);
    }
    return static_cast<std::size_t>(reach) + 1;
}

void write_text(std::FILE* out, const std::string& text) { std::fwrite(text.data(), 1, text.size(), out); }

}  // namespace

// The only option is -b with a value. The first argument not starting with '-' begins the input,
// model and output names, and any arguments after those three are ignored.
int svm_predict_main(int argc, const char* const argv[], std::vector<double>& predictions) {
    install_svm_print_hook();
    int probability = 0;
    int i = 1;
    for (; i < argc; ++i) {
        if (argv[i][0] != '-') break;
        // Any option other than -b, or a -b without a value, throws the usage message.
        if (argv[i][1] != 'b' || ++i >= argc) throw velquor::error(predict_usage);
        probability = checked_int(vq_atof(argv[i]), predict_usage);
    }
    if (i + 3 > argc) throw velquor::error(predict_usage);
    const std::string input = argv[i], model_file = argv[i + 1], output = argv[i + 2];

    line_reader reader;
    if (!reader.open(input)) throw velquor::error("can't open input file " + input);
    file_guard out;
    out.file = open_file(output, "wb");
    if (!out.file) throw velquor::error("can't open output file: " + output);
    model_guard loaded;
    // The model is loaded only after the file check passes; a failed check and a failed load give
    // the same error.
    if (svm_model_file_is_sound(model_file)) loaded.model = svm_load_model(narrow_call_file_name(model_file).c_str());
    if (!loaded.model) throw velquor::error("can't open model file: " + model_file);
    svm_model* model = loaded.model;
    if (probability && svm_check_probability_model(model) == 0)
        throw velquor::error("Model does not support probabiliy estimates");

    predictions.clear();
    const int svm_type = svm_get_svm_type(model);
    const bool regression = svm_type == EPSILON_SVR || svm_type == NU_SVR;
    // Class probabilities apply only to C_SVC and NU_SVC. A one-class model with -b writes no
    // labels line and is predicted plainly.
    const bool class_probabilities = probability && (svm_type == C_SVC || svm_type == NU_SVC);
    const int nr_class = svm_get_nr_class(model);
    std::vector<double> estimates(static_cast<std::size_t>(std::max(nr_class, 1)));
    std::size_t position = 0;
    if (class_probabilities) {
        std::vector<int> labels(static_cast<std::size_t>(nr_class));
        svm_get_labels(model, labels.data());
        std::string head = "labels";
        for (std::size_t j = 0; j < labels.size(); ++j) head += " " + std::to_string(labels[j]);
        write_text(out.file, head + "\n");
        // The value returned for each row is the probability of label 1; when there is no label 1,
        // the first label's probability is returned.
        const auto one = std::find(labels.begin(), labels.end(), 1);
        position = one == labels.end() ? 0 : static_cast<std::size_t>(one - labels.begin());
    } else if (probability && regression) {
        svm_diagnostic("Prob. model2 for test data: target value = predicted value + z,\nz: Laplace distribution "
                       "e^(-|z|/sigma)/(2sigma),sigma=" +
                       svm_g(svm_get_svr_probability(model)) + "\n");
    }

    const std::size_t reach = precomputed_reach(model);
    std::vector<svm_node> nodes;
    std::string line_out;
    std::string_view line;
    long long total = 0, correct = 0;
    svm_fit_sums sums;
    while (reader.read_line(line)) {
        double target = 0.0;
        if (!parse_svm_data_line(line, target, nodes)) throw velquor::error(svm_line_format_message(total + 1));
        // Short rows are padded with closing nodes up to reach, so that the precomputed kernel
        // reads padding and not memory past the buffer. With any other kernel reach is 0 and
        // nothing is added.
        if (nodes.size() < reach) nodes.resize(reach, svm_node{-1, 0.0});
        double predicted = 0.0;
        if (class_probabilities) {
            predicted = svm_predict_probability(model, nodes.data(), estimates.data());
            line_out = svm_g(predicted);
            for (int j = 0; j < nr_class; ++j) line_out += " " + svm_g(estimates[static_cast<std::size_t>(j)]);
            predictions.push_back(estimates[position]);
        } else {
            predicted = svm_predict(model, nodes.data());
            line_out = svm_g(predicted);
            predictions.push_back(predicted);
        }
        line_out += '\n';
        write_text(out.file, line_out);
        // Accuracy counts only exact matches between the prediction and the line's label.
        if (predicted == target) ++correct;
        sums.add(predicted, target);
        ++total;
    }
    if (regression) {
        svm_diagnostic("Mean squared error = " + svm_g(sums.mean_squared_error()) + " (regression)\n");
        svm_diagnostic("Squared correlation coefficient = " + svm_g(sums.squared_correlation()) + " (regression)\n");
    } else {
        svm_diagnostic("Accuracy = " + svm_g(100.0 * static_cast<double>(correct) / static_cast<double>(total)) +
                       "% (" + std::to_string(correct) + "/" + std::to_string(total) + ") (classification)\n");
    }
    // The close happens here rather than in the guard, so that a buffered write failing on close
    // still throws.
    const bool written = !std::ferror(out.file);
    const int closed = std::fclose(out.file);
    out.file = nullptr;
    if (!written || closed != 0) throw velquor::error("Error: cannot write file " + output);
    return 0;
}

int svm_predict_main(const std::vector<std::string>& args, std::vector<double>& predictions) {
    const std::vector<const char*> argv = svm_argv(args);
    return svm_predict_main(static_cast<int>(args.size()), argv.data(), predictions);
}

}  // namespace velquor
