#include "stats/freq_report.h"

#include <cstdint>

#include "addin/arg_converters.h"
#include "addin/report_table.h"
#include "core/error.h"
#include "stats/freq_kernels.h"

namespace velquor {

void build_freq_table(std::string name, const std::vector<std::string>& values, const int& missing,
                      const int& includeMissing, CellMatrix& block) {
    const label_levels counted = count_label_levels(values);
    const bool numeric = counted.numeric;
    const std::vector<double>& numeric_levels = counted.numeric_levels;
    const std::vector<std::string>& text_levels = counted.text_levels;
    const row_matrix& table = counted.table;
    const std::size_t levels = table.size();
    const bool missing_row = includeMissing == 1 && missing >= 1;
    reset_output_table(block, static_cast<uint32_t>(levels + (missing_row ? 3 : 2)), 5);
    block(0, 0) = name;
    block(0, 1) = "Freq";
    block(0, 2) = "Percent";
    block(0, 3) = "CumFreq";
    block(0, 4) = "CumPercent";
    const double total = static_cast<double>(values.size()) + (missing_row ? missing : 0);
    double running = 0.0;
    for (std::size_t i = 0; i < levels; ++i) {
        const double freq = table[i][0];
        running += freq;
        if (numeric)
            block(i + 1, 0) = numeric_levels[i];
        else
            block(i + 1, 0) = text_levels[i];
        block(i + 1, 1) = freq;
        block(i + 1, 2) = freq / total;
        block(i + 1, 3) = running;
        block(i + 1, 4) = running / total;
    }
    if (missing_row) {
        running += missing;
        block(levels + 1, 0) = "Missing";
        block(levels + 1, 1) = static_cast<double>(missing);
        block(levels + 1, 2) = missing / total;
        block(levels + 1, 3) = running;
        block(levels + 1, 4) = running / total;
    }
}

void build_freq_report(const std::vector<std::string>& names, const std::vector<std::vector<std::string>>& values,
                       const std::vector<int>& missing, const int& includeMissing, CellMatrix& result) {
    reset_output_table(result, 2, 5);
    result(0, 0) = "Frequency tables";
    CellMatrix block;
    for (std::size_t v = 0; v < names.size(); ++v) {
        build_freq_table(names[v], values[v], missing[v], includeMissing, block);
        result.PushBottom(block);
    }
}

int read_include_missing(const CellMatrix& includeMissing) {
    int flag = 0;
    arg_to_int(includeMissing, flag, "Input includeMissing must be 0 or 1");
    if (flag != 0 && flag != 1) throw velquor::error("Input includeMissing must be 0 or 1");
    return flag;
}

}  // namespace velquor
