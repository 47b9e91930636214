// The record of a weight-of-evidence binning of continuous predictors and its two model types:
// woeXcontYbinModel (binary target, the bin tables of build_woe_table_ybin) and
// woeXcontYcontModel (continuous target, those of build_woe_table_ycont). Models never change
// after construction; get_result hands out copies.
#pragma once

#include <string>
#include <vector>

#include "addin/model_cache.h"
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

// One implementation of the record keeping for both model types.
class woeXcontModel : public base_c {
public:
    explicit woeXcontModel(woeXcontResult result) : m_result(std::move(result)) {}
    woeXcontResult get_result() const { return m_result; }

private:
    woeXcontResult m_result;
};

class woeXcontYbinModel : public woeXcontModel {
public:
    using woeXcontModel::woeXcontModel;
};

class woeXcontYcontModel : public woeXcontModel {
public:
    using woeXcontModel::woeXcontModel;
};

VELQUOR_DECLARE_MODEL_CACHE(woeXcontYbinModel)
VELQUOR_DECLARE_MODEL_CACHE(woeXcontYcontModel)

}  // namespace velquor
