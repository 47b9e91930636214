/*
 * Implements the lag-polynomial algebra and the series differencing behind the ARIMA and SARIMA
 * code. Internally a full polynomial keeps the constant 1 at element 0. The public functions
 * exchange lag lists without that constant, and an AR list a stands for 1 - a_1 B - a_2 B^2 - and
 * so on. seasonal_lag_product forms the product phi(B) Phi(B^s) directly in list form, and
 * expand_sarima_ar also multiplies in the difference factors. split_de_param slices a flat
 * parameter vector into mean, ar, ma, seasonalAr and seasonalMa, in that order.
 */
#include "timeseries/arima/arima_polynomials.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/error.h"

namespace velquor {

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
    // Needs b to be non-empty, which polynomial_of always ensures. For example, degree-1 a and b
    // with s = 12 give 14 entries, nonzero only at 0, 1, 12 and 13.
    std::vector<double> c(a.size() + (b.size() - 1) * s);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j) c[i + j * s] += b[j] * a[i];
    return c;
}

// expand_seasonal_ar (sign -1) and expand_seasonal_ma (sign +1), as seasonal_product and
// lags_of make them.
std::vector<double> expanded(const std::vector<double>& list, int s, const std::vector<double>& seasonal, double sign) {
    std::vector<double> out;
    seasonal_lag_product(list.data(), list.size(), seasonal.data(), seasonal.size(), static_cast<std::size_t>(s), sign,
                         SIZE_MAX, out);
    return out;
}

// c(B) (1 - B^lag).
std::vector<double> times_difference(const std::vector<double>& c, std::size_t lag) {
    // With lag 0, each c[k] is added and then subtracted at the same index, leaving the zero
    // polynomial.
    std::vector<double> r(c.size() + lag);
    for (std::size_t k = 0; k < c.size(); ++k) {
        r[k] += c[k];
        r[k + lag] -= c[k];
    }
    return r;
}

// The lags 1.. of a full polynomial, multiplied by sign.
std::vector<double> lags_of(const std::vector<double>& c, double sign) {
    // Needs c to be non-empty: element 0, the constant, is dropped.
    std::vector<double> r(c.size() - 1);
    for (std::size_t k = 1; k < c.size(); ++k) r[k - 1] = sign * c[k];
    return r;
}

}  // namespace

std::vector<double> difference_series(const std::vector<double>& x, int d) {
    std::vector<double> y = x;
    const std::size_t n = y.size();
    // Each pass differences in place over one entry fewer, so after d passes the first n - d
    // entries hold the d-th difference. For example, {1, 4, 9} with d = 1 gives {3, 5}. d must not
    // exceed x.size().
    for (std::size_t r = 1; r <= static_cast<std::size_t>(d); ++r)
        for (std::size_t i = 0; i + r < n; ++i) y[i] = y[i + 1] - y[i];
    y.resize(n - static_cast<std::size_t>(d));
    return y;
}

std::vector<double> seasonal_difference_series(const std::vector<double>& x, int d, int s, int D) {
    std::vector<double> y = x;
    long long len = static_cast<long long>(y.size());
    // len shrinks before the loop, so a pass whose lag reaches len or beyond writes nothing and
    // leaves len at zero or below, which stops all later passes.
    auto pass = [&](long long lag) {
        len -= lag;
        for (long long i = 0; i < len; ++i) y[i] = y[i + lag] - y[i];
    };
    // A pass of period 0 leaves zeros, which further passes of period 0 keep.
    for (int k = 0; k < D && len > 0 && (s != 0 || k == 0); ++k) pass(s);
    for (int k = 0; k < d && len > 0; ++k) pass(1);
    // A negative len, from lags longer than the series, yields an empty result.
    y.resize(len > 0 ? static_cast<std::size_t>(len) : 0);
    return y;
}

// Each pass multiplies 1 - sum r_k B^k by (1 - B) and writes the result back in AR-list form. For
// example, ar = {0.5} with d = 1 gives {1.5, -0.5}, and an empty ar with d = 1 gives {1}.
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

