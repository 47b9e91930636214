#include "timeseries/diagnostics/sample_correlations.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace velquor {

namespace {

// Eight lags are summed together: they share each load of v[t] and run as independent chains,
// so the loop is bound by throughput rather than by the latency of one running sum. The series
// are walked in chunks of t that stay in cache while every block of lags passes over them.
// Each lag keeps its own sum in increasing t, so the values are those of lag-by-lag loops.
constexpr std::size_t lag_block = 8;
constexpr std::size_t t_chunk = 4096;

// s[b] += sum over t = begin ... end - 1 of w[t + b] * v[t], b < lag_block.
void add_block_products(const double* w, const double* v, std::size_t begin, std::size_t end, double* s) {
    // Named sums rather than an array, so that they stay in registers.
    double a0 = s[0], a1 = s[1], a2 = s[2], a3 = s[3], a4 = s[4], a5 = s[5], a6 = s[6], a7 = s[7];
    for (std::size_t t = begin; t < end; ++t) {
        const double vt = v[t];
        const double* p = w + t;
        a0 += p[0] * vt;
        a1 += p[1] * vt;
        a2 += p[2] * vt;
        a3 += p[3] * vt;
        a4 += p[4] * vt;
        a5 += p[5] * vt;
        a6 += p[6] * vt;
        a7 += p[7] * vt;
    }
    s[0] = a0, s[1] = a1, s[2] = a2, s[3] = a3, s[4] = a4, s[5] = a5, s[6] = a6, s[7] = a7;
}

// out[j] = sum over t = 0 ... n - 1 - k of u[t + k] * v[t], for k = first + j, j < count.
// Every lag k lies within 0 ... n - 1.
void lagged_products(const double* u, const double* v, std::size_t n, std::size_t first, std::size_t count,
                     double* out) {
    std::fill(out, out + count, 0.0);
    const std::size_t blocked = count - count % lag_block;
    // The terms that every lag of a block has: t below n - k - (lag_block - 1), k its first lag.
    auto common = [&](std::size_t j) { return n - (first + j) - (lag_block - 1); };
    for (std::size_t t0 = 0; t0 < n; t0 += t_chunk) {
        const std::size_t t1 = std::min(n, t0 + t_chunk);
        // Later blocks have larger lags and fewer common terms.
        for (std::size_t j = 0; j < blocked && t0 < common(j); j += lag_block)
            add_block_products(u + first + j, v, t0, std::min(t1, common(j)), out + j);
    }
    for (std::size_t j = 0; j < blocked; j += lag_block) {
        const std::size_t k = first + j;
        for (std::size_t b = 0; b < lag_block; ++b)
            for (std::size_t t = common(j); t + k + b < n; ++t) out[j + b] += u[t + k + b] * v[t];
    }
    for (std::size_t j = blocked; j < count; ++j) {
        const std::size_t k = first + j;
        double acc = 0.0;
        for (std::size_t t = 0; t + k < n; ++t) acc += u[t + k] * v[t];
        out[j] = acc;
    }
}

double mean_of(const std::vector<double>& x) {
    double sum = 0.0;
    for (double v : x) sum += v;
    return sum / static_cast<double>(x.size());
}

std::vector<double> deviations(const std::vector<double>& x, double mean) {
    std::vector<double> d(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) d[i] = x[i] - mean;
    return d;
}

// sqrt(sum of d_i^2 / n).
double root_mean_square(const std::vector<double>& d) {
    double sum = 0.0;
    for (double v : d) sum += v * v;
    return std::sqrt(sum / static_cast<double>(d.size()));
}

}  // namespace

std::vector<double> sample_acf(const std::vector<double>& x, int maxLag) {
    const std::vector<double> d = deviations(x, mean_of(x));
    const std::size_t lags = static_cast<std::size_t>(maxLag) + 1;
    std::vector<double> r(lags);
    lagged_products(d.data(), d.data(), d.size(), 0, lags, r.data());
    const double c0 = r[0];
    for (std::size_t k = 1; k < lags; ++k) r[k] /= c0;
    r[0] = 1.0;
    return r;
}

std::vector<double> pacf_from_acf(const std::vector<double>& r) {
    const std::size_t m = r.empty() ? 0 : r.size() - 1;
    std::vector<double> result(m + 1, 0.0);
    // phi(k-1) as 1-based coefficients in previous[1 .. k-1]; the next order is formed in current.
    std::vector<double> previous(m + 1, 0.0), current(m + 1, 0.0);
    double v = 1.0;
    for (std::size_t k = 1; k <= m; ++k) {
        double sum = 0.0;
        for (std::size_t j = 1; j < k; ++j) sum += previous[k - j] * r[j];
        const double phi_kk = (r[k] - sum) / v;
        for (std::size_t i = 1; i < k; ++i) current[i] = previous[i] - phi_kk * previous[k - i];
        current[k] = phi_kk;
        v *= 1.0 - phi_kk * phi_kk;
        previous.swap(current);
        result[k] = phi_kk;
    }
    return result;
}

std::vector<double> cross_correlations(const std::vector<double>& x, const std::vector<double>& y, int from, int to) {
    const std::vector<double> dx = deviations(x, mean_of(x)), dy = deviations(y, mean_of(y));
    const std::size_t n = dx.size();
    const double denominator = static_cast<double>(n) * root_mean_square(dx) * root_mean_square(dy);
    std::vector<double> c(static_cast<std::size_t>(static_cast<long long>(to) - from + 1));
    // Negative lags -k pair x_(t+k) with y_t; lag 0 and the positive lags pair y_(t+h) with x_t.
    // Each sum still runs in increasing index, and a product does not depend on its order.
    if (from < 0) {
        const int last_negative = to < 0 ? to : -1;
        const std::size_t first_k = static_cast<std::size_t>(-static_cast<long long>(last_negative));
        const std::size_t count = static_cast<std::size_t>(last_negative - from + 1);
        std::vector<double> sums(count);
        lagged_products(dx.data(), dy.data(), n, first_k, count, sums.data());
        // sums[j] belongs to lag -(first_k + j), which sits at the end - j of the negative part.
        for (std::size_t j = 0; j < count; ++j) c[count - 1 - j] = sums[j];
    }
    if (to >= 0) {
        const int first_positive = from > 0 ? from : 0;
        const std::size_t count = static_cast<std::size_t>(to - first_positive + 1);
        lagged_products(dy.data(), dx.data(), n, static_cast<std::size_t>(first_positive), count,
                        c.data() + (first_positive - from));
    }
    for (double& v : c) v /= denominator;
    return c;
}

}  // namespace velquor
