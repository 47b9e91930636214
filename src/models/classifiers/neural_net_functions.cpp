// The worksheet functions neural_net (data from ranges) and neural_net_from_file (data from
// delimited files): training and testing data, the network's shape, epochs and seed; both end in
// neural_network with IRPROP- training.
#include <climits>
#include <cstdint>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/table_converters.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "data/numeric_readers.h"
#include "models/classifiers/neural_network.h"
#include "models/eval/xyw_inputs.h"

namespace velquor {

namespace {

// Training settings the worksheet functions fix.
constexpr const char* training_algorithm = "IRPROPM";
// These two values are passed to neural_network together with the IRPROPM algorithm name on every
// call.
constexpr double learning_rate = 0.002;
constexpr double momentum = 0.0001;

// One message serves every hidden-size failure: a range that cannot be read, a value that is not
// an integer, and a value below 1.
const std::string hidden_message = "The number of nodes in each hidden layer must be a positive integer";
const std::string test_counts_message =
    "The numbers of observations in input data xTest, yTest, and weightTest must be the same";

// Without a complete training row the network cannot be sized.
void require_training_rows(const xyw_inputs& d) {
    // A training set with no complete row would leave the input layer without data, so it is
    // rejected before any test data is read.
    if (d.x.empty()) throw velquor::error("Input data x is empty");
}

// The input count, each hidden size truncated toward zero (at least 1), then the output unit.
std::vector<std::int32_t> layer_sizes(std::size_t inputs, const CellMatrix& numHiddenNodes) {
    // Layer sizes are stored as int32, so an input count above INT32_MAX cannot be represented.
    if (inputs > INT32_MAX) throw velquor::error("Too many input variables for a neural network");
    std::vector<std::int32_t> sizes{static_cast<std::int32_t>(inputs)};
    // An empty numHiddenNodes gives a network with no hidden layer. For example, 3 inputs give
    // sizes {3, 1}, while 4 inputs with hidden nodes 5 and 3 give {4, 5, 3, 1}.
    if (!is_empty_argument(numHiddenNodes)) {
        std::vector<double> hidden;
        range_to_vector(numHiddenNodes, hidden, hidden_message);
        for (double v : hidden) {
            const int units = checked_int(v, hidden_message);
            // Zero and negative node counts are rejected after the integer conversion.
            if (units < 1) throw velquor::error(hidden_message);
            sizes.push_back(units);
        }
    }
    // One output unit always ends the list, for both the LS and ML objectives.
    sizes.push_back(1);
    return sizes;
}

struct run_settings {
    // These are the starting values handed to arg_to_int. The help text gives 20 and 100 as the
    // defaults.
    int epochs = 20;
    int seed = 100;
};

run_settings read_settings(const CellMatrix& epochs, const CellMatrix& seed) {
    run_settings s;
    const std::string epochs_message = "Input epochs must be a positive integer";
    arg_to_int(epochs, s.epochs, epochs_message);
    // The epochs value is checked after conversion, so 0 or a negative count fails with the same
    // message as a non-integer.
    if (s.epochs < 1) throw velquor::error(epochs_message);
    // The seed is not range-checked; any integer is accepted.
    arg_to_int(seed, s.seed, "Input seed must be an integer");
    return s;
}

CellMatrix train_and_report(const std::string& model, xyw_inputs& d, row_matrix& Xt, std::vector<double>& yt,
                            std::vector<double>& wt, const std::vector<std::int32_t>& sizes,
                            const run_settings& s) {
    CellMatrix report;
    // neural_network fills report, and that is the whole result of both worksheet functions.
    neural_network(training_algorithm, model, d.x_names, d.x, d.y_name, d.y, d.w_name, d.w, Xt, yt, wt, sizes,
                   learning_rate, momentum, s.epochs, s.seed, report);
    return report;
}

}  // namespace

CellMatrix neural_net(const CellMatrix& x, const CellMatrix& y, const std::string& model,
                      const CellMatrix& numHiddenNodes, const CellMatrix& epochs, const CellMatrix& seed,
                      const CellMatrix& weight, const CellMatrix& xTest, const CellMatrix& yTest,
                      const CellMatrix& weightTest) {
    xyw_inputs d = read_xyw_inputs(x, y, weight);
    require_training_rows(d);

    std::vector<double> yt, wt;
    std::string unused_name;
    // A yTest of fewer than two rows (empty, or a header alone) means the training target is
    // reused for testing.
    if (yTest.RowsInStructure() < 2)
        yt = d.y;
    else
        range_to_named_vector(yTest, unused_name, yt);
    // Without weightTest, every test row gets weight 1, sized from yt. An explicit weightTest must
    // match yt's length.
    if (is_empty_argument(weightTest))
        wt.assign(yt.size(), 1.0);
    else
        range_to_named_vector(weightTest, unused_name, wt);
    // If yTest is omitted but weightTest is given, weightTest must have as many rows as the
    // training target.
    if (wt.size() != yt.size()) throw velquor::error(test_counts_message);

    row_matrix Xt;
    std::vector<std::string> test_names;
    // As with yTest, an xTest of at least two rows counts as given; otherwise the training x is
    // copied.
    const bool own_test_x = xTest.RowsInStructure() >= 2;
    if (own_test_x)
        range_to_table(xTest, test_names, Xt);
    else
        Xt = d.x;
    // For example, an xTest of 50 data rows with no yTest against 100 training rows fails here.
    if (Xt.size() != yt.size()) throw velquor::error(test_counts_message);
    // Only a separate xTest needs its columns matched to the training names, since the copied
    // training x already has them.
    if (own_test_x) find_variables_in_data_set(d.x_names, test_names, Xt);

    // Layer sizes and settings are read only after every data check, so data errors are reported
    // first.
    const std::vector<std::int32_t> sizes = layer_sizes(d.x_names.size(), numHiddenNodes);
    const run_settings s = read_settings(epochs, seed);
    return train_and_report(model, d, Xt, yt, wt, sizes, s);
}

CellMatrix neural_net_from_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                                const std::string& model, const CellMatrix& numHiddenNodes, const CellMatrix& epochs,
                                const CellMatrix& seed, const CellMatrix& weightName, const std::string& testFileName,
                                const CellMatrix& xTestNames, const CellMatrix& yTestName,
                                const CellMatrix& weightTestName, const CellMatrix& delimiter) {
    const char separator = parse_delimiter(delimiter);
    xyw_inputs d = load_xyw_inputs(filename, separator, xNames, yName, weightName);
    require_training_rows(d);

    // An empty testFileName means no test file. The checks below require the test names exactly
    // when a file is given.
    const bool test_file = !testFileName.empty();
    if (test_file && is_empty_argument(xTestNames))
        throw velquor::error("Test file is specified, but xTestNames is missing");
    if (test_file && is_empty_argument(yTestName))
        throw velquor::error("Test file is specified, but yTestName is missing");
    // Test names given without a test file are rejected rather than silently ignored.
    if (!test_file && (!is_empty_argument(xTestNames) || !is_empty_argument(yTestName)))
        throw velquor::error("xTestNames or yTestName is specified, but test file is missing");

    row_matrix Xt;
    std::vector<double> yt, wt;
    if (test_file) {
        // The test file uses the same delimiter as the training file. weightTestName is passed
        // through even when it is empty.
        xyw_inputs t = load_xyw_inputs(testFileName, separator, xTestNames, yTestName, weightTestName);
        // The test file's predictors are matched against the training names before the move, so Xt
        // receives the matched table.
        find_variables_in_data_set(d.x_names, t.x_names, t.x);
        Xt = std::move(t.x);
        yt = std::move(t.y);
        wt = std::move(t.w);
    } else {
        // Without a test file, copies of the training data are used for testing; d itself is still
        // needed by train_and_report.
        Xt = d.x;
        yt = d.y;
        wt = d.w;
    }

    const std::vector<std::int32_t> sizes = layer_sizes(d.x_names.size(), numHiddenNodes);
    const run_settings s = read_settings(epochs, seed);
    return train_and_report(model, d, Xt, yt, wt, sizes, s);
}

