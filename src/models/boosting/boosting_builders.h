// The builders behind the four boosting worksheet functions: parse the options, train, cache
// the model and write the report (handle text in cell (0, 0); the last row "End of output: "
// with the builder's name).
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix boosting_tree(const std::vector<std::string>& xNames, const row_matrix& x, const std::string& yName,
                         const std::vector<double>& y, const std::string& weightName,
                         const std::vector<double>& weights, const CellMatrix& boostingTreeConfig);

CellMatrix ls_boosting_tree(const std::vector<std::string>& xNames, const row_matrix& x, const std::string& yName,
                            const std::vector<double>& y, const std::string& weightName,
                            const std::vector<double>& weights, const CellMatrix& boostingTreeConfig);

}  // namespace velquor
