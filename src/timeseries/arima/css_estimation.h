// What arima and sarima share: the bounds table, the search settings, the search itself on
// diff_evol_minimize, and the estimation report.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/error.h"
#include "optim/evolution/diff_evol.h"
#include "platform/xlw/CellMatrix.h"
#include "timeseries/arima/css_standard_errors.h"
#include "timeseries/arima/forecast_table.h"

namespace velquor {

// Parameter labels: "Mean", "AR1".., "MA1".., then "Seasonal AR1".., "Seasonal MA1"...
std::vector<std::string> css_parameter_labels(int p, int q, int P, int Q);

// The bounds of the K parameters. Left out: [m - 5 sd, m + 5 sd] for the mean (with a mean) or
// [0, 0] (without), [-10, 10] for the rest, m and sd those of x (divisor n). Given: two columns,
// the mean's row left out of the table when hasMean is false; rowCountMessage when the rows
// are not the parameters.
void read_parameter_bounds(const CellMatrix& range, bool hasMean, std::size_t K, const std::vector<double>& x,
                           const char* rowCountMessage, std::vector<double>& lower, std::vector<double>& upper);

struct search_settings {
    int maxNumGenerations = 200;
    int seed = 100;
    bool showDetails = false;
};
// maxNumGenerations, seed and showDetails, in that order.
search_settings read_search_settings(const CellMatrix& maxNumGenerations, const CellMatrix& seed,
                                     const CellMatrix& showDetails);

// The estimators' fixed engine settings: F 0.8, CR 0.9, strategy 2, NP 50, nothing stored.
diffEvolControl css_search_control(const std::vector<double>& lower, const std::vector<double>& upper,
                                   const search_settings& settings);

struct css_fit {
    std::vector<std::string> labels;
    std::vector<double> estimates;  // the last recorded best member
    double sse = 0.0, sigma = 0.0, df = 0.0;
    parameter_inference inference;
    diffEvolResult search;
};

// The minimisation and the summary figures; the caller adds the inference.
template <typename Objective>
void run_css_search(Objective& objective, const std::vector<double>& lower, const std::vector<double>& upper,
                    const search_settings& settings, css_fit& fit) {
    diff_evol_minimize(css_search_control(lower, upper, settings), objective, fit.search);
    if (fit.search.bestValues.empty()) throw velquor::error("The parameter search recorded no generation");
    fit.sse = fit.search.bestValues.back();
    fit.estimates = fit.search.bestMembers.back();
    fit.sigma = std::sqrt(fit.sse / fit.df);
}

// Rows of the report: top + 13 + K + n + F, and 7 + G more with the details; in 64 bits and
// refused beyond a table's 32-bit row count.
std::size_t css_report_rows(std::size_t top, std::size_t K, std::size_t n, int numForecast, const search_settings& settings);

// The report below its order block (which the caller writes in rows 0 .. top - 1): SSE, Sigma
// and DF from row `top`, the parameter table, the series with its fitted values and forecasts
// (fitted values from index firstFitted), the search details when asked, and the end row.
CellMatrix css_report(std::size_t top, const css_fit& fit, bool hasMean, const forecast_block& series,
                      std::size_t firstFitted, const search_settings& settings, const std::string& functionName);

}  // namespace velquor
