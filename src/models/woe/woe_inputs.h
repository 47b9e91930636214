// The inputs of the continuous-predictor binnings: the data with a present flag per value (a
// missing value is kept as a false flag, never dropped), from ranges or from a file, and the
// four options, checked in their fixed order with their own messages.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "core/xyw_table.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

using xyw_masked_data = masked_xyw_table;

// x: header row of names, then observations; y and weight: their first column, the name on
// top. An empty weight is named "weight", 1 everywhere and present. Fails with "No input data
// for X", "No input data for Y", the converters' messages, and "The numbers of observations in
// input data X, Y, and weight must be the same".
void read_xyw_masked(const CellMatrix& x, const CellMatrix& y, const CellMatrix& weight, xyw_masked_data& data);

// The named variables of a delimited file, through the data subsystem's name checks and reader.
void load_xyw_masked_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                          const CellMatrix& weightName, const CellMatrix& delimiter, xyw_masked_data& data);

struct woe_options {
    double pvalue = 1.0;
    int initialNumBins = 0;
    int maxNumBins = 2147483647;
    int minNumRecords = 50;
};

// pvalue in [0, 1], default 1 ("Input pvalue must be a number between 0 and 1").
double read_woe_pvalue(const CellMatrix& pvalue);
// At least 1 after truncation, default 2147483647 ("Input maxNumBins must be a positive integer").
int read_woe_max_num_bins(const CellMatrix& maxNumBins);

// pvalue in [0, 1] (default 1), initialNumBins required and at least 1, maxNumBins (default
// 2147483647) and minNumRecords (default 50) at least 1; numbers are truncated toward zero.
woe_options read_woe_options(const CellMatrix& initialNumBins, const CellMatrix& pvalue, const CellMatrix& maxNumBins,
                             const CellMatrix& minNumRecords);

}  // namespace velquor
