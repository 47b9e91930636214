// The per-kind mappers of the weight-of-evidence transform: each replaces a predictor's values
// by the value of their bin, value 9 of the bin row (the WOE) for a binary target and value 4
// (the mean of y) for a continuous one. None of them fails.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// A value whose flag is false gets missingValue. Otherwise: the first bin whose upper bound
// (value 1) is at least the value; above the last bound the last bin; one bin (or only the
// total row) for every value.
void woe_transform_xcont_ybin(const row_matrix& table, double missingValue, const std::vector<double>& values,
                              const std::vector<bool>& present, std::vector<double>& output);
void woe_transform_xcont_ycont(const row_matrix& table, double missingValue, const std::vector<double>& values,
                               const std::vector<bool>& present, std::vector<double>& output);

// A value equal to a level (case counts) gets the value of the first row whose last level index
// is at least the level's; any other value 0 (binary target) or the total row's mean of y.
void woe_transform_xcat_ybin(const std::vector<std::string>& levels, const row_matrix& table,
                             const std::vector<std::string>& values, std::vector<double>& output);
void woe_transform_xcat_ycont(const std::vector<std::string>& levels, const row_matrix& table,
                              const std::vector<std::string>& values, std::vector<double>& output);

// The same mapping for column j of a table of texts, read in place (binary: the WOE, else the
// mean of y).
void woe_transform_xcat_column(const std::vector<std::string>& levels, const row_matrix& table, bool binary,
                               const string_matrix& rows, std::size_t j, std::vector<double>& output);

}  // namespace velquor