namespace neural_net_help {
// These help strings are shared by both worksheet registrations.
constexpr const char* model =
    " LS or ML. LS for least squares objective for continuous target, ML for maximum likelihood objective for "
    "binary target ";
constexpr const char* epochs_of = " Optional: number of epochs. Default: 20 ";
constexpr const char* seed = " Optional: seed for generating random numbers. Default: 100 ";
}  // namespace neural_net_help

// Registers the worksheet function. The argument descriptions are listed in the same order as
// neural_net's parameters.
VELQUOR_FUNCTION(
    neural_net, " Builds a neural network model given a data table ",
    range("x", " Input data of independent variables with headers in the first row for training "),
    range("y", " Input data of dependent variable with header in the first row for training. Either continous "
               "target for LS objective or binary target for ML objective "),
    text("model", neural_net_help::model),
    range("numHiddenNodes", " Numbers of nodes in hidden layers input in one row or one column "),
    range("epochs", neural_net_help::epochs_of), range("seed", neural_net_help::seed),
    range("weight", " Optional: input data of weight variable with header in the first row for training. Default: "
                    "1 for all weights "),
    range("xTest", " Optional: input data of independent variables with headers in the first row for testing. "
                   "Default: use training set for testing "),
    range("yTest", " Optional: input data of dependent variable with header in the first row for testing. "
                   "Default: use training set for testing "),
    range("weightTest", " Optional: input data of weight variable with header in the first row for testing. "
                        "Default: 1 for all weights "))

VELQUOR_FUNCTION(
    neural_net_from_file, " Builds a neural network model given a data file ",
    text("filename", " Input data file name for training. The first line of the file is the header line with "
                     "variable names "),
    range("xNames", " Independent variable names in one row or one column for training "),
    range("yName", " Dependent variable name for training. Either continous target for LS objective or binary "
                   "target for ML objective "),
    text("model", neural_net_help::model),
    range("numHiddenNodes", " Number of nodes in hidden layers input in one row or one column "),
    range("epochs", " Optional: numbers of epochs. Default: 20 "), range("seed", neural_net_help::seed),
    range("weightName", " Optional: weight variable name for trainings set. Default: 1 for all weights "),
    text("testFileName", " Optional: input data file name for testing. The first line of the file is the header "
                         "line with variable names "),
    range("xTestNames", " Optional: independent variable names in one row or one column for testing. Default: use "
                        "training set for testing "),
    range("yTestName", " Optional: dependent variable name for testing. Default: use training set for testing "),
    range("weightTestName", " Optional: weight variable name for testing. Default: 1 for all weights "),
    range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the input is a "
                       "string, its first character is used. Default: comma for comma-separated-value (.csv) "
                       "file "))

}  // namespace velquor
