/*
 * Builds a table of left.size() + 1 rows: the two headers in row 0, then left[i] and right[i] in
 * row i + 1, so right must be at least as long as left.
 */
#include "timeseries/smoothers/two_column_table.h"

namespace velquor {

CellMatrix two_column_table(const std::string& left_header, const std::string& right_header,
                            const std::vector<double>& left, const std::vector<double>& right) {
    CellMatrix table(left.size() + 1, 2);
    table(0, 0) = left_header;
    table(0, 1) = right_header;
    for (std::size_t i = 0; i < left.size(); ++i) {
        table(i + 1, 0) = left[i];
        table(i + 1, 1) = right[i];
    }
    return table;
}

}  // namespace velquor
