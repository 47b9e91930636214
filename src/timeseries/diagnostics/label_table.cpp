/*
 * Lays out a title in the top-left cell, then each label and its number on its own row, in the
 * order given.
 */
#include "timeseries/diagnostics/label_table.h"

namespace velquor {

CellMatrix titled_label_table(const std::string& title, std::initializer_list<std::pair<const char*, double>> rows) {
    CellMatrix table(rows.size() + 1, 2);
    table(0, 0) = title;
    std::size_t r = 1;
    for (const auto& [label, number] : rows) {
        table(r, 0) = label;
        table(r, 1) = number;
        ++r;
    }
    return table;
}

}  // namespace velquor
