/*
 * Fills the means and univariate tables: one header row, then one row per variable, with the
 * figures taken from column_summary or univariate_stats.
 */
#include "stats/means_report.h"

#include <cmath>
#include <cstdint>

#include "addin/report_table.h"
#include "stats/column_stats.h"
#include "stats/univariate_stats.h"

namespace velquor {

void build_means_table(const std::vector<std::string>& names, const std::vector<std::vector<double>>& values,
                       const std::vector<int>& missing, CellMatrix& result) {
    const auto& [counts, sums, minima, maxima, means, std_devs] = column_summary(values);
    reset_output_table(result, static_cast<uint32_t>(names.size() + 1), 8);
    const char* header[] = {"Variable", "Nmiss", "Freq", "Sum", "Avg", "Stdev", "Min", "Max"};
    for (std::size_t c = 0; c < 8; ++c) result(0, c) = header[c];
    for (std::size_t v = 0; v < names.size(); ++v) {
        const double n = counts[v];
        const std::size_t r = v + 1;
        result(r, 0) = names[v];
        result(r, 1) = missing[v];
        result(r, 2) = n;
        result(r, 3) = sums[v];
        result(r, 4) = means[v];
        // The deviation from column_summary is scaled by sqrt(n / (n - 1)); for n = 4 the factor
        // is about 1.155. Fewer than two values give 0, which avoids a division by zero at n = 1.
        result(r, 5) = n < 2 ? 0.0 : std::sqrt(n / (n - 1.0)) * std_devs[v];
        result(r, 6) = minima[v];
        result(r, 7) = maxima[v];
    }
}

void build_univariate_table(const std::vector<std::string>& names, const std::vector<std::vector<double>>& values,
                            const std::vector<int>& missing, CellMatrix& result) {
    row_matrix stats;
    univariate_stats(values, missing, stats);
    reset_output_table(result, static_cast<uint32_t>(names.size() + 1), 31);
    const char* header[] = {"Variable", "Nmiss", "Freq", "Sum", "Avg", "Stdev", "Min", "Max", "Min",
                            "1%",       "2.5%",  "5%",   "10%", "25%", "50%",   "75%", "90%", "95%",
                            "97.5%",    "99%",   "Max",  "Min", "Min2", "Min3", "Min4", "Min5", "Max1",
                            "Max2",     "Max3",  "Max4", "Max"};
    for (std::size_t c = 0; c < 31; ++c) result(0, c) = header[c];
    for (std::size_t v = 0; v < names.size(); ++v) {
        result(v + 1, 0) = names[v];
        // Each stats row must hold at least 30 figures, written in order after the name under the
        // 30 headings that follow Variable.
        for (std::size_t c = 0; c < 30; ++c) result(v + 1, c + 1) = stats[v][c];
    }
}

}  // namespace velquor
