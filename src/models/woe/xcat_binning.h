// Binning of categorical predictors: every distinct text of a predictor is a level, levels are
// ordered by their rate of target 1 (binary target) or their mean of y (continuous target),
// equal rates in byte order of the texts, each level starts as a bin of its own, and adjacent
// bins are merged by the rule of the target kind. Every observation counts once.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// One predictor's levels in rate order, each with its count and the sum and sum of squares of
// its targets. Texts are the levels exactly as given: case, blanks and the empty text count.
struct xcat_level_stats {
    std::vector<std::string> texts;
    std::vector<double> count, sum, sum_of_squares;
};

// The levels of column j of x against y; levels of equal rate (sum / count) stand in byte order.
void count_xcat_levels(const string_matrix& x, std::size_t j, const std::vector<double>& y, xcat_level_stats& levels);

// y coded 0 and 1. Per predictor (the columns of x's first row) its level texts in rate order and
// the bin table of build_woe_table_ybin, whose values 0 and 1 are the bin's first and last level
// index. No observation gives no predictor.
void bin_woe_xcat_ybin(const string_matrix& x, const std::vector<double>& y, double pvalue, int maxNumBins,
                       std::vector<std::vector<std::string>>& levels, std::vector<row_matrix>& binTables);

// As bin_woe_xcat_ybin for a continuous y, with levels in order of their mean of y and the bin
// table of build_woe_table_ycont. A level's standard deviation divides by its count.
void bin_woe_xcat_ycont(const string_matrix& x, const std::vector<double>& y, double pvalue, int maxNumBins,
                        std::vector<std::vector<std::string>>& levels, std::vector<row_matrix>& binTables);

}  // namespace velquor
