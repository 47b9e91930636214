/*
 * Computes rank, likelihood and gains-table measures of a score against a 0/1 target.
 * compute_bin_performance counts the bads and gets exact concordant, discordant and tied pair
 * counts from one sorted pass. From these it derives Somers' D, gamma, tau-a and c, and it also
 * sums the weighted log-likelihood. When bins are asked for, it turns summarize_score_bins' output
 * into the gains table, KS and Hosmer-Lemeshow test. Integer counts use overflow-checked 64-bit
 * arithmetic that throws instead of wrapping. count_binary_target separately totals records and
 * weights, overall and for the event level.
 */
#include "models/eval/bin_performance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/text_numbers.h"
#include "core/error.h"
#include "models/eval/score_bins.h"
#include "numeric/special_functions.h"

namespace velquor {

namespace {

// The integer part of an actual value: counts of bads are built from it, so a value whose
// integer part is no int (or a count that would overflow) is refused instead of wrapping.
const std::string actual_out_of_range = "Actual values of the binary target are out of range";

int whole_part(double x) { return checked_int(x, actual_out_of_range); }

// The GCC/Clang builtin stores the wrapped sum in r and returns true on overflow, which is turned
// into the out-of-range error.
std::int64_t checked_add(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r)) throw velquor::error(actual_out_of_range);
    return r;
}

std::int64_t checked_mul(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_mul_overflow(a, b, &r)) throw velquor::error(actual_out_of_range);
    return r;
}

struct scored_record {
    double score;
    std::int64_t ones;  // integer part of the actual value
};

struct pair_counts {
    std::int64_t concordant = 0, discordant = 0, tied = 0;
};

// One descending sort and one pass over the tie groups (exactly equal scores; a NaN equals
// nothing and sorts last): each group meets the bads and goods of every higher score.
pair_counts count_pairs(const row_matrix& rows) {
    std::vector<scored_record> records(rows.size());
    // Column 1 is the score and column 0 the actual value; the integer part of the actual is that
    // record's count of bads.
    for (std::size_t i = 0; i < rows.size(); ++i) records[i] = {rows[i][1], whole_part(rows[i][0])};
    // NaN scores move to the end before sorting, because comparing with NaN breaks the strict weak
    // ordering std::sort needs. Since NaN equals nothing, each NaN record forms its own group.
    const auto numbers_end = std::partition(records.begin(), records.end(),
                                            [](const scored_record& r) { return !std::isnan(r.score); });
    std::sort(records.begin(), numbers_end,
              [](const scored_record& a, const scored_record& b) { return a.score > b.score; });

    pair_counts counts;
    std::int64_t bads_above = 0, goods_above = 0;
    // Example, with (score, actual) pairs 0.9 bad, 0.7 good, 0.7 bad, 0.2 good. The 0.7 group adds
    // 1 concordant (its good below one bad) and 1 tie. The 0.2 good adds 2 concordant. The totals
    // are nc = 3, nd = 0 and nt = 1.
    for (std::size_t s = 0; s < records.size();) {
        std::size_t e = s + 1;
        std::int64_t ones = records[s].ones;
        while (e < records.size() && records[e].score == records[s].score) ones = checked_add(ones, records[e++].ones);
        const std::int64_t zeros = static_cast<std::int64_t>(e - s) - ones;
        counts.concordant = checked_add(counts.concordant, checked_mul(zeros, bads_above));
        counts.discordant = checked_add(counts.discordant, checked_mul(ones, goods_above));
        counts.tied = checked_add(counts.tied, checked_mul(zeros, ones));
        bads_above = checked_add(bads_above, ones);
        goods_above = checked_add(goods_above, zeros);
        s = e;
    }
    return counts;
}

// ln of a probability, with certainty (within machine epsilon) taken as ln(epsilon).
double guarded_log(double p) {
    // Probabilities at or near 0 are caught, so a prediction of exactly 0 or 1 contributes
    // ln(epsilon) ≈ -36.04 instead of minus infinity.
    constexpr double epsilon = 2.220446049250313e-16;
    return std::fabs(p) <= epsilon ? std::log(epsilon) : std::log(p);
}

double log_likelihood(const row_matrix& rows) {
    double sum = 0.0;
    for (const std::vector<double>& row : rows) {
        const double y = row[0], p = row[1], w = row[2];
        // Example: y = 1, p = 0.8 and w = 2 add 2·ln 0.8 ≈ -0.446; with y = 0 only the ln(1 - p)
        // term counts.
        sum += w * (y * guarded_log(p) + (1.0 - y) * guarded_log(1.0 - p));
    }
    return sum;
}

