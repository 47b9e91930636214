// model_cont_eval and model_cont_eval_from_file: the continuous performance report of given
// predictions. The file variant ends its report with its sheet twin's name.
#include "addin/frame.h"
#include "models/eval/eval_arguments.h"
#include "models/eval/eval_functions.h"
#include "models/eval/performance_reports.h"

namespace velquor {

namespace {

// Both the sheet and file forms go through here, so every continuous report ends with the name
// model_cont_eval.
CellMatrix cont_report(const row_matrix& rows, int parameters, int bins) {
    CellMatrix report;
    write_cont_performance_report(rows, parameters, bins, "Continuous Target Model", "model_cont_eval", report);
    return report;
}

}  // namespace

CellMatrix model_cont_eval(const CellMatrix& yActual, const CellMatrix& yPredicted, const CellMatrix& numParams,
                           const CellMatrix& numBins, const CellMatrix& weight) {
    // Checked in this order: data, then numBins, then numParams. numParams is read at the call
    // below, after bins is already known.
    const row_matrix rows = eval_range_rows(yActual, yPredicted, weight);
    const int bins = single_cell_bins(numBins);
    // Per the header, parameter_count insists on at least 2, so the report's SSR row never divides
    // by 0.
    return cont_report(rows, parameter_count(numParams), bins);
}

CellMatrix model_cont_eval_from_file(const std::string& filename, const CellMatrix& yActualName,
                                     const CellMatrix& yPredictedName, const CellMatrix& numParams,
                                     const CellMatrix& numBins, const CellMatrix& weightName,
                                     const CellMatrix& delimiter) {
    // Rows come from the file, with the delimiter parsed before the names.
    const row_matrix rows = eval_file_rows(filename, delimiter, yActualName, yPredictedName, weightName);
    // Unlike the sheet form, which requires one number cell, the file form accepts a multi-cell
    // numBins and reads its first cell.
    const int bins = first_cell_bins(numBins);
    return cont_report(rows, parameter_count(numParams), bins);
}

// Registers the sheet function, with the arguments in the order of its C++ parameters.
VELQUOR_FUNCTION(model_cont_eval,
                 " Evaluates a continuous target model given a column of actual values and a column of predicted "
                 "values ",
                 range("yActual", " Actual values with header in the first row "),
                 range("yPredicted", " Predicted values with header in the first row "),
                 range("numParams", " Number of parameters estimated in model "),
                 range("numBins", " Number of bins in gains chart "),
                 range("weight", " Optional: input data of weight variable with header in the first row. Default: 1 "
                                 "for all weights "));

// Registers the file function. Here numParams precedes numBins and delimiter comes last, as in the
// signature.
VELQUOR_FUNCTION(model_cont_eval_from_file, " Evaluate continous target model from data file ",
                 text("filename", " Input data file name. The first line of the file is the header line with "
                                  "variable names "),
                 range("yActualName", " Actual target variable name "),
                 range("yPredictedName", " Predicted target variable name "),
                 range("numParams", " Number of parameters estimated in model "),
                 range("numBins", " Number of bins in gains chart "),
                 range("weightName", " Optional: weight variable name. Default: 1 for all weights "),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the "
                                    "input is a string, its first character is used. Default: comma for "
                                    "comma-separated-value (.csv) file "));

}  // namespace velquor
