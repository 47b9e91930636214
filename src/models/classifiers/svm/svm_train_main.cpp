// svm-train in process: options, the problem read from the data file, the parameter check,
// then cross-validation or training and the model file.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <libsvm/svm.h>

#include "core/text_numbers.h"
#include "core/error.h"
#include "core/file_names.h"
#include "data/line_reader.h"
#include "models/classifiers/svm/svm_console.h"
#include "models/classifiers/svm/svm_data_lines.h"
#include "models/classifiers/svm/svm_front_ends.h"

namespace velquor {

namespace {

const char* const train_usage = "Usage: svm-train [options] training_set_file [model_file]";

// The problem with its storage: one block of nodes, each row closed by index -1.
struct problem_data {
    // labels, nodes and rows own the storage; problem points into labels and rows, and rows point
    // into nodes, so none of them may grow once read_problem has returned.
    std::vector<double> labels;
    std::vector<svm_node> nodes;
    std::vector<svm_node*> rows;
    // The highest feature index seen in any line, used for the serial range and the default gamma.
    int max_index = 0;
    svm_problem problem{};
};

struct model_guard {
    svm_model* model = nullptr;
    ~model_guard() {
        if (model) svm_free_and_destroy_model(&model);
    }
};

int option_int(const char* text) { return checked_int(vq_atof(text), train_usage); }

// Appends each line's nodes, closing node included, to one block and records where each line
// starts. Row pointers are taken only after the block has stopped growing, because growth can move
// it.
void read_problem(const std::string& path, bool precomputed, problem_data& data) {
    line_reader reader;
    if (!reader.open(path)) throw velquor::error("can't open input file " + path);
    std::vector<std::size_t> starts;
    std::vector<svm_node> line_nodes;
    std::string_view line;
    long long number = 0;
    while (reader.read_line(line)) {
        ++number;
        double label = 0.0;
        if (!parse_svm_data_line(line, label, line_nodes)) throw velquor::error(svm_line_format_message(number));
        // The node before the closing one is the line's last feature; a line with only the closing
        // node leaves max_index as it is.
        if (line_nodes.size() > 1) data.max_index = std::max(data.max_index, line_nodes[line_nodes.size() - 2].index);
        data.labels.push_back(label);
        starts.push_back(data.nodes.size());
        data.nodes.insert(data.nodes.end(), line_nodes.begin(), line_nodes.end());
    }
    if (precomputed) {
        // A precomputed kernel reads each row at the serial numbers of the others, which name
        // rows of the file; rows shorter than that read these closing nodes instead of memory
        // past the block.
        const double rows = static_cast<double>(starts.size());
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const svm_node& first = data.nodes[starts[i]];
            if (first.index != 0)
                throw velquor::error("Wrong input format: first column must be 0:sample_serial_number");
            const double serial = std::trunc(first.value);
            // A serial must lie from 1 to both max_index and the row count; with 10 rows and
            // max_index 12, a serial of 11 fails.
            if (!(serial > 0.0 && serial <= data.max_index && serial <= rows))
                throw velquor::error("Wrong input format: sample_serial_number out of range");
        }
        // Adds one closing node per row plus one more, for a row that reaches past its own end.
        data.nodes.resize(data.nodes.size() + starts.size() + 1, svm_node{-1, 0.0});
    }
    data.rows.resize(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) data.rows[i] = data.nodes.data() + starts[i];
    data.problem.l = static_cast<int>(starts.size());
    data.problem.y = data.labels.data();
    data.problem.x = data.rows.data();
}

// Prints the mean squared error and squared correlation for regression, and the exact-match
// accuracy otherwise; no model is kept.
void cross_validate(const problem_data& data, const svm_parameter& param, int folds) {
    const int l = data.problem.l;
    std::vector<double> target(static_cast<std::size_t>(l));
    svm_cross_validation(&data.problem, &param, folds, target.data());
    if (param.svm_type == EPSILON_SVR || param.svm_type == NU_SVR) {
        svm_fit_sums sums;
        for (int i = 0; i < l; ++i) sums.add(target[static_cast<std::size_t>(i)], data.labels[static_cast<std::size_t>(i)]);
        svm_diagnostic("Cross Validation Mean squared error = " + svm_g(sums.mean_squared_error()) + "\n");
        svm_diagnostic("Cross Validation Squared correlation coefficient = " + svm_g(sums.squared_correlation()) +
                       "\n");
    } else {
        int correct = 0;
        for (int i = 0; i < l; ++i)
            if (target[static_cast<std::size_t>(i)] == data.labels[static_cast<std::size_t>(i)]) ++correct;
        svm_diagnostic("Cross Validation Accuracy = " + svm_g(100.0 * correct / l) + "%\n");
    }
}

}  // namespace

