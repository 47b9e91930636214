// model_bin_eval and model_bin_eval_from_file: the binary performance report of given scores.
#include "addin/frame.h"
#include "models/eval/eval_arguments.h"
#include "models/eval/eval_functions.h"
#include "models/eval/performance_reports.h"

namespace velquor {

// The sheet form reads its three columns from ranges; the report is built in a fresh CellMatrix.
CellMatrix model_bin_eval(const CellMatrix& yActual, const CellMatrix& yPredicted, const CellMatrix& numBins,
                          const CellMatrix& weight) {
    // Data is read before numBins, so bad data is reported ahead of a bad bin count.
    const row_matrix rows = eval_range_rows(yActual, yPredicted, weight);
    const int bins = first_cell_bins(numBins);
    CellMatrix report;
    // The title heads the report, and the function name follows the end-of-output marker.
    write_bin_performance_report(rows, bins, "Binary Target Model", "model_bin_eval", report);
    return report;
}

CellMatrix model_bin_eval_from_file(const std::string& filename, const CellMatrix& yActualName,
                                    const CellMatrix& yPredictedName, const CellMatrix& numBins,
                                    const CellMatrix& weightName, const CellMatrix& delimiter) {
    // The delimiter is the last parameter here but is passed to eval_file_rows second. It is
    // parsed before any name is checked.
    const row_matrix rows = eval_file_rows(filename, delimiter, yActualName, yPredictedName, weightName);
    // The file form uses the same first-cell rule for numBins as the sheet form.
    const int bins = first_cell_bins(numBins);
    CellMatrix report;
    write_bin_performance_report(rows, bins, "Binary Target Model", "model_bin_eval_from_file", report);
    return report;
}

// Registers the sheet function. The argument entries, with their descriptions, are listed in the
// same order as the C++ parameters.
VELQUOR_FUNCTION(model_bin_eval,
                 " Evaluates a binary target model performance given a column of actual values and a column of "
                 "predicted values ",
                 range("yActual", " Actual values with header in the first row "),
                 range("yPredicted", " Predicted values with header in the first row "),
                 range("numBins", " Number of bins in gains chart "),
                 range("weight", " Optional: input data of weight variable with header in the first row. Default: 1 "
                                 "for all weights "));

// Registers the file function. filename is declared as text; the others are ranges, with
// weightName and delimiter described as optional.
VELQUOR_FUNCTION(model_bin_eval_from_file,
                 " Evaluates a binary target model given a data file, a name of actual values, and a name of "
                 "predicted values ",
                 text("filename", " Input data file name. The first line of the file is the header line with "
                                  "variable names "),
                 range("yActualName", " Actual target variable name "),
                 range("yPredictedName", " Predicted target variable name "),
                 range("numBins", " Number of bins in gains chart "),
                 range("weightName", " Optional: weight variable name. Default: 1 for all weights "),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the "
                                    "input is a string, its first character is used. Default: comma for "
                                    "comma-separated-value (.csv) file "));

}  // namespace velquor
