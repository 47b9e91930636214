/*
 * Copies the pairs into a two-column row matrix so each y moves with its x through the row sort,
 * then splits the sorted rows back into two vectors.
 */
#include "timeseries/smoothers/sorted_pairs.h"

#include "core/matrix_utils.h"
#include "data/row_sort.h"

namespace velquor {

void sort_pairs_by_x(const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& sorted_x,
                     std::vector<double>& sorted_y) {
    row_matrix pairs = new_matrix(x.size(), 2);
    for (std::size_t i = 0; i < x.size(); ++i) {
        pairs[i][0] = x[i];
        pairs[i][1] = y[i];
    }
    sort_rows_by_columns(pairs, {1});
    sorted_x = matrix_column(pairs, 0);
    sorted_y = matrix_column(pairs, 1);
}

}  // namespace velquor
