// Worksheet functions of logistic regression.
#pragma once

#include <string>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Worksheet form: each range carries its header row, and the returned matrix is the report that
// do_logistic_reg builds.
CellMatrix logistic_reg(const CellMatrix& x, const CellMatrix& y, const CellMatrix& weight);
// File form: the names pick columns out of the file, and the delimiter cell becomes one separator
// character.
CellMatrix logistic_reg_from_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                                  const CellMatrix& weightName, const CellMatrix& delimiter);

// Forward selection from ranges; pvalue, steps and startsWith come in addition to the x, y and
// weight of logistic_reg.
CellMatrix logistic_reg_forward_select(const CellMatrix& x, const CellMatrix& y, const CellMatrix& pvalue,
                                       const CellMatrix& steps, const CellMatrix& startsWith,
                                       const CellMatrix& weight);
// File form of forward selection, taking variable names and a delimiter in place of the data
// ranges.
CellMatrix logistic_reg_forward_select_from_file(const std::string& filename, const CellMatrix& xNames,
                                                 const CellMatrix& yName, const CellMatrix& pvalue,
                                                 const CellMatrix& steps, const CellMatrix& startsWith,
                                                 const CellMatrix& weightName, const CellMatrix& delimiter);

}  // namespace velquor
