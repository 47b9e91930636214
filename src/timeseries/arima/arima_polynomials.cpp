#include "timeseries/arima/arima_polynomials.h"

#include <cstddef>

namespace {

// 1 + sign c_1 B + ... as a full polynomial, element 0 the constant.
std::vector<double> polynomial_of(const std::vector<double>& list, double sign) {
    std::vector<double> c(list.size() + 1);
    c[0] = 1.0;
    for (std::size_t k = 0; k < list.size(); ++k) c[k + 1] = sign * list[k];
    return c;
}

// a(B) b(B^s), both full polynomials.
std::vector<double> seasonal_product(const std::vector<double>& a, std::size_t s, const std::vector<double>& b) {
    std::vector<double> c(a.size() + (b.size() - 1) * s);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j) c[i + j * s] += b[j] * a[i];
    return c;
}

// c(B) (1 - B^lag).
std::vector<double> times_difference(const std::vector<double>& c, std::size_t lag) {
    std::vector<double> r(c.size() + lag);
    for (std::size_t k = 0; k < c.size(); ++k) {
        r[k] += c[k];
        r[k + lag] -= c[k];
    }
    return r;
}

// The lags 1.. of a full polynomial, multiplied by sign.
std::vector<double> lags_of(const std::vector<double>& c, double sign) {
    std::vector<double> r(c.size() - 1);
    for (std::size_t k = 1; k < c.size(); ++k) r[k - 1] = sign * c[k];
    return r;
}

}  // namespace

std::vector<double> difference_series(const std::vector<double>& x, int d) {
    std::vector<double> y = x;
    const std::size_t n = y.size();
    for (std::size_t r = 1; r <= static_cast<std::size_t>(d); ++r)
        for (std::size_t i = 0; i + r < n; ++i) y[i] = y[i + 1] - y[i];
    y.resize(n - static_cast<std::size_t>(d));
    return y;
}

std::vector<double> seasonal_difference_series(const std::vector<double>& x, int d, int s, int D) {
    std::vector<double> y = x;
    long long len = static_cast<long long>(y.size());
    auto pass = [&](long long lag) {
        len -= lag;
        for (long long i = 0; i < len; ++i) y[i] = y[i + lag] - y[i];
    };
    for (int k = 0; k < D && len > 0; ++k) pass(s);
    for (int k = 0; k < d && len > 0; ++k) pass(1);
    y.resize(len > 0 ? static_cast<std::size_t>(len) : 0);
    return y;
}

std::vector<double> integrate_ar_polynomial(const std::vector<double>& ar, int d) {
    std::vector<double> r = ar;
    for (int pass = 0; pass < d; ++pass) {
        const std::size_t m = r.size();
        std::vector<double> next(m + 1);
        if (m == 0) {
            next[0] = 1.0;
        } else {
            next[0] = r[0] + 1.0;
            for (std::size_t k = 1; k < m; ++k) next[k] = r[k] - r[k - 1];
            next[m] = -r[m - 1];
        }
        r.swap(next);
    }
    return r;
}

std::vector<double> expand_seasonal_ar(const std::vector<double>& ar, int s, const std::vector<double>& seasonalAr) {
    return lags_of(seasonal_product(polynomial_of(ar, -1.0), static_cast<std::size_t>(s),
                                    polynomial_of(seasonalAr, -1.0)),
                   -1.0);
}

std::vector<double> expand_seasonal_ma(const std::vector<double>& ma, int s, const std::vector<double>& seasonalMa) {
    return lags_of(
        seasonal_product(polynomial_of(ma, 1.0), static_cast<std::size_t>(s), polynomial_of(seasonalMa, 1.0)), 1.0);
}

std::vector<double> expand_sarima_ar(const std::vector<double>& ar, int d, int s, const std::vector<double>& seasonalAr,
                                     int D) {
    std::vector<double> c =
        seasonal_product(polynomial_of(ar, -1.0), static_cast<std::size_t>(s), polynomial_of(seasonalAr, -1.0));
    for (int k = 0; k < d; ++k) c = times_difference(c, 1);
    for (int k = 0; k < D; ++k) c = times_difference(c, static_cast<std::size_t>(s));
    return lags_of(c, -1.0);
}

void split_de_param(const std::vector<double>& de_param, int p, int q, int P, int Q, double& mean,
                    std::vector<double>& ar, std::vector<double>& ma, std::vector<double>& seasonalAr,
                    std::vector<double>& seasonalMa) {
    const long long expected = 1LL + p + q + P + Q;
    if (static_cast<long long>(de_param.size()) != expected) throw "Dimension not matched in de_param";
    const auto begin = de_param.begin() + 1;
    mean = de_param[0];
    ar.assign(begin, begin + p);
    ma.assign(begin + p, begin + p + q);
    seasonalAr.assign(begin + p + q, begin + p + q + P);
    seasonalMa.assign(begin + p + q + P, begin + p + q + P + Q);
}
