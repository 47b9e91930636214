// Box_white_noise_test: the Ljung-Box or Box-Pierce statistic of a series with its chi-square
// p-value.
#include <string>
#include <vector>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "core/error.h"
#include "multivariate/corresp/chi_square_tail.h"
#include "timeseries/diagnostics/box_statistics.h"
#include "timeseries/diagnostics/diagnostics_functions.h"
#include "timeseries/diagnostics/label_table.h"
#include "timeseries/diagnostics/sample_correlations.h"
#include "timeseries/diagnostics/series_arguments.h"

namespace velquor {

namespace {

// The method's names after upper-casing: true for Ljung-Box, false for Box-Pierce.
bool is_ljung_box(const std::string& method) {
    for (const char* name : {"BOX-LJUNG", "BOX_LJUNG", "LJUNG-BOX", "LJUNG_BOX", "LJUNG"})
        if (method == name) return true;
    for (const char* name : {"BOX-PIERCE", "BOX_PIERCE", "PIERCE-BOX", "PIERCE_BOX", "PIERCE"})
        if (method == name) return false;
    throw velquor::error("Input method must be either BOX_LJUNG or BOX_PIERCE");
}

}  // namespace

CellMatrix Box_white_noise_test(const CellMatrix& x, const CellMatrix& maxLag, const CellMatrix& method,
                                const CellMatrix& numParams) {
    std::string name;
    std::vector<double> values;
    read_named_series(x, x_series_messages, name, values);
    const std::size_t n = values.size();

    const int lags = read_int_at_least(maxLag, 1, 1, "Input maxLag must be a positive integer");
    if (static_cast<std::size_t>(lags) >= n)
        throw velquor::error("Input maxLag must be less than the number of the data points");

    const int params = read_int_at_least(numParams, 0, 0, "Input numParams must be a non-negative integer");
    if (lags - params <= 0) throw velquor::error("Input maxLag must be larger than numParams");
    const int df = lags - params;

    // The autocorrelations come before the method is read, so a bad method is reported last.
    const std::vector<double> r = sample_acf(values, lags);

    std::string title = "BOX-LJUNG";
    arg_to_string(method, title, "Input method must be a string");
    for (char& c : title) c = ascii_toupper(c);
    const double q = is_ljung_box(title) ? ljung_box_statistic(r, n) : box_pierce_statistic(r, n);
    // Where the incomplete gamma's 100-term series gives up (df in the high hundreds, Q near
    // df) boost's regularised upper gamma answers; a NaN Q keeps the continued fraction's failure.
    const double p = chi_square_upper_tail(df, q);

    return titled_label_table(title + " test", {{"Chi-Square", q}, {"DF", df}, {"P-Value", p}});
}

VELQUOR_FUNCTION(Box_white_noise_test, " Tests if a time series is a white noise by Box-Ljung or Box-Pierce test ",
                 range("x", " Input data of univariate time series with header in the first row "),
                 range("maxLag", " Optional: maximum lag for autocorrelation. Default: 1 "),
                 range("method", " Optional: Box-Ljung or Box-Pierce. Default: Box-Ljung "),
                 range("numParams", " Optional: number of parameters. Default: 0 (without model) "))

}  // namespace velquor
