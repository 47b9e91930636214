/*
 * Sorts numeric rows with std::sort, comparing signed column numbers in the order listed.
 */
#include "data/row_sort.h"

#include <algorithm>
#include <cstdlib>

#include "data/key_order.h"

namespace velquor {

bool compare_rows_by_columns::operator()(const std::vector<double>& x, const std::vector<double>& y) const {
    for (int c : columns) {
        // Example: -2 gives index 1, sorted descending. The absolute value is taken in long long
        // so that INT_MIN cannot overflow.
        const std::size_t k = static_cast<std::size_t>(std::abs(static_cast<long long>(c))) - 1;
        const int r = directed_numeric_order(x[k], y[k], c > 0);
        // The first column that differs decides the order; later columns only break ties.
        if (r != 0) return r < 0;
    }
    // Rows equal on all columns are not "less", which keeps the order strict, as std::sort needs.
    return false;
}

void sort_rows_by_columns(row_matrix& rows, const std::vector<int>& columns) {
    std::sort(rows.begin(), rows.end(), compare_rows_by_columns{columns});
}

}  // namespace velquor
