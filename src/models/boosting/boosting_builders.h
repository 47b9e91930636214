// The builders behind the four boosting worksheet functions: parse the options, train, cache
// the model and write the report (handle text in cell (0, 0); the last row "End of output: "
// with the builder's name).
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/boosting/boosting_training.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// The option table of both builders. Two columns, no header row: labels trimmed and
// upper-cased, a later row overriding an earlier one, integers truncated toward zero; a number
// that is not finite or leaves the 32-bit range fails with a message naming its setting.
boosting_config read_boosting_config(const CellMatrix& boostingTreeConfig);

CellMatrix boosting_tree(const std::vector<std::string>& xNames, const row_matrix& x, const std::string& yName,
                         const std::vector<double>& y, const std::string& weightName,
                         const std::vector<double>& weights, const CellMatrix& boostingTreeConfig);

CellMatrix ls_boosting_tree(const std::vector<std::string>& xNames, const row_matrix& x, const std::string& yName,
                            const std::vector<double>& y, const std::string& weightName,
                            const std::vector<double>& weights, const CellMatrix& boostingTreeConfig);

}  // namespace velquor