// Parses svm-train options, every one taking a value except -q. It then reads the problem, fills
// in a default gamma and checks the parameters, and either cross-validates without writing a model
// or trains and saves the model file.
int svm_train_main(int argc, const char* const argv[], unsigned int seed) {
    install_svm_print_hook();
    svm_parameter param{};
    param.svm_type = C_SVC;
    param.kernel_type = RBF;
    param.degree = 3;
    param.gamma = 0;
    param.coef0 = 0;
    param.nu = 0.5;
    param.cache_size = 100;
    param.C = 1;
    param.eps = 1e-3;
    param.p = 0.1;
    param.shrinking = 1;
    param.probability = 0;
    std::vector<int> weight_labels;
    std::vector<double> weights;
    bool cross_validation = false;
    int folds = 0;

    int i = 1;
    for (; i < argc; ++i) {
        if (argv[i][0] != '-') break;
        const char option = argv[i][1];
        if (option == 'q') {
            // -q takes no value, so the loop moves straight to the next argument.
            silence_svm_progress();
            continue;
        }
        if (++i >= argc) throw velquor::error(train_usage);
        const char* value = argv[i];
        switch (option) {
            case 's': param.svm_type = option_int(value); break;
            case 't': param.kernel_type = option_int(value); break;
            case 'd': param.degree = option_int(value); break;
            case 'g': param.gamma = vq_atof(value); break;
            case 'r': param.coef0 = vq_atof(value); break;
            case 'n': param.nu = vq_atof(value); break;
            case 'm': param.cache_size = vq_atof(value); break;
            case 'c': param.C = vq_atof(value); break;
            case 'e': param.eps = vq_atof(value); break;
            case 'p': param.p = vq_atof(value); break;
            case 'h': param.shrinking = option_int(value); break;
            case 'b': param.probability = option_int(value); break;
            case 'v':
                cross_validation = true;
                folds = option_int(value);
                if (folds < 2) {
                    svm_diagnostic("n-fold cross validation: n must >= 2\n");
                    throw velquor::error(train_usage);
                }
                break;
            case 'w':
                // The label comes from the option text itself, so "-w3 2" gives label 3 with
                // weight 2.
                weight_labels.push_back(option_int(argv[i - 1] + 2));
                weights.push_back(vq_atof(value));
                break;
            default:
                svm_diagnostic(std::string("Unknown option: -") + option + "\n");
                throw velquor::error(train_usage);
        }
    }
    if (i >= argc) throw velquor::error(train_usage);
    const std::string input = argv[i];
    std::string model_file;
    // Without a second name, the model goes to the input's base name plus ".model" in the current
    // directory; "data/train.txt" gives "train.txt.model".
    if (i < argc - 1) {
        model_file = argv[i + 1];
    } else {
#if defined(_WIN32)
        const std::size_t slash = input.find_last_of("/\\");
#else
        const std::size_t slash = input.rfind('/');
#endif
        model_file = (slash == std::string::npos ? input : input.substr(slash + 1)) + ".model";
    }
    param.nr_weight = static_cast<int>(weight_labels.size());
    // The arrays point into the local vectors, which live until training ends; they are null when
    // there are no weights.
    param.weight_label = weight_labels.empty() ? nullptr : weight_labels.data();
    param.weight = weights.empty() ? nullptr : weights.data();

    problem_data data;
    read_problem(input, param.kernel_type == PRECOMPUTED, data);
    // A gamma of 0 means 1 / max_index, so a highest index of 20 gives 0.05.
    if (param.gamma == 0 && data.max_index > 0) param.gamma = 1.0 / data.max_index;
    if (data.problem.l == 0) throw velquor::error("can't train on an input file without data lines: " + input);
    if (const char* message = svm_check_parameter(&data.problem, &param))
        throw velquor::error(std::string("Error: ") + message);

    if (cross_validation) {
        cross_validate(data, param, folds);
        return 0;
    }
    // libsvm's probability fit shuffles with the C library's rand.
    if (param.probability) std::srand(seed);
    model_guard trained;
    trained.model = svm_train(&data.problem, &param);
    // svm_save_model returns nonzero when the file cannot be written.
    if (svm_save_model(narrow_call_file_name(model_file).c_str(), trained.model) != 0)
        throw velquor::error("Error: open file failed: " + model_file);
    return 0;
}

int svm_train_main(const std::vector<std::string>& args, unsigned int seed) {
    const std::vector<const char*> argv = svm_argv(args);
    return svm_train_main(static_cast<int>(args.size()), argv.data(), seed);
}

}  // namespace velquor
