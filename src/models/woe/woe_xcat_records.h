// The record of a weight-of-evidence binning of categorical predictors, held by its two model
// types: woeXcatYbinModel (binary target, the bin tables of build_woe_table_ybin) and
// woeXcatYcontModel (continuous target, those of build_woe_table_ycont).
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

struct woeXcatResult {
    // The predictors, in the order of the input columns.
    std::vector<std::string> xNames;
    // Per predictor: its distinct level texts, by ascending rate (or mean of y), equal rates in
    // byte order of the texts.
    std::vector<std::vector<std::string>> levels;
    // Per predictor: one row of 12 values a bin, then the total row. Values 0 and 1 of a bin row
    // are the indexes of its first and last level in `levels`.
    std::vector<row_matrix> binTables;
};

}  // namespace velquor
