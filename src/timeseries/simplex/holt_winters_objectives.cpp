// The objectives that the minimiser evaluates for the Holt-Winters estimate: one working copy
// of the series per call; the mask is read from aux in place.
#include <cstddef>
#include <vector>

#include "core/text_numbers.h"
#include "timeseries/simplex/holt_winters.h"
#include "timeseries/simplex/holt_winters_recursions.h"
#include "timeseries/simplex/nelder_mead.h"

namespace velquor {

namespace {

bool in_unit_interval(double c) { return c >= 0.0 && c <= 1.0; }

double per_step(double sum, std::size_t n) { return sum / static_cast<double>(n - 1); }

}  // namespace

double holt_winters_sse_level(const std::vector<double>& series, const std::vector<double>& point,
                              const std::vector<double>& aux) {
    const double a = point[1];
    if (!in_unit_interval(a)) return per_step(nelder_mead_penalty, series.size());
    std::vector<double> X(series);
    auto valid = [&aux](std::size_t t) { return aux[t] != 0.0; };
    return per_step(holt_winters_level_run(X, valid, a, {}), series.size());
}

double holt_winters_sse_trend(const std::vector<double>& series, const std::vector<double>& point,
                              const std::vector<double>& aux) {
    const double a = point[1], b = point[2];
    if (!in_unit_interval(a) || !in_unit_interval(b)) return per_step(nelder_mead_penalty, series.size());
    std::vector<double> X(series);
    auto valid = [&aux](std::size_t t) { return aux[t] != 0.0; };
    const double trend0 = holt_winters_first_trend(series, valid);
    return per_step(holt_winters_trend_run(X, valid, a, b, trend0, {}), series.size());
}

double holt_winters_sse_seasonal(const std::vector<double>& series, const std::vector<double>& point,
                                 const std::vector<double>& aux) {
    const std::size_t n = series.size();
    const int p = checked_int(aux[0] + 0.1, "Input frequency must be a positive integer");
    auto valid = [&aux](std::size_t t) { return aux[t + 1] > 0.0; };
    // The start values depend on the data only, but are made on every call, before the range
    // test, so that their failures reach the caller from the first evaluation.
    const std::size_t period = p > 0 ? static_cast<std::size_t>(p) : 0;
    const double trend0 = holt_winters_initial_trend_of(series, valid, period);
    std::vector<double> ring;
    std::vector<std::size_t> counts;
    holt_winters_indices_of(series, valid, period, n / period, ring, counts);

    const double a = point[1], b = point[2], g = point[3];
    if (!in_unit_interval(a) || !in_unit_interval(b) || !in_unit_interval(g)) return per_step(nelder_mead_penalty, n);
    std::vector<double> X(series);
    return per_step(holt_winters_seasonal_run(X, valid, a, b, g, trend0, ring, {}), n);
}

}  // namespace velquor
