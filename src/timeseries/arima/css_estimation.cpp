#include "timeseries/arima/css_estimation.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/report_table.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "stats/column_stats.h"
#include "timeseries/arima/arima_arguments.h"

namespace velquor {

std::vector<std::string> css_parameter_labels(int p, int q, int P, int Q) {
    std::vector<std::string> labels{"Mean"};
    const std::pair<const char*, int> groups[] = {{"AR", p}, {"MA", q}, {"Seasonal AR", P}, {"Seasonal MA", Q}};
    for (const auto& [prefix, count] : groups)
        for (int k = 1; k <= count; ++k) labels.push_back(prefix + int_to_string(k));
    return labels;
}

void read_parameter_bounds(const CellMatrix& range, bool hasMean, std::size_t K, const std::vector<double>& x,
                           const char* rowCountMessage, std::vector<double>& lower, std::vector<double>& upper) {
    if (is_empty_argument(range)) {
        double min = 0.0, max = 0.0, mean = 0.0, sd = 0.0;
        min_max_mean_std(x, min, max, mean, sd);
        lower.assign(K, -10.0);
        upper.assign(K, 10.0);
        lower[0] = hasMean ? mean - 5.0 * sd : 0.0;
        upper[0] = hasMean ? mean + 5.0 * sd : 0.0;
        return;
    }
    if (range.RowsInStructure() == 0 || range.ColumnsInStructure() != 2)
        throw velquor::error("Input lowerAndUpperBound must be in 2 columns: lower bound and upper bound");
    column_j_to_vector(range, 0, lower);
    column_j_to_vector(range, 1, upper);
    if (!hasMean) {
        lower.insert(lower.begin(), 0.0);
        upper.insert(upper.begin(), 0.0);
    }
    if (lower.size() != K) throw velquor::error(rowCountMessage);
    for (std::size_t k = 0; k < K; ++k)
        if (lower[k] > upper[k])
            throw velquor::error("lower bound must be less than or equal to upper bound in lowerAndUpperBound");
}

search_settings read_search_settings(const CellMatrix& maxNumGenerations, const CellMatrix& seed,
                                     const CellMatrix& showDetails) {
    search_settings settings;
    const char* const generations_message = "Input maxNumGenerations must be a positive integer";
    arg_to_int(maxNumGenerations, settings.maxNumGenerations, generations_message);
    if (settings.maxNumGenerations < 1) throw velquor::error(generations_message);
    settings.seed = read_non_negative_int(seed, "Input seed must be a non-negative integer", 100);
    arg_to_bool(showDetails, settings.showDetails, "Input showDetails must be either TRUE or FALSE");
    return settings;
}

diffEvolControl css_search_control(const std::vector<double>& lower, const std::vector<double>& upper,
                                   const search_settings& settings) {
    diffEvolControl control;
    control.valueToReach = std::numeric_limits<double>::lowest();
    control.scaleFactor = 0.8;
    control.crossoverRate = 0.9;
    control.alwaysReplace = false;
    control.lowerBounds = lower;
    control.upperBounds = upper;
    control.tracePeriod = 0;
    control.strategy = 2;
    control.numParams = static_cast<int>(lower.size());
    control.populationSize = 50;
    control.maxGenerations = settings.maxNumGenerations;
    // One past the last generation, so nothing is stored (held below INT_MAX's wrap).
    control.storeFrom = settings.maxNumGenerations < INT_MAX ? settings.maxNumGenerations + 1 : INT_MAX;
    control.storeEvery = 1;
    control.recheckWinner = false;
    control.averageWinner = true;
    control.pBestFraction = 0.1;
    control.seed = settings.seed;
    return control;
}

std::size_t css_report_rows(std::size_t top, std::size_t K, std::size_t n, int numForecast,
                            const search_settings& settings) {
    std::uint64_t rows = saturating_sum(top + 13 + K, saturating_sum(n, static_cast<std::uint64_t>(numForecast)));
    if (settings.showDetails) rows = saturating_sum(rows, 7 + static_cast<std::uint64_t>(settings.maxNumGenerations));
    return checked_table_rows(rows);
}

CellMatrix css_report(std::size_t top, const css_fit& fit, bool hasMean, const forecast_block& series,
                      std::size_t firstFitted, const search_settings& settings, const std::string& functionName) {
    const std::size_t K = fit.estimates.size(), n = series.x.size(), F = series.forecast.size();
    const std::size_t G = fit.search.bestValues.size();
    const std::size_t rows = css_report_rows(top, K, n, static_cast<int>(F), settings);
    CellMatrix table(rows, settings.showDetails ? std::max<std::size_t>(7, K + 2) : 7);

    const char* const figures[] = {"SSE", "Sigma", "DF"};
    const double values[] = {fit.sse, fit.sigma, fit.df};
    for (std::size_t k = 0; k < 3; ++k) {
        table(top + k, 0) = figures[k];
        table(top + k, 1) = values[k];
    }
    table(top + 4, 0) = "Model Parameter Estimates";
    const char* const heads[] = {"#", "Variable", "Estimate", "Standard Error", "t value", "P Value"};
    for (std::size_t c = 0; c < 6; ++c) table(top + 6, c) = heads[c];
    for (std::size_t i = 0; i < K; ++i) {
        const std::size_t r = top + 7 + i;
        table(r, 0) = static_cast<double>(i + 1);
        table(r, 1) = fit.labels[i];
        if (i == 0 && !hasMean) {
            for (std::size_t c = 2; c < 6; ++c) table(r, c) = "NA";
            continue;
        }
        table(r, 2) = fit.estimates[i];
        table(r, 3) = fit.inference.standardErrors[i];
        table(r, 4) = fit.inference.tValues[i];
        table(r, 5) = fit.inference.pValues[i];
    }
    write_forecast_block(table, top + 8 + K, series, firstFitted, "Time Series Estimation", series.name + " Predicted");

    std::size_t end = top + 12 + K + n + F;  // E + 2, E the last row of the series block
    if (settings.showDetails) {
        const std::size_t e = end - 2;
        table(e + 2, 0) = "Parameter Estimation Details in Differential Evolution Solver";
        table(e + 4, 0) = "Optimal Solution";
        table(e + 7, 0) = "Generation";
        table(e + 5, 0) = "Value";
        table(e + 5, 1) = fit.sse;
        for (std::size_t r : {e + 4, e + 7}) {
            table(r, 1) = "SSE";
            for (std::size_t k = 0; k < K; ++k) table(r, 2 + k) = fit.labels[k];
        }
        for (std::size_t k = 0; k < K; ++k) table(e + 5, 2 + k) = fit.estimates[k];
        for (std::size_t g = 0; g < G; ++g) {
            const std::size_t r = e + 8 + g;
            table(r, 0) = static_cast<double>(g + 1);
            table(r, 1) = fit.search.bestValues[g];
            for (std::size_t k = 0; k < K; ++k) table(r, 2 + k) = fit.search.bestMembers[g][k];
        }
        end = e + 9 + G;
    }
    table(end, 0) = end_of_output_marker + functionName;
    return table;
}

}  // namespace velquor
