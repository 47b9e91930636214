#include "stats/means_report.h"

#include <cmath>
#include <cstdint>

#include "addin/report_table.h"
#include "stats/column_stats.h"

namespace velquor {

void build_means_table(const std::vector<std::string>& names, const std::vector<std::vector<double>>& values,
                       const std::vector<int>& missing, CellMatrix& result) {
    std::vector<int> counts;
    std::vector<double> sums, minima, maxima, means, std_devs;
    column_summary(values, counts, sums, minima, maxima, means, std_devs);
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
        result(r, 5) = n < 2 ? 0.0 : std::sqrt(n / (n - 1.0)) * std_devs[v];
        result(r, 6) = minima[v];
        result(r, 7) = maxima[v];
    }
}

}  // namespace velquor
