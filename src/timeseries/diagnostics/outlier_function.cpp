// detect_outlier: 1 or 0 per point of a row or column of numbers, laid out like the input.
#include <vector>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "timeseries/diagnostics/diagnostics_functions.h"
#include "timeseries/diagnostics/outliers.h"

namespace velquor {

CellMatrix detect_outlier(const CellMatrix& x, const CellMatrix& numPoints, const CellMatrix& numStdDev) {
    // A single-row range, even one cell, is read as a row, and the flags are written back as a
    // row.
    const bool is_row = x.RowsInStructure() == 1;
    if (!is_row && x.ColumnsInStructure() > 1)
        throw velquor::error("Input data for x must be in one row or one column");
    std::vector<double> values;
    if (is_row) row_to_vector(x, values);
    else column_to_vector(x, values);

    const char* const points_message = "Input numPoints must be a positive integer larger than 1";
    int points = 0;
    arg_to_int_required(numPoints, points, points_message);
    // At least two points are required, so every band holds several values.
    if (points <= 1) throw velquor::error(points_message);

    const char* const sd_message = "Input numStdDev must be a positve number";
    double sds = 0.0;
    arg_to_double_required(numStdDev, sds, sd_message);
    // The negated test also rejects NaN. A value of 0 is accepted, but it collapses the band to
    // the mean, so every point after the first numPoints is flagged 0 under the strict bounds.
    if (!(sds >= 0.0)) throw velquor::error(sd_message);

    const std::vector<int> flags = outlier_flags(values, points, sds);
    // The output has the shape of the input: 1 x N for a row, N x 1 for a column.
    CellMatrix result(is_row ? 1 : flags.size(), is_row ? flags.size() : 1);
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (is_row) result(0, i) = flags[i];
        else result(i, 0) = flags[i];
    }
    return result;
}

VELQUOR_FUNCTION(detect_outlier, " Detects outlier in terms of moving average and standard deviation of a time series data ",
                 range("x", " Input data of univariate time series without header in one row or one column "),
                 range("numPoints", " Number of data points for moving average and standard deviation "),
                 range("numStdDev", " Number of standard deviation "))

}  // namespace velquor
