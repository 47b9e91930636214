// Weighted centring and scaling of data columns, shared by the logistic regression and the
// neural-network builders so that both see their x variables on the same scale.
#pragma once

#include <cstdint>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// X (at least one row; the width is that of its first row) is overwritten by
// (x - mean) / deviation, column by column, with weighted means and deviations
// sqrt(sum w x² / sum w - mean²); a deviation below 1e-8 divides as 1. Rows of X and weights
// that differ throw "Data matrix is not conformable" before anything changes; a matrix without
// rows throws "Number of non-missing records in input data is 0".
void standardize_columns(row_matrix& X, const std::vector<double>& weights, std::int32_t& numRecords,
                         double& sumWeights, std::vector<double>& means, std::vector<double>& stds);

}  // namespace velquor
