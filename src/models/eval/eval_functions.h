// Worksheet functions that evaluate predictions the user already holds: a column of actual
// values and one of predicted values, with optional weights, from ranges or a data file.
#pragma once

#include <string>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix model_bin_eval(const CellMatrix& yActual, const CellMatrix& yPredicted, const CellMatrix& numBins,
                          const CellMatrix& weight);
CellMatrix model_bin_eval_from_file(const std::string& filename, const CellMatrix& yActualName,
                                    const CellMatrix& yPredictedName, const CellMatrix& numBins,
                                    const CellMatrix& weightName, const CellMatrix& delimiter);
CellMatrix model_cont_eval(const CellMatrix& yActual, const CellMatrix& yPredicted, const CellMatrix& numParams,
                           const CellMatrix& numBins, const CellMatrix& weight);
CellMatrix model_cont_eval_from_file(const std::string& filename, const CellMatrix& yActualName,
                                     const CellMatrix& yPredictedName, const CellMatrix& numParams,
                                     const CellMatrix& numBins, const CellMatrix& weightName,
                                     const CellMatrix& delimiter);

}  // namespace velquor
