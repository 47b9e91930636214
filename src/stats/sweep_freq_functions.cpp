// matrix_sweep and matrix_freq: the two matrix functions built on the frequency counting.
#include <algorithm>

#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "stats/stats_functions.h"
#include "matrix/matrix_tables.h"
#include "matrix/sweep.h"
#include "stats/freq_kernels.h"
#include "stats/freq_report.h"

namespace velquor {

// Pivots are 1-based on the sheet and passed 0-based to sweep_operator.
CellMatrix matrix_sweep(const CellMatrix& matrix, const CellMatrix& pivotIndexes) {
    const row_matrix A = range_to_matrix(matrix);
    // k bounds the pivots. A 3x5 matrix allows 1 to 3, and leaving pivotIndexes out sweeps 1, 2
    // and 3 in that order.
    const std::size_t k = std::min(matrix.RowsInStructure(), matrix.ColumnsInStructure());
    std::vector<double> values;
    range_to_vector_optional(pivotIndexes, values, "Input pivot indexes must be numbers");
    if (values.empty())
        for (std::size_t v = 1; v <= k; ++v) values.push_back(static_cast<double>(v));
    std::vector<double> levels;
    row_matrix counts;
    // Distinct values are counted as levels, so fewer levels than values means a repeat. For
    // example, {1, 2, 1} gives two levels and throws.
    count_numeric_levels(values, levels, counts);
    if (levels.size() != values.size()) throw velquor::error("Input pivot indexes must be unique");
    std::vector<int> pivots;
    pivots.reserve(values.size());
    for (double v : values) {
        // The negated test also refuses NaN. A fractional index inside the range passes and is
        // truncated, so 2.5 becomes pivot 1.
        if (!(v >= 1.0 && v <= static_cast<double>(k)))
            throw velquor::error(
                "Pivot indexes must be less than or equal to the smaller of the number of rows and the number of "
                "columns for a given matrix");
        pivots.push_back(static_cast<int>(v - 1.0));
    }
    return numbers_table(sweep_operator(A, pivots), true);
}

CellMatrix matrix_freq(const CellMatrix& matrix, const CellMatrix& includeMissing) {
    std::vector<std::string> texts;
    int missing = 0;
    // missing receives a count from the reader and goes to build_freq_table together with the
    // texts.
    range_to_text_list(matrix, texts, missing);
    // The list comes trimmed at the end; a leading blank does not make another value either.
    for (std::string& t : texts) trim_string(t, -1);
    const int flag = read_include_missing(includeMissing);
    CellMatrix table;
    // The table's variable heading is always the fixed name x.
    build_freq_table("x", texts, missing, flag, table);
    return table;
}

VELQUOR_FUNCTION(matrix_sweep, " Sweeps a matrix given Pivot indexes ", range("matrix", " Input matrix "),
                 range("pivotIndexes",
                       " Optional: pivot indexes for sweep. Default: all possible indexes for a given matrix "))
VELQUOR_FUNCTION(matrix_freq, " Creates a frequency table given a matrix ",
                 range("matrix", " Input matrix. The elements could be strings, numbers, or missing. The missing "
                                 "values are counted or not depending on the input includeMissing "),
                 range("includeMissing", " Optional: binary flag 0 or 1. When the flag is 1 (0), the missings are "
                                         "included (not included) in frequency table. Default: 0 "))

}  // namespace velquor
