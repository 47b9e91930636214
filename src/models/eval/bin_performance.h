// Performance of a score against a binary target: the rank statistics of every (bad, good)
// pair, the weighted log-likelihood and, when bins are asked for, the gains table with its
// largest KS and the Hosmer-Lemeshow statistic. The model builders print these fields in their
// "Model Performance" blocks.
#pragma once

#include <cstddef>

#include "core/row_matrix.h"

namespace velquor {

struct binPerformanceStats {
    double numRecords = 0.0;     // n
    double numOnes = 0.0;        // N1, the bads (unweighted)
    double numZeros = 0.0;       // N0 = n - N1
    double numPairs = 0.0;       // N1 * N0
    double pctConcordant = 0.0;  // fractions of numPairs
    double pctDiscordant = 0.0;
    double pctTied = 0.0;
    double somersD = 0.0;
    double gamma = 0.0;
    double tauA = 0.0;
    double cStatistic = 0.0;  // area under the ROC curve
    double hlChiSquare = 0.0;
    double hlPValue = 0.0;
    double logLikelihood = 0.0;
    double maxKS = 0.0;
    // One row per bin (highest scores first), then the total row; 13 columns as in
    // bin_table::column.
    row_matrix binTable;
};

// Columns of binTable.
namespace bin_table {
enum column : std::size_t {
    decile, freq, bad, min_score, max_score, mean_score, mean_bad,
    cum_freq, cum_bad, cum_bad_rate, cum_rate, ks, cum_lift, width
};
}  // namespace bin_table

// rows: actual (0 or 1), score, weight; one row per record, at least three values each
// (else throws a message). Fills every field; with numBins below 1 the Hosmer-Lemeshow fields,
// maxKS and binTable keep what the caller's record had. Pair counts are unweighted and exact.
// Actual values whose integer part lies outside the 32-bit range throw a message.
void compute_bin_performance(const row_matrix& rows, int numBins, binPerformanceStats& stats);

// Records and weights in all and of the event level (a 0/1 target equal to 1).
struct binary_target_totals {
    double n = 0.0, ne = 0.0, W = 0.0, We = 0.0;
};
binary_target_totals count_binary_target(const std::vector<double>& y01, const std::vector<double>& weights);

}  // namespace velquor
