// The record of a weight-of-evidence binning of continuous predictors, held by its two model
// types: woeXcontYbinModel (binary target, the bin tables of build_woe_table_ybin) and
// woeXcontYcontModel (continuous target, those of build_woe_table_ycont).
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

struct woeXcontResult {
    // The predictors, in the order of the input columns.
    std::vector<std::string> xNames;
    // Per predictor: one row of 12 values a bin in ascending x, then the total row. Value 1 of a
    // bin row is its upper bound. A predictor without usable observation has only the total
    // row, all zeros.
    std::vector<row_matrix> binTables;
    // Per predictor: the value a missing predictor value is given when scoring.
    std::vector<double> missingValues;
};

}  // namespace velquor
