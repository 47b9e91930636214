// Mann_Kendall_trend_test: S, its variance, tau, Z and the two-sided p-value of one series.
#include <string>
#include <vector>

#include "addin/frame.h"
#include "timeseries/diagnostics/diagnostics_functions.h"
#include "timeseries/diagnostics/label_table.h"
#include "timeseries/diagnostics/mann_kendall.h"
#include "timeseries/diagnostics/series_arguments.h"

namespace velquor {

// frequency is registered and accepted but not read: the test is always the plain one.
CellMatrix Mann_Kendall_trend_test(const CellMatrix& x, const CellMatrix& /*frequency*/) {
    std::string name;
    std::vector<double> values;
    read_named_series(x, x_series_messages, name, values);
    const mann_kendall_result r = mann_kendall_test(values);

    return titled_label_table("Mann-Kendall trend test", {{"S", r.s},
                                                          {"Variance of S", r.variance},
                                                          {"D", r.d},
                                                          {"tau", r.tau},
                                                          {"Z", r.z},
                                                          {"p-value", r.p_value}});
}

VELQUOR_FUNCTION(Mann_Kendall_trend_test, " Tests if a time series has a trend ",
                 range("x", " Input data of univariate time series with header in the first row "),
                 range("frequency", " Optional: number of data points per period with seasonality. Default: 1 "))

}  // namespace velquor
