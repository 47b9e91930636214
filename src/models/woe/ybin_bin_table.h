// Bin tables and merging against a binary target. A bin (binCountRow) is four values: low key,
// high key, c1 (weighted count of target 1), c0 (weighted count of target 0); later values
// are ignored. A bin table holds 12 values a bin, then the total row:
//   0 low key, 1 high key, 2 #Total, 3 #(Y=1), 4 %Cum(Y=1), 5 #(Y=0), 6 %Cum(Y=0),
//   7 Odds Ratio, 8 %(Y=1), 9 WOE, 10 Info Value, 11 KS.
// The 1e-30 guards keep every share and logarithm finite: a bin without target 1 gets a WOE of
// about -69, an empty class shares of 0.
#pragma once

#include "core/row_matrix.h"

namespace velquor {

// Replaces table by the bin table of bins; no bin gives one row of 12 zeros.
void build_woe_table_ybin(const row_matrix& bins, row_matrix& table);

// The 2 x 2 chi-square statistic of two adjacent bins.
double chi_square_pair_statistic(const std::vector<double>& first, const std::vector<double>& second);

// The critical value of the merge test: 0 for a p-value of 1, 10000 when 1 - pvalue rounds to
// 1, else the chi-square quantile (one degree of freedom) whose upper tail is pvalue.
double chi_square_critical(double pvalue);

// Joins the adjacent pair with the strictly smallest statistic (the first on ties) while it is
// below the critical value or more than maxNumBins bins remain. When no pair has a finite
// statistic (extreme weights) the first pair is joined. After a join every row holds the four
// bin values; without one the output is a copy of the input.
void merge_bins_chi_square(const row_matrix& bins, double pvalue, double maxNumBins, row_matrix& output);

// Odds ratio, share of target 1 and WOE of one group of c1 and c0 against the totals C1, C0.
struct woe_cell_values {
    double odds_ratio, share_of_one, woe;
};
woe_cell_values woe_of_group(double c1, double c0, double C1, double C0);

}  // namespace velquor
