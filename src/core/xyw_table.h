// The predictors x by name, the target y and the weight of each record, as the readers of
// worksheet ranges and of files hand them over. A left-out weight is named "weight", is 1.0
// for every record and leaves has_weight false.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

struct xyw_table {
    std::vector<std::string> x_names;
    row_matrix x;
    std::string y_name;
    std::vector<double> y;
    std::string w_name;
    std::vector<double> w;
    bool has_weight = false;
};

// The same with a flag per value that is present; a missing value is kept, flagged false.
struct masked_xyw_table : xyw_table {
    bool_matrix x_mask;
    std::vector<bool> y_mask;
    std::vector<bool> w_mask;
};

}  // namespace velquor
