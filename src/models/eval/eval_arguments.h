// The argument checks shared by model_bin_eval, model_cont_eval and their file variants, in
// the order those functions run them: data first, then numBins, then numParams.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// The actual, predicted and weight columns of the sheet functions, each a header cell over its
// values (a left-out weight is 1 for every record); unequal counts throw.
void read_eval_columns(const CellMatrix& yActual, const CellMatrix& yPredicted, const CellMatrix& weight,
                       std::vector<double>& actual, std::vector<double>& predicted, std::vector<double>& weights);

// The names and columns of the file functions: actual name, predicted name and optional weight
// name checked in that order, trimmed, then read from the file (every data line one record).
struct eval_file_columns {
    std::string actual_name;
    std::vector<double> actual;
    std::string predicted_name;
    std::vector<double> predicted;
    std::string weight_name;
    std::vector<double> weights;
};
eval_file_columns check_bin_cont_eval_file_args(const std::string& filename, char delimiter,
                                                const CellMatrix& yActualName, const CellMatrix& yPredictedName,
                                                const CellMatrix& weightName);

// Rows of actual, predicted, weight. No record at all throws: there is nothing to rank.
row_matrix evaluation_rows(const std::vector<double>& actual, const std::vector<double>& predicted,
                           const std::vector<double>& weights);

// The rows of the sheet functions (read_eval_columns) and of the file functions (the delimiter
// argument, then check_bin_cont_eval_file_args).
row_matrix eval_range_rows(const CellMatrix& yActual, const CellMatrix& yPredicted, const CellMatrix& weight);
row_matrix eval_file_rows(const std::string& filename, const CellMatrix& delimiter, const CellMatrix& yActualName,
                          const CellMatrix& yPredictedName, const CellMatrix& weightName);

// numBins of model_bin_eval and both file functions: the first cell's number truncated
// ("non number cell asked to be a number" for another cell), at least 1.
int first_cell_bins(const CellMatrix& numBins);
// numBins of model_cont_eval: one number cell, truncated, at least 1.
int single_cell_bins(const CellMatrix& numBins);
// numParams: one number cell, truncated, at least 2.
int parameter_count(const CellMatrix& numParams);

}  // namespace velquor