// The bin table, maxKS and the Hosmer-Lemeshow statistic from the score bins.
void fill_bins(const row_matrix& rows, int numBins, binPerformanceStats& stats) {
    using namespace bin_table;
    // Row 0 of the summary holds the totals over all records and rows 1 to G hold one bin each, so
    // bins is G.
    const row_matrix summary = summarize_score_bins(rows, numBins);
    const std::vector<double>& all = summary[0];
    const double total_freq = all[score_bin::weight], total_bad = all[score_bin::actual_sum];
    const std::size_t bins = summary.size() - 1;

    row_matrix table(bins + 1, std::vector<double>(width, 0.0));
    double cum_freq = 0.0, cum_bad = 0.0, max_ks = 0.0, chi_square = 0.0;
    for (std::size_t b = 0; b < bins; ++b) {
        const std::vector<double>& s = summary[b + 1];
        std::vector<double>& row = table[b];
        const double freq = s[score_bin::weight], bad = s[score_bin::actual_sum], mean_score = s[score_bin::score_mean];
        cum_freq += freq;
        cum_bad += bad;
        row[decile] = static_cast<double>(b + 1);
        row[bin_table::freq] = freq;
        row[bin_table::bad] = bad;
        row[min_score] = s[score_bin::score_min];
        row[max_score] = s[score_bin::score_max];
        row[bin_table::mean_score] = mean_score;
        row[mean_bad] = s[score_bin::actual_mean];
        row[bin_table::cum_freq] = cum_freq;
        row[bin_table::cum_bad] = cum_bad;
        row[cum_bad_rate] = cum_bad / cum_freq;
        row[cum_rate] = cum_bad / total_bad;
        // The goods are weight minus bad weight, so KS is the gap between the cumulative shares of
        // bads and of goods at this bin.
        row[ks] = std::fabs(cum_bad / total_bad - (cum_freq - cum_bad) / (total_freq - total_bad));
        row[cum_lift] = (cum_bad / cum_freq) / (total_bad / total_freq);
        if (row[ks] > max_ks) max_ks = row[ks];
        // The Hosmer-Lemeshow term is (observed - expected)² / variance, with the bin's mean score
        // as the expected rate. Example: bad 3, mean 0.2, freq 10 give a gap of 1 and a variance
        // of 1.6, adding 0.625. The 1e-20 keeps a mean of 0 or 1 from dividing by zero.
        const double gap = bad - mean_score * freq;
        chi_square += gap * gap / ((1.0 - mean_score) * mean_score * freq + 1e-20);
    }

    // The total row leaves its decile cell at 0; the report writes "Total" there.
    std::vector<double>& total = table[bins];
    total[freq] = total_freq;
    total[bad] = total_bad;
    total[min_score] = all[score_bin::score_min];
    total[max_score] = all[score_bin::score_max];
    total[mean_score] = all[score_bin::score_mean];
    total[mean_bad] = all[score_bin::actual_mean];
    total[bin_table::cum_freq] = cum_freq;
    total[bin_table::cum_bad] = cum_bad;
    total[cum_bad_rate] = cum_bad / cum_freq;
    total[cum_rate] = cum_bad / total_bad;
    total[ks] = max_ks;
    total[cum_lift] = (cum_bad / cum_freq) / (total_bad / total_freq);

    stats.maxKS = max_ks;
    stats.binTable = std::move(table);
    stats.hlChiSquare = chi_square;
    // g - 2 degrees of freedom with g = max(G, 3). A chi-square that is not finite (a bin whose
    // weights sum to 0) has no tail probability, rather than failing the whole report.
    const double degrees = static_cast<double>(std::max<std::size_t>(bins, 3) - 2);
    // Halving both the degrees of freedom and the statistic turns gammp into the chi-square
    // distribution function. Example: 10 bins give 8 degrees of freedom, and 2 bins give 1.
    stats.hlPValue = std::isfinite(chi_square) ? 1.0 - gammp(degrees * 0.5, chi_square * 0.5) : std::nan("");
}

}  // namespace

void compute_bin_performance(const row_matrix& rows, int numBins, binPerformanceStats& stats) {
    require_three_columns(rows);
    const std::int64_t n = static_cast<std::int64_t>(rows.size());
    std::int64_t ones = 0;
    // Adding 0.1 before taking the integer part lets an actual stored as 0.9999999 count as 1
    // (1.0999999 → 1); count_pairs takes the plain integer part.
    for (const std::vector<double>& row : rows) ones = checked_add(ones, whole_part(row[0] + 0.1));
    const std::int64_t zeros = n - ones;
    const pair_counts pairs = count_pairs(rows);

    const double n1 = static_cast<double>(ones), n0 = static_cast<double>(zeros), records = static_cast<double>(n);
    const double nc = static_cast<double>(pairs.concordant), nd = static_cast<double>(pairs.discordant),
                 nt = static_cast<double>(pairs.tied);
    stats.numRecords = records;
    stats.numOnes = n1;
    stats.numZeros = n0;
    stats.numPairs = static_cast<double>(checked_mul(ones, zeros));
    // With no bads or no goods, numPairs is 0 and these ratios follow IEEE division to NaN or
    // infinity instead of throwing.
    stats.pctConcordant = nc / stats.numPairs;
    stats.pctDiscordant = nd / stats.numPairs;
    stats.pctTied = nt / stats.numPairs;
    // With the counts traced in count_pairs (nc 3, nd 0, nt 1, N1 = N0 = 2, n = 4): D = 0.75,
    // gamma = 1, tau-a = 2·3/4/3 = 0.5 and c = (3 + 0.5)/4 = 0.875.
    stats.somersD = (nc - nd) / n1 / n0;
    stats.gamma = (nc - nd) / (nc + nd);
    stats.tauA = 2.0 * (nc - nd) / records / (records - 1.0);
    stats.cStatistic = (nc + nt / 2.0) / n1 / n0;
    stats.logLikelihood = log_likelihood(rows);

    if (numBins >= 1) fill_bins(rows, numBins, stats);
}

binary_target_totals count_binary_target(const std::vector<double>& y01, const std::vector<double>& weights) {
    binary_target_totals t;
    t.n = static_cast<double>(y01.size());
    for (std::size_t i = 0; i < y01.size(); ++i) {
        // weights needs at least y01's length. Every record's weight goes into W, and only an
        // exact 1.0 counts as an event.
        t.W += weights[i];
        if (y01[i] == 1.0) {
            t.ne += 1.0;
            t.We += weights[i];
        }
    }
    return t;
}

}  // namespace velquor
