/*
 * Builds a two-column table with the title in row 0 and row 1 left blank. Each label and its
 * number go in turn from row 2 on.
 */
#include "timeseries/simplex/results_table.h"

namespace velquor {

CellMatrix titled_results_table(const char* title, std::initializer_list<std::pair<const char*, double>> rows) {
    CellMatrix table(rows.size() + 2, 2);
    table(0, 0) = title;
    std::size_t r = 2;
    for (const auto& [label, number] : rows) {
        table(r, 0) = label;
        table(r, 1) = number;
        ++r;
    }
    return table;
}

}  // namespace velquor
