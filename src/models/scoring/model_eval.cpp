// model_eval and model_eval_from_file: a model's scores against actual values, in the binary or
// the continuous performance report as the model's target kind says.
#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "core/error.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "data/xyw_readers.h"
#include "models/eval/performance_reports.h"
#include "models/eval/xyw_inputs.h"
#include "models/scoring/model_scoring.h"
#include "models/scoring/scoring_functions.h"

namespace velquor {

namespace {

// Both entry points share this message for every rejection of numBins.
const char* const bins_message = "numBins must be a positive integer";
const char* const no_records_message = "Number of non-missing records in input data is 0";

// Scores the rows with do_model_score, which also gives the model type, the target kind, the
// parameter count and the target values; evaluation_table pairs those scores with the actual
// values and weights, and the target kind picks the report.
CellMatrix do_model_eval(const std::string& model, const std::vector<std::string>& names, const row_matrix& rows,
                         const std::vector<double>& actual, const std::vector<double>& weights, int numBins) {
    std::vector<double> scores, targetValues;
    std::string modelType, targetKind;
    std::int32_t numParams = 0;
    do_model_score(model, names, rows, scores, modelType, targetKind, numParams, targetValues);
    const row_matrix table = evaluation_table(actual, scores, weights, targetKind, targetValues);
    CellMatrix report;
    // Any kind other than "BIN" gets the continuous report, which is the only one given numParams.
    if (targetKind == "BIN") write_bin_performance_report(table, numBins, modelType, "model_eval", report);
    else write_cont_performance_report(table, numParams, numBins, modelType, "model_eval", report);
    return report;
}

// One cell holding a text, else the given messages.
std::string one_name(const CellMatrix& range, const char* several, const char* not_text) {
    // Size is checked before type, so a two-cell range of names gets the several message.
    if (range.RowsInStructure() > 1 || range.ColumnsInStructure() > 1) throw velquor::error(several);
    const CellValue& cell = range(0, 0);
    // A number is refused even if it could be read as a name, while narrow and wide strings both
    // pass.
    if (!cell.IsAString() && !cell.IsAWstring()) throw velquor::error(not_text);
    std::string name = cell_text(cell);
    trim_string(name, 0);
    return name;
}

}  // namespace

// Reads the complete x, y and weight records from the ranges, then validates numBins and hands the
// rows to do_model_eval.
CellMatrix model_eval(const std::string& model, const CellMatrix& x, const CellMatrix& y,
                      const CellMatrix& numBins, const CellMatrix& weight) {
    const xyw_inputs d = read_xyw_inputs(x, y, weight);
    // Records are checked before numBins, so empty data reports no records even when numBins is
    // also wrong.
    if (d.y.empty()) throw velquor::error(no_records_message);
    if (numBins.RowsInStructure() != 1 || numBins.ColumnsInStructure() != 1 || !numBins(0, 0).IsANumber())
        throw velquor::error(bins_message);
    const double bins = numBins(0, 0).NumericValue();
    // The negated test also rejects NaN, since every comparison with NaN is false; 0.5 fails here
    // too.
    if (!(bins >= 1.0)) throw velquor::error(bins_message);
    return do_model_eval(model, d.x_names, d.x, d.y, d.w, checked_int(bins, bins_message));
}

// Works like model_eval, except that the predictors are every header column other than the target
// and, when one is given, the weight column, all read straight from the file.
CellMatrix model_eval_from_file(const std::string& model, const std::string& filename, const CellMatrix& yName,
                                const CellMatrix& numBins, const CellMatrix& weightName,
                                const CellMatrix& delimiter) {
    const char delim = parse_delimiter(delimiter);
    // A missing yName is reported before one_name looks at its shape.
    if (is_empty_argument(yName)) throw velquor::error("Error: dependent variable name (y_name) is missing");
    const std::string target = one_name(yName, "Error: only one dependent variable name (y_name) is allowed",
                                        "Error: dependent variable name (y_name) is not a string");
    const bool noWeight = is_empty_argument(weightName);
    // Without a weight argument the name "weight" is still passed to the reader, with noWeight
    // set.
    const std::string weightColumn =
        noWeight ? std::string("weight")
                 : one_name(weightName, "Error: only one weight variable name (w_name) is allowed",
                            "Error: weight variable name (w_name) is not a string");
    std::vector<std::string> header, names;
    read_header(filename.c_str(), delim, header);
    // Without a weight argument a column that happens to be named "weight" stays a predictor.
    for (const std::string& name : header)
        if (name != target && (noWeight || name != weightColumn)) names.push_back(name);
    row_matrix rows;
    std::vector<double> actual, weights;
    read_file_xyw(filename, delim, names, target, weightColumn, noWeight, rows, actual, weights);
    if (actual.empty()) throw velquor::error(no_records_message);
    // numBins is checked only after the file is read, the opposite order to model_eval, so a file
    // or record error is reported ahead of a bad numBins.
    int bins = 0;
    arg_to_int_required(numBins, bins, bins_message);
    // Zero and negative counts are rejected here.
    if (bins < 1) throw velquor::error(bins_message);
    return do_model_eval(model, names, rows, actual, weights, bins);
}

VELQUOR_FUNCTION(model_eval, " Evaluates a model performance given a model and a data table ",
                 text("model", " A model. It supports linear regression, partial least square regression, logistic "
                               "regression, classification and regression tree, logistic regression boosting tree, "
                               "least square regression boosting tree, neural network, and SVM "),
                 range("x", " Input data for independent variables with headers in the first row "),
                 range("y", " Input data for dependent variable with header in the first row "),
                 range("numBins", " Number of bins in gains chart "),
                 range("weight", " Optional: input data of weight variable with header in the first row. Default: 1 "
                                 "for all weights "));

VELQUOR_FUNCTION(model_eval_from_file, " Evaluate model given a model and a data set ",
                 text("model", " A model. It supports linear regression, partial least square regression, logistic "
                               "regression, classification and regression tree, logistic regression boosting tree, "
                               "least square regression boosting tree, neural network, and SVM "),
                 text("filename", " Input data file name. The first line of the file is the header line with "
                                  "variable names "),
                 range("yName", " Dependent variable name "), range("numBins", " Number of bins in gains chart "),
                 range("weightName", " Optional: weight variable name. Default: 1 for all weights "),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the "
                                    "input is a string, its first character is used. Default: comma for "
                                    "comma-separated-value (.csv) file "));

}  // namespace velquor
