// The regularised incomplete beta function and the t and F cdfs on it.
#include <cmath>

#include "core/error.h"
#include "numeric/special_functions.h"

namespace velquor {

// Modified Lentz evaluation of the incomplete beta continued fraction: h is the running value, and
// c and d are the ratios that update it.
double betacf(double a, double b, double x) {
    constexpr int max_steps = 100;
    constexpr double tolerance = 3e-7;
    constexpr double tiny = 1e-30;
    const double qab = a + b, qap = a + 1.0, qam = a - 1.0;
    double c = 1.0, d = 1.0 - qab * x / qap;
    if (std::fabs(d) < tiny) d = tiny;
    d = 1.0 / d;
    double h = d;
    // Each pass applies one even-numbered and one odd-numbered term of the fraction.
    for (int m = 1; m <= max_steps; ++m) {
        const int m2 = 2 * m;
        double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < tiny) d = tiny;
        c = 1.0 + aa / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1.0 / d;
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < tiny) d = tiny;
        c = 1.0 + aa / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1.0 / d;
        const double del = d * c;
        h *= del;
        // Converged when the last factor changes h by less than tolerance; after max_steps passes
        // without that, the error below is thrown.
        if (std::fabs(del - 1.0) < tolerance) return h;
    }
    throw velquor::error("a or b too big, or MAXIT too small in function betacf()");
}

double betai(double a, double b, double x) {
    if (x < 0.0 || x > 1.0) throw velquor::error("x should be in [0, 1] in function betai()");
    const double bt = (x == 0.0 || x == 1.0)
                          ? 0.0
                          : std::exp(log_gamma(a + b) - log_gamma(a) - log_gamma(b) + a * std::log(x) +
                                     b * std::log(1.0 - x));
    // Picks the side where the fraction converges fast. For a = 2, b = 3 the split is at x = 3/7,
    // and above it 1 - I_(1-x)(b, a) is used. At x = 0 or 1, bt is 0, giving 0 or 1.
    if (x < (a + 1.0) / (a + b + 2.0)) return bt * betacf(a, b, x) / a;
    return 1.0 - bt * betacf(b, a, 1.0 - x) / b;
}

double t_cdf_nr(double t, double df) {
    const double i = betai(df / 2.0, 0.5, df / (t * t + df));
    // At t = 0 the beta argument is 1, betai gives 1, and the result is 0.5; the two tails are
    // split by the symmetry of t.
    return t >= 0.0 ? 1.0 - i / 2.0 : i / 2.0;
}

double f_cdf_nr(double f, double df1, double df2) {
    if (f <= 0.0) return 0.0;
    return betai(df1 / 2.0, df2 / 2.0, df1 * f / (df1 * f + df2));
}

}  // namespace velquor
