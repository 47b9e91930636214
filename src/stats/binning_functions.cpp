// The worksheet functions binning and QQ_plot: tables of one numeric column.
#include "core/error.h"
#include "stats/stats_functions.h"

#include <algorithm>
#include <cmath>

#include "addin/frame.h"
#include "addin/report_table.h"
#include "addin/vector_converters.h"
#include "numeric/special_functions.h"
#include "stats/binning.h"

namespace velquor {

namespace {

// One row per bin plus two header rows must fit on a worksheet.
constexpr double max_bins = 1048574.0;

}  // namespace

CellMatrix binning(const CellMatrix& inputData, double lower, double upper, double numBins) {
    std::string name;
    std::vector<double> values;
    column_to_named_vector(inputData, 0, name, values);
    // Checked as a double: a NaN or a huge number never reaches the integer conversion.
    if (!(numBins >= 1.0)) throw velquor::error("Input numBins must be a positive integer");
    // 1048574 bins plus the name row and the header row fill 1048576 worksheet rows.
    if (numBins >= max_bins + 1.0) throw velquor::error("Input numBins must be at most 1048574");
    // A fractional count is truncated: 2.7 asks for 2 bins.
    const int bins = static_cast<int>(numBins);
    const equal_width_binning binned = equal_width_bins(lower, upper, bins, values);
    CellMatrix result;
    // Row 0 holds the column name, row 1 the headers, and bin b fills row b + 2.
    reset_output_table(result, static_cast<uint32_t>(bins + 2), 6);
    result(0, 0) = name;
    const char* header[] = {"Bin", "Min", "Max", "Mid", "Freq", "Percent"};
    for (std::size_t c = 0; c < 6; ++c) result(1, c) = header[c];
    for (std::size_t b = 0; b < static_cast<std::size_t>(bins); ++b) {
        // Bins are numbered from 1 on the sheet.
        result(b + 2, 0) = static_cast<double>(b + 1);
        result(b + 2, 1) = binned.lower_edges[b];
        result(b + 2, 2) = binned.upper_edges[b];
        result(b + 2, 3) = binned.mid_points[b];
        result(b + 2, 4) = binned.counts[b];
        result(b + 2, 5) = binned.fractions[b];
    }
    return result;
}

// Pairs each sorted value with its plotting position and the value normal_quantile_nr returns at
// that position.
CellMatrix QQ_plot(const CellMatrix& inputData) {
    std::string name;
    std::vector<double> values;
    column_to_named_vector(inputData, 0, name, values);
    // Numbers ascend and every NaN sorts after all of them; two NaNs compare equivalent, so the
    // ordering stays a strict weak order.
    std::sort(values.begin(), values.end(), [](double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); });
    const std::size_t n = values.size();
    CellMatrix result;
    // One header row, then one row per value; an empty column gives the header row alone.
    reset_output_table(result, static_cast<uint32_t>(n + 1), 4);
    result(0, 0) = "#";
    result(0, 1) = "Prob level";
    result(0, 2) = "Q";
    result(0, 3) = name;
    for (std::size_t k = 1; k <= n; ++k) {
        // The positions (k - 0.5) / n stay strictly between 0 and 1: for n = 4 they are 0.125,
        // 0.375, 0.625 and 0.875.
        const double p = (static_cast<double>(k) - 0.5) / static_cast<double>(n);
        result(k, 0) = static_cast<double>(k);
        result(k, 1) = p;
        result(k, 2) = normal_quantile_nr(p);
        // Column 3 holds the k-th smallest value, beside the quantile computed at the same
        // position.
        result(k, 3) = values[k - 1];
    }
    return result;
}

VELQUOR_FUNCTION(binning, " Equal interval binning ",
                 range("inputData", " Input data of numerical variable with header in the first row in one column "),
                 number("lower", " Lower boundary for binning "), number("upper", " Upper boundary for binning "),
                 number("numBins", " Number of bins "))

VELQUOR_FUNCTION(QQ_plot, " Tests normality of a univariate sample ",
                 range("inputData", " Input data of numerical variable with header in the first row in one column "))

}  // namespace velquor
