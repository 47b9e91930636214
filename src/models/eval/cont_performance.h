// Performance of predictions against a continuous target: a weighted analysis of variance of
// the actual values around their mean and, when bins are asked for, a gains chart by predicted
// value. The first fourteen fields follow the order and types of the regression statistics.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/row_matrix.h"

namespace velquor {

struct contPerformanceStats {
    std::int32_t numRecords = 0;  // n
    std::int32_t numParams = 0;   // p, the intercept included
    double sumWeights = 0.0;      // W
    double yMean = 0.0;           // sum w y / W
    double yPredMean = 0.0;       // sum w yhat / W
    double sst = 0.0;             // sum w (y - yMean)^2
    double ssr = 0.0;             // sum w (yhat - yMean)^2, not sst - sse
    double sse = 0.0;             // sum w (y - yhat)^2
    double rmse = 0.0;
    double coeffVar = 0.0;  // rmse / yMean
    double rSquare = 0.0;
    double adjRSquare = 0.0;
    double fValue = 0.0;
    double pValue = 1.0;
    // One row per bin (highest predictions first), then the total row; 9 columns as in
    // gains_table::column.
    row_matrix gainsTable;
};

// Columns of gainsTable.
namespace gains_table {
enum column : std::size_t {
    decile, freq, min_score, max_score, mean_score, mean_actual, std_actual, cum_mean_actual, cum_lift, width
};
}  // namespace gains_table

// rows: actual, predicted, weight; one row per record, at least three values each (else
// throws a message). With numBins below 1 gainsTable keeps what the caller's record had.
void compute_cont_performance(const row_matrix& rows, int numParams, int numBins, contPerformanceStats& stats);

}  // namespace velquor
