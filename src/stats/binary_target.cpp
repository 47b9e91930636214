/*
 * Checks that a numeric target has exactly two levels and recodes it in place to 0 and 1. The
 * levels are counted first and the recoding runs only after the count passes, so a rejected target
 * stays untouched.
 */
#include "stats/binary_target.h"

#include "core/text_numbers.h"
#include "core/error.h"
#include "stats/freq_kernels.h"

namespace velquor {

void check_binary_target(std::vector<double>& target, std::vector<double>& levels, row_matrix& table) {
    table.clear();
    count_numeric_levels(target, levels, table);
    if (levels.size() != 2)
        throw velquor::error("Variable have " + int_to_string(static_cast<int>(levels.size())) +
                             " categories. It must be binary");
    recode_binary_target(target, levels);
}

void recode_binary_target(std::vector<double>& target, const std::vector<double>& levels) {
    if (levels[0] == 0.0 && levels[1] == 1.0) return;
    // Levels 2 and 5 give a midpoint of 3.5: each 2 becomes 0 and each 5 becomes 1.
    const double middle = (levels[1] + levels[0]) * 0.5;
    for (double& v : target) v = middle > v ? 0.0 : 1.0;
}

}  // namespace velquor