void seasonal_lag_product(const double* list, std::size_t p, const double* seasonal, std::size_t P, std::size_t s,
                          double sign, std::size_t maxLag, std::vector<double>& out) {
    // p + P s cannot wrap: both come from vectors that exist and s is below 2^31.
    out.assign(std::min(p + P * s, maxLag), 0.0);
    const std::size_t reach = out.size();
    // (sign c_k) summed in the order of the full product: i outer, j inner, both ascending.
    for (std::size_t i = 0; i <= p; ++i) {
        // a and b already carry the sign. The extra sign when adding turns the AR case back into
        // list form. For example, ar = {0.5}, seasonal = {0.3} and s = 4 give {0.5, 0, 0, 0.3,
        // -0.15}.
        const double a = i == 0 ? 1.0 : sign * list[i - 1];
        for (std::size_t j = 0; j <= P; ++j) {
            const std::size_t k = i + j * s;
            // For a fixed i, k grows with j when s > 0, so the first k past reach ends the inner
            // loop.
            if (k > reach) break;
            // k = 0 is the constant 1 of the product, which has no place in a lag list.
            if (k == 0) continue;
            const double b = j == 0 ? 1.0 : sign * seasonal[j - 1];
            out[k - 1] += sign * (b * a);
        }
    }
}

std::vector<double> expand_seasonal_ar(const std::vector<double>& ar, int s, const std::vector<double>& seasonalAr) {
    return expanded(ar, s, seasonalAr, -1.0);
}

std::vector<double> expand_seasonal_ma(const std::vector<double>& ma, int s, const std::vector<double>& seasonalMa) {
    return expanded(ma, s, seasonalMa, 1.0);
}

// Keeps the leading seasonal MA terms whose lag j s is at most reach and stops at the first that
// is not. For example, s = 12 and reach = 20 keep only the first term.
std::vector<double> reachable_seasonal_terms(const std::vector<double>& seasonalMa, int s, std::uint64_t reach) {
    std::vector<double> kept;
    for (std::size_t j = 1; j <= seasonalMa.size(); ++j) {
        if (static_cast<std::uint64_t>(j) * static_cast<std::uint64_t>(s) > reach) break;
        kept.push_back(seasonalMa[j - 1]);
    }
    return kept;
}

std::vector<double> expand_sarima_ar(const std::vector<double>& ar, int d, int s, const std::vector<double>& seasonalAr,
                                     int D) {
    // The AR and seasonal AR factors are multiplied first; the regular and then the seasonal
    // difference factors follow.
    std::vector<double> c =
        seasonal_product(polynomial_of(ar, -1.0), static_cast<std::size_t>(s), polynomial_of(seasonalAr, -1.0));
    for (int k = 0; k < d; ++k) c = times_difference(c, 1);
    // A factor 1 - B^0 leaves the zero polynomial, which further such factors keep.
    for (int k = 0; k < D && (s != 0 || k == 0); ++k) c = times_difference(c, static_cast<std::size_t>(s));
    // For example, an empty ar with d = 1 and no seasonal part gives the full polynomial {1, -1},
    // returned as {1}, the same list integrate_ar_polynomial gives.
    return lags_of(c, -1.0);
}

sarima_parameters split_de_param(const std::vector<double>& de_param, int p, int q, int P, int Q) {
    // Summing in long long keeps large int orders from overflowing before the size check.
    const long long expected = 1LL + p + q + P + Q;
    if (static_cast<long long>(de_param.size()) != expected) throw velquor::error("Dimension not matched in de_param");
    // Element 0 is the mean, so each list is sliced from one entry after the start.
    const auto begin = de_param.begin() + 1;
    sarima_parameters parts;
    parts.mean = de_param[0];
    parts.ar.assign(begin, begin + p);
    parts.ma.assign(begin + p, begin + p + q);
    parts.seasonalAr.assign(begin + p + q, begin + p + q + P);
    parts.seasonalMa.assign(begin + p + q + P, begin + p + q + P + Q);
    return parts;
}

}  // namespace velquor
