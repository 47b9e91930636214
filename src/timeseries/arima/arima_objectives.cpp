#include "timeseries/arima/arima_objectives.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "core/error.h"
#include "timeseries/arima/arima_polynomials.h"

namespace velquor {

namespace {

// The conditional recursion over x from `start`; errors has x.size() entries on entry and is
// overwritten. Each prediction goes to sink(t, prediction); returns the sum of squared errors.
template <typename Sink>
double css_recursion(const std::vector<double>& x, double mean, const double* ar, std::size_t a, const double* ma,
                     std::size_t b, std::size_t start, std::vector<double>& errors, Sink sink) {
    const std::size_t n = x.size();
    std::fill(errors.begin(), errors.end(), 0.0);
    double sum = 0.0;
    for (std::size_t t = start; t < n; ++t) {
        double prediction = mean;
        for (std::size_t k = 1; k <= a; ++k) prediction += ar[k - 1] * (x[t - k] - mean);
        const std::size_t reach = std::min(t, b);
        for (std::size_t k = 1; k <= reach; ++k) prediction += ma[k - 1] * errors[t - k];
        sink(t, prediction);
        const double e = x[t] - prediction;
        errors[t] = e;
        sum += e * e;
    }
    return sum;
}

// Explosive points overflow to inf - inf: such a point is the worst there is, not a value that
// no comparison can rank (one NaN at the start would stop the search with nothing found).
double ranked(double sum) { return std::isnan(sum) ? std::numeric_limits<double>::infinity() : sum; }

// The MA lags that a series of n values can reach: lag n and beyond meet no error term.
std::size_t ma_reach(int n) { return n > 0 ? static_cast<std::size_t>(n) - 1 : 0; }

}  // namespace

GenericFunction3::GenericFunction3(int p_, int q_, std::vector<double> x_)
    : p(p_), q(q_), n(static_cast<int>(x_.size())), x(std::move(x_)), errors_(x.size()) {}

double GenericFunction3::operator()(const std::vector<double>& de_param) {
    errors_.resize(x.size());
    const double* ar = de_param.data() + 1;
    return ranked(css_recursion(x, de_param[0], ar, static_cast<std::size_t>(p), ar + p, static_cast<std::size_t>(q),
                                static_cast<std::size_t>(p), errors_, [](std::size_t, double) {}));
}

std::vector<double> GenericFunction3::predictions(const std::vector<double>& de_param) const {
    std::vector<double> out(x.size(), 0.0), errors(x.size());
    const double* ar = de_param.data() + 1;
    css_recursion(x, de_param[0], ar, static_cast<std::size_t>(p), ar + p, static_cast<std::size_t>(q),
                  static_cast<std::size_t>(p), errors, [&](std::size_t t, double f) { out[t] = f; });
    return out;
}

GenericFunctionForSARIMA::GenericFunctionForSARIMA(int p_, int q_, int s_, int P_, int Q_, std::vector<double> x_)
    : p(p_), q(q_), s(s_), P(P_), Q(Q_), n(static_cast<int>(x_.size())), x(std::move(x_)), errors_(x.size()) {}

namespace {

// Checks the length and expands both lists of a SARIMA parameter vector into ar and ma.
void expand_lists(const GenericFunctionForSARIMA& f, const std::vector<double>& de_param, std::vector<double>& ar,
                  std::vector<double>& ma) {
    const std::size_t p = static_cast<std::size_t>(f.p), q = static_cast<std::size_t>(f.q);
    const std::size_t P = static_cast<std::size_t>(f.P), Q = static_cast<std::size_t>(f.Q);
    if (de_param.size() != 1 + p + q + P + Q) throw velquor::error("Dimension not matched in de_param");
    const double* list = de_param.data() + 1;
    const std::size_t period = static_cast<std::size_t>(f.s);
    seasonal_lag_product(list, p, list + p + q, P, period, -1.0, SIZE_MAX, ar);
    seasonal_lag_product(list + p, q, list + p + q + P, Q, period, 1.0, ma_reach(f.n), ma);
}

}  // namespace

double GenericFunctionForSARIMA::operator()(const std::vector<double>& de_param) {
    expand_lists(*this, de_param, ar_, ma_);
    errors_.resize(x.size());
    const std::size_t start = static_cast<std::size_t>(P) * static_cast<std::size_t>(s) + static_cast<std::size_t>(p);
    return ranked(css_recursion(x, de_param[0], ar_.data(), ar_.size(), ma_.data(), ma_.size(), start, errors_,
                                [](std::size_t, double) {}));
}

std::vector<double> GenericFunctionForSARIMA::predictions(const std::vector<double>& de_param) const {
    std::vector<double> ar, ma, errors(x.size()), out(x.size(), 0.0);
    expand_lists(*this, de_param, ar, ma);
    const std::size_t start = static_cast<std::size_t>(P) * static_cast<std::size_t>(s) + static_cast<std::size_t>(p);
    css_recursion(x, de_param[0], ar.data(), ar.size(), ma.data(), ma.size(), start, errors,
                  [&](std::size_t t, double f) { out[t] = f; });
    return out;
}

}  // namespace velquor
