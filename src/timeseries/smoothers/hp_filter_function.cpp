// HP_filter: the trend and the cycle of a series by the Hodrick-Prescott filter.
#include <string>
#include <vector>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "core/error.h"
#include "timeseries/diagnostics/series_arguments.h"
#include "timeseries/smoothers/hodrick_prescott.h"
#include "timeseries/smoothers/smoother_functions.h"
#include "timeseries/smoothers/two_column_table.h"

namespace velquor {

// Reads x as a one-column series under a header and lambda as one required number, then returns
// the Hodrick-Prescott trend and cycle of the values as a table headed Trend and Cycle.
CellMatrix HP_filter(const CellMatrix& x, const CellMatrix& lambda) {
    static const series_messages x_messages = {"there is no input data for x", "Input data for x must be in one column",
                                               "Header for variable name must be a string"};
    std::string name;
    std::vector<double> values;
    read_named_series(x, x_messages, name, values);

    const char* const lambda_message = "Input lambda must be a non-negative number";
    double smoothing = 0.0;
    // An empty lambda cell throws lambda_message rather than leaving smoothing at 0.0, so a
    // smoothing value must always be given; 0 passes the check below.
    arg_to_double_required(lambda, smoothing, lambda_message);
    if (smoothing < 0.0) throw velquor::error(lambda_message);

    std::vector<double> trend, cycle;
    // Any status other than hp_success is reported by the one generic message, and nothing of
    // trend or cycle is returned.
    if (hodrick_prescott_trend(values, smoothing, trend, cycle) != hp_success) throw velquor::error("HP_filter failed");
    return two_column_table("Trend", "Cycle", trend, cycle);
}

VELQUOR_FUNCTION(HP_filter, " Performs the HodrickPrescott filter for a time-series data ",
                 range("x", " Input data of univariate time series with header in the first row "),
                 range("lambda", " Non-negative smoothing parameter. Commonly suggested values are: 100 for annual "
                                 "data, 1600 for quarterly data, 14400 for monthly data "))

}  // namespace velquor
