// The performance reports of model_bin_eval, model_cont_eval and model_eval: the statistics of
// bin_performance.h and cont_performance.h, with their gains tables, laid out in a cell table
// that ends with "End of output: " and functionName.
#pragma once

#include <string>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// rows: actual, score, weight, at least one record; numBins at least 1. (G + 11) x 13 cells.
void write_bin_performance_report(const row_matrix& rows, int numBins, std::string title, std::string functionName,
                                  CellMatrix& out);
// rows: actual, predicted, weight, at least one record; numBins at least 1. (G + 25) x 9 cells.
void write_cont_performance_report(const row_matrix& rows, const int& numParams, int numBins, std::string title,
                                   std::string functionName, CellMatrix& out);

}  // namespace velquor
