// Holt-Winters exponential smoothing of a series with gaps: type 1 (level), type 2 (level and
// additive trend), type 3 (level, additive trend and multiplicative seasonality). Plain vectors
// in and out; the series' first value must be valid and at least two values valid.
//
// Parameter vectors are 1-based as the minimiser's: [*, alpha, beta, gamma] as far as the type
// has constants. A missing value is replaced, in a working copy, by its one-step fitted value,
// so it adds nothing to the error sum, whose divisor stays n - 1.
#pragma once

#include <cstddef>
#include <vector>

namespace velquor {

// The objectives of types 1, 2 and 3 for the minimiser: the mean squared one-step error, or the
// penalty / (n - 1) when a constant lies outside [0, 1]. aux is the mask as 1.0 / 0.0 (type 3:
// the period first, then the mask).
double holt_winters_sse_level(const std::vector<double>& series, const std::vector<double>& point,
                              const std::vector<double>& aux);
double holt_winters_sse_trend(const std::vector<double>& series, const std::vector<double>& point,
                              const std::vector<double>& aux);
double holt_winters_sse_seasonal(const std::vector<double>& series, const std::vector<double>& point,
                                 const std::vector<double>& aux);

// The initial trend of type 3, from pairs one period apart in the first two seasons (or in the
// one complete season and the part after it).
double holt_winters_initial_trend(const std::vector<double>& series, const std::vector<bool>& mask, int p);
// n values: the first p are the initial seasonal indices from the first m complete seasons
// (unscaled means of value / season mean), the others 0.
std::vector<double> holt_winters_seasonal_indices(const std::vector<double>& series, const std::vector<bool>& mask,
                                                  int p, int m);

// Estimates the constants by Nelder-Mead from alpha 0.3, beta 0.1, gamma 0.1. Returns
// [mean squared error, alpha(, beta(, gamma))]; converged is the minimiser's report.
std::vector<double> do_Holt_Winters(const std::vector<double>& series, const std::vector<bool>& mask, int type, int p,
                                    bool& converged);

// The refusals of holt_winters_smooth before any work: the type, too few constants, fewer than
// two values, and for type 3 the period and the seasonal factors that the forecasts would read.
void check_holt_winters_inputs(int type, std::size_t n, const std::vector<double>& params,
                               const std::vector<double>& initial_trend, int p,
                               const std::vector<double>& initial_indices, std::size_t H);

// The refusals met next, where start values not given are estimated from the series (type 2:
// the first trend; type 3: the initial trend, then the seasonal indices), made on their own.
// The estimate's search meets the type-3 ones at its first step.
void check_holt_winters_start_values(int type, const std::vector<double>& series, const std::vector<bool>& mask,
                                     int p, bool trend_given, bool indices_given);

// Smooths with the constants of params (entries 1..3; entry 0 ignored). An empty initial_trend
// or initial_indices is estimated from the data. Fills level, trend, seasonal (n values) and
// fitted (n one-step values, then H forecasts); returns the mean squared one-step error.
// Type-3 forecasts read the factors of the last p positions, so with forecasts asked and a
// given trend, fewer values than p fail: "Number of input seasonalIndices must not be larger
// than the number of data points".
double holt_winters_smooth(int type, const std::vector<double>& series, const std::vector<bool>& mask,
                           const std::vector<double>& params, const std::vector<double>& initial_trend, int p,
                           const std::vector<double>& initial_indices, std::size_t H, std::vector<double>& level,
                           std::vector<double>& trend, std::vector<double>& seasonal, std::vector<double>& fitted);

// A smoothing run as reported: the type, the constants (1-based, entry 0 unused), the mean
// squared one-step error and the paths of holt_winters_smooth.
struct holt_winters_run {
    int type;
    std::vector<double> params;  // 1-based: [*, alpha(, beta(, gamma))]
    double mse;
    std::vector<double> level, trend, seasonal, fitted;
};

// Estimates, then smooths with the estimated constants and H forecasts. Under force a search
// that does not converge is repeated with the next simpler type (run.type is the type fitted);
// else "Cannot find a stable solution in Holt_Winters model type <type>".
holt_winters_run fit_holt_winters(const std::vector<double>& series, const std::vector<bool>& mask, int type, int p,
                                  bool force, std::size_t H);

}  // namespace velquor
