// Binning continuous predictors, each by itself: the observations whose predictor value is
// missing (while target and weight are present) form the missing-x group; the usable ones are
// cut into initialNumBins groups of about equal size by the rank of x (ties share a group),
// and adjacent groups are merged by the test of the target's kind.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// Binary target. y is recoded to 0 and 1 beforehand (check_binary_target_masked).
// final_tables: per predictor the bin table of the merged bins (build_woe_table_ybin).
// missing_groups: per predictor {count, weight sum, weighted sum of y}.
void bin_woe_xcont_ybin(const row_matrix& x, const bool_matrix& x_mask, const std::vector<double>& y,
                        const std::vector<bool>& y_mask, const std::vector<double>& w, const std::vector<bool>& w_mask,
                        int initialNumBins, double pvalue, int maxNumBins, std::vector<row_matrix>& final_tables,
                        std::vector<std::vector<double>>& missing_groups);

// Continuous target: the tables of the initial and of the merged bins (build_woe_table_ycont).
// missing_groups: per predictor {count, weight sum, weighted mean of y, standard deviation of y}.
void bin_woe_xcont_ycont(const row_matrix& x, const bool_matrix& x_mask, const std::vector<double>& y,
                         const std::vector<bool>& y_mask, const std::vector<double>& w,
                         const std::vector<bool>& w_mask, int initialNumBins, double pvalue, int maxNumBins,
                         std::vector<row_matrix>& initial_tables, std::vector<row_matrix>& final_tables,
                         std::vector<std::vector<double>>& missing_groups);

// The target must take exactly two values among its present entries, else "Variable have <k>
// categories. It must be binary" (a std::string). levels: the two values ascending; table: their
// count_numeric_levels table over the present values; missing_count: entries not present.
// Every entry of y, present or not, is recoded: the lower level to 0, the higher to 1.
void check_binary_target_masked(std::vector<double>& y, const std::vector<bool>& y_mask, std::vector<double>& levels,
                                row_matrix& table, double& missing_count);

// Weighted statistics of every predictor column and of the target over every row as read
// (masks take no part): extremes, weighted means and standard deviations (divisor the weight
// sum), and each predictor's weighted correlation with the target (a spread not above 1e-8
// divides as 1). Unequal lengths throw "Data matrix is not conformable".
struct xy_column_stats {
    std::vector<double> x_min, x_max, x_mean, x_std, correlation;
    double y_min = 0.0, y_max = 0.0, y_mean = 0.0, y_std = 0.0;
};
void weighted_xy_column_stats(const row_matrix& x, const std::vector<double>& y, const std::vector<double>& w,
                              xy_column_stats& stats);

}  // namespace velquor
