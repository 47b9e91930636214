// Bin tables and merging against a continuous target. A bin (binStatsRow) is five values: low
// key, high key, n (a record count), the weighted mean of y, the standard deviation of y; later
// values are ignored. A bin table holds 12 values a bin, then the total row:
//   0 xmin, 1 xmax, 2 #Total, 3 %Cum_n, 4 Ymean, 5 Ystd, 6 %Cum_Y, 7 Lift,
//   8 %Cum_n - %Cum_Y, 9 its running minimum (from 100), 10 its running maximum (from -100),
//   11 0 in a bin row, R-square in the total row.
// Nothing is checked: no observation, a zero overall mean or a constant target give the
// infinite or not-a-number values that floating-point division gives.
#pragma once

#include "core/row_matrix.h"

namespace velquor {

// Replaces table by the bin table of bins; no bin gives one row of 12 zeros.
void build_woe_table_ycont(const row_matrix& bins, row_matrix& table);

// Two-sided p-value of Welch's t-test between the means of two bins; the degrees of freedom
// are n1 + n2 - 2 (at least 1) when a bin holds a single record. Equal means give 1, two
// bins without spread 0, a bin without a mean (weights summing to 0) not a number.
double welch_pair_pvalue(const std::vector<double>& first, const std::vector<double>& second);

// Joins the adjacent pair with the largest p-value (the first on ties) while it is above
// pvalue or more than maxNumBins bins remain. When no pair has a p-value (every one not a
// number) the first pair is joined. Output rows hold the five bin values.
void merge_bins_t_test(const row_matrix& bins, double pvalue, int maxNumBins, row_matrix& output);

}  // namespace velquor
