// The special functions of special_functions.h: the error function and the normal quantile on it,
// log-gamma and the incomplete gamma function, the incomplete beta function, and the chi-square,
// t and F cdfs on them.
#include "numeric/special_functions.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <iostream>

#include "core/error.h"

namespace velquor {

// Error function, its inverse and the standard normal quantile built on it.
double erfc_cheb(double x) {
    // The fit is evaluated at |x| only, and the reflection erfc(-x) = 2 - erfc(x) in the return
    // gives the negative side.
    const double z = std::fabs(x);
    // t maps z in [0, inf) onto (0, 1]: z = 0 gives t = 1, and z = 2 gives t = 0.5.
    const double t = 1.0 / (1.0 + 0.5 * z);
    // The nested polynomial in t is added inside the exponent, so the result is t·exp(-z² +
    // poly(t)) and keeps the Gaussian decay of the tail.
    const double ans =
        t * std::exp(-z * z - 1.26551223 +
                     t * (1.00002368 +
                          t * (0.37409196 +
                               t * (0.09678418 +
                                    t * (-0.18628806 +
                                         t * (0.27886807 +
                                              t * (-1.13520398 +
                                                   t * (1.48851587 + t * (-0.82215223 + t * 0.17087277)))))))));
    // Example: x = -1 computes ans = erfc(1) ≈ 0.1573 and returns 2 - 0.1573 = 1.8427.
    return x >= 0.0 ? ans : 2.0 - ans;
}

// Example: x = 0 gives erfc(0) = 1, so the cdf is 1 - 0.5 = 0.5.
double normal_cdf_cheb(double x) { return 1.0 - 0.5 * erfc_cheb(x / std::sqrt(2.0)); }

namespace {

// Sum of c[k] T_k(t) for k = 0 .. n - 1 by Clenshaw's recurrence.
template <std::size_t N>
double chebyshev_sum(const double (&c)[N], double t) {
    // b1 and b2 hold b_{k+1} and b_{k+2} of the backward recurrence, and both are zero beyond the
    // last coefficient.
    double b1 = 0.0, b2 = 0.0;
    // The counter is unsigned but stops at 1, so it never wraps; every table here has more than
    // one entry.
    for (std::size_t k = N - 1; k >= 1; --k) {
        const double b = c[k] + 2.0 * t * b1 - b2;
        b2 = b1;
        b1 = b;
    }
    // The last step uses t·b1 rather than 2t·b1 because T_1(t) = t. Example: c = {1, 2} gives b1 =
    // 2 after one pass and returns 1 + 2t.
    return c[0] + t * b1 - b2;
}

// This series is used for |x| <= 0.8 in the variable x²/0.32 - 1, which maps x² in [0, 0.64] onto
// [-1, 1].
const double central[] = {0.992885376618941, 0.120467516143104, 0.0160781993421,  0.002686704437162,
                          0.000499634730236, 9.8898218599e-5,   2.0391812764e-5,  4.327271618e-6,
                          9.38081413e-7,     2.0673472e-7,      4.6159699e-8,     1.041668e-8,
                          2.371501e-9,       5.43928e-10,       1.25549e-10,      2.9138e-11,
                          6.795e-12,         1.591e-12,         3.74e-13,         8.8e-14,
                          2.1e-14,           5e-15};
// This series is used for |x| > 0.8 with q >= 0.0025.
const double near_tail[] = {0.912158803417554, -0.016266281867664, 0.000433556472949, 0.000214438570074,
                            2.625751076e-6,    -3.02109105e-6,     -1.2406062e-8,     6.2406609e-8,
                            -5.40125e-10,      -1.423208e-9,       3.4384e-11,        3.3584e-11,
                            -1.458e-12,        -8.1e-13,           5.3e-14,           2e-14};
// This series is used for 5e-16 <= q < 0.0025.
const double tail[] = {0.956679709020493, -0.023107004309065, -0.004374236097508, -0.000576503422651,
                       -1.0961022307e-5,  2.5108547025e-5,    1.0562336068e-5,    2.75441233e-6,
                       4.32484498e-7,     -2.0530337e-8,      -4.3891537e-8,      -1.768401e-8,
                       -3.991289e-9,      -1.86932e-10,       2.72923e-10,        1.32817e-10,
                       3.1834e-11,        1.67e-12,           -2.036e-12,         -9.65e-13,
                       -2.2e-13,          -1e-14,             1.4e-14,            6e-15};
// This series is used for q below 5e-16, down to the float clamp.
const double far_tail[] = {0.988575064066189, 0.010857705184599, -0.001751165102763, 2.1196993207e-5,
                           1.5664871404e-5,   -5.19041687e-7,    -3.713579e-8,       1.217431e-9,
                           -1.76812e-10,      -1.1937e-11,       3.8e-13,            -6.6e-14,
                           -9e-15};

// The smallest normal single-precision float: below it the tail is flat at +-26.
constexpr double smallest_normal_float = 1.1754943508222875e-38;

}  // namespace

// When q = 1 - |x|, the product (1 + |x|)q equals 1 - x², so every tail series runs in w =
// sqrt(-ln(1 - x²)). That quantity is computed without forming 1 - x² directly.
void inverse_erf(double x, double q, double* result) {
    if (std::isnan(x) || std::isnan(q)) {
        *result = std::nan("");
        return;
    }
    // Example: x = 0.5 gives the argument 0.25/0.32 - 1 = -0.21875, and x = 0.8 reaches the end
    // point 1 exactly.
    if (std::fabs(x) <= 0.8) {
        *result = x * chebyshev_sum(central, x * x / 0.32 - 1.0);
        return;
    }
    // This check is reached only for |x| > 0.8. The clamp of ±26 matches the limits that
    // normal_quantile_nr returns for p outside (0, 1), divided by √2.
    if (q < smallest_normal_float) {
        *result = x > 0.0 ? 26.0 : -26.0;
        return;
    }
    // Example: x = 0.9, q = 0.1 gives (1.9)(0.1) = 0.19, so w = sqrt(1.6607) ≈ 1.2887, and the
    // near_tail band is chosen.
    const double w = std::sqrt(-std::log((1.0 + std::fabs(x)) * q));
    double s;
    // Each band maps w into its own series argument. The sign is taken from x only at the end.
    if (q >= 0.0025)
        s = w * chebyshev_sum(near_tail, 2.56549012314782 - 1.54881304237326 * w);
    else if (q >= 5e-16)
        s = w * chebyshev_sum(tail, 2.28791571626336 - 0.559457631329832 * w);
    else
        s = w * chebyshev_sum(far_tail, 2.7949908201246 - 9.19999235883015 / std::sqrt(w));
    *result = x < 0.0 ? -s : s;
}

double normal_quantile_nr(double p) {
    const double root2 = std::sqrt(2.0);
    // Probabilities at or beyond 0 and 1 skip inverse_erf and return ±26√2 ≈ ±36.77.
    if (p <= 0.0) return -26.0 * root2;
    if (p >= 1.0) return 26.0 * root2;
    const double u = 2.0 * p - 1.0;
    double e;
    // Example: p = 0.975 gives u = 0.95 and q = 0.05, which takes a tail branch; the result is √2
    // · 1.3859 ≈ 1.96.
    inverse_erf(u, 1.0 - std::fabs(u), &e);
    return root2 * e;
}

// Log-gamma, the regularised incomplete gamma function, the chi-square cdf on it, and the
// inverse of its complement.
namespace {
// These three constants are shared by gser and gcf: the step cap, the relative stopping test, and
// the floor that stops Lentz's denominators from reaching zero.
constexpr int max_steps = 100;
constexpr double tolerance = 3e-7;
constexpr double tiny = 1e-30;
}  // namespace

double log_gamma(double x) {
    static const double c[6] = {76.18009172947146,     -86.50532032941678,     24.01409824083091,
                                -1.231739572450155,    0.001208650973866179,  -5.395239384953e-6};
    // The result is (x + 0.5)·ln(x + 5.5) - (x + 5.5) + ln(const · ser / x). x must be positive,
    // because the final division is by x.
    const double tmp = (x + 5.5) - (x + 0.5) * std::log(x + 5.5);
    double ser = 1.000000000190015;
    for (int j = 0; j < 6; ++j) ser += c[j] / (x + (j + 1));
    return -tmp + std::log(2.5066282746310007 * ser / x);
}

void gser(double* gamser, double a, double x, double* gln) {
    *gln = log_gamma(a);
    // For x <= 0 the result is P = 0 without a loop, but *gln has already been set.
    if (x <= 0.0) {
        *gamser = 0.0;
        return;
    }
    // term starts at 1/a, and each step multiplies it by x/(a + n), which adds x^n /
    // (a(a+1)…(a+n)) to the sum.
    double ap = a, term = 1.0 / a, sum = term;
    for (int n = 1; n <= max_steps; ++n) {
        ap += 1.0;
        term *= x / ap;
        sum += term;
        // The loop stops once the newest term is below 3e-7 of the running sum.
        if (std::fabs(term) < std::fabs(sum) * tolerance) {
            *gamser = sum * std::exp(-x + a * std::log(x) - *gln);
            return;
        }
    }
    throw velquor::error("a too large, ITMAX too small in routine gser\n");
}

void gcf(double* gammcf, double a, double x, double* gln) {
    *gln = log_gamma(a);
    // This is Lentz's evaluation: h is the running value of the fraction, and c and d are the
    // ratios it is updated with. c starts at 1/tiny, which stands in for an infinite start value.
    double b = x + 1.0 - a, c = 1.0 / tiny, d = 1.0 / b, h = d;
    for (int i = 1;; ++i) {
        if (i > max_steps) throw velquor::error("a too large, ITMAX too small in gcf\n");
        // an = -i(i - a) is the i-th partial numerator, and b grows by 2 at each step.
        const double an = -i * (i - a);
        b += 2.0;
        d = an * d + b;
        if (std::fabs(d) < tiny) d = tiny;
        c = b + an / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1.0 / d;
        const double del = d * c;
        h *= del;
        // The fraction has converged when the correction factor del is within 3e-7 of 1.
        if (std::fabs(del - 1.0) < tolerance) break;
    }
    *gammcf = std::exp(-x + a * std::log(x) - *gln) * h;
}

double gammp(double a, double x) {
    if (x < 0.0 || a <= 0.0) throw velquor::error("Invalid arguments in function gammp()");
    double result, gln;
    // The series is used below a + 1, and the continued fraction at or above it. Example with a =
    // 2: x = 2.5 uses gser, and x = 4 uses gcf and returns 1 - Q.
    if (x < a + 1.0) {
        gser(&result, a, x, &gln);
        return result;
    }
    gcf(&result, a, x, &gln);
    return 1.0 - result;
}

// Example: df = 2, x = 2 gives gammp(1, 1) = 1 - e^(-1) ≈ 0.632. A negative x or df <= 0 throws
// from gammp.
double chi2_cdf_nr(double x, double df) { return gammp(df / 2.0, x / 2.0); }

namespace {
// Q(a, x), the upper tail.
double upper_gamma(double a, double x) { return 1.0 - gammp(a, x); }
}  // namespace

// Newton steps from a Wilson-Hilferty start, then interval halving that is steered towards the
// root by linear interpolation once a bracket is known.
double igami(double a, double y0) {
    constexpr double machine_epsilon = 1.1102230246251565e-16;
    constexpr double threshold = 5.551115123125783e-16;
    constexpr double min_log = -709.782712893384;

    // The bracket is kept as follows. Q falls as x grows, so x0/yl is the smallest x seen with Q
    // below y0, and x1/yh is the largest with Q at or above y0. x0 starts unbounded, and x1 starts
    // at 0, where Q = 1.
    double x0 = DBL_MAX, yl = 0.0;
    double x1 = 0.0, yh = 1.0;

    double d = 1.0 / (9.0 * a);
    double y = 1.0 - d - normal_quantile_nr(y0) * std::sqrt(d);
    // Example: a = 1, y0 = 0.5 gives d = 1/9 and quantile 0, so x = (8/9)³ ≈ 0.702, against the
    // exact root ln 2 ≈ 0.693.
    double x = a * y * y * y;
    const double lgm = log_gamma(a);

    for (int i = 0; i < 10; ++i) {
        // Newton stops as soon as an iterate leaves the bracket found so far.
        if (x > x0 || x < x1) break;
        y = upper_gamma(a, x);
        if (y < yl || y > yh) break;
        if (y < y0) {
            x0 = x;
            yl = y;
        } else {
            x1 = x;
            yh = y;
        }
        // d is the log of the gamma density at x. Since dQ/dx is minus that density, the next line
        // is a Newton step on Q(x) - y0.
        d = (a - 1.0) * std::log(x) - x - lgm;
        if (d < min_log) break;
        d = (y - y0) / (-std::exp(d));
        // The root is returned directly once the relative Newton step is below machine_epsilon.
        if (std::fabs(d / x) < machine_epsilon) return x;
        x = x - d;
    }

    if (x0 == DBL_MAX) {
        // No upper bound yet: step outwards until the tail drops below y0.
        if (x <= 0.0) x = 1.0;
        d = 0.0625;
        for (;;) {
            x = (1.0 + d) * x;
            y = upper_gamma(a, x);
            if (y < y0) {
                x0 = x;
                yl = y;
                break;
            }
            // The growth factor rises as 1 + 1/16, 1 + 1/8, 1 + 1/4, and so on, until Q drops
            // below y0.
            d = d + d;
        }
    }

    d = 0.5;
    int dir = 0;
    for (int i = 0; i < 400; ++i) {
        // d is the fraction of the bracket measured from x1 towards x0; it starts at the midpoint.
        x = x1 + d * (x0 - x1);
        y = upper_gamma(a, x);
        if (std::fabs((x0 - x1) / (x1 + x0)) < threshold) break;
        // This test divides by y0, so it depends on y0 > 0, which the callers keep.
        if (std::fabs((y - y0) / y0) < threshold) break;
        if (x <= 0.0) break;
        if (y >= y0) {
            x1 = x;
            yh = y;
            // dir counts consecutive moves of the same bound. A change of side resets d to
            // bisection. One or two moves on the same side set d to (y0 - yl)/(yh - yl). More
            // moves push d towards the bound that has not been moving.
            if (dir < 0) {
                dir = 0;
                d = 0.5;
            } else if (dir > 1) {
                d = 0.5 * d + 0.5;
            } else {
                d = (y0 - yl) / (yh - yl);
            }
            dir += 1;
        } else {
            x0 = x;
            yl = y;
            if (dir > 0) {
                dir = 0;
                d = 0.5;
            } else if (dir < -1) {
                d = 0.5 * d;
            } else {
                d = (y0 - yl) / (yh - yl);
            }
            dir -= 1;
        }
    }
    // An x of exactly 0 prints the underflow line to standard output, and 0 is still returned.
    if (x == 0.0) std::cout << "igami, underflow" << std::endl;
    return x;
}

// The regularised incomplete beta function and the t and F cdfs on it.
double betacf(double a, double b, double x) {
    constexpr int max_steps = 100;
    constexpr double tolerance = 3e-7;
    constexpr double tiny = 1e-30;
    const double qab = a + b, qap = a + 1.0, qam = a - 1.0;
    // The first denominator is 1 - (a + b)x/(a + 1). Each loop pass then applies an even step,
    // with numerator m(b - m)x, and an odd step, with a negative numerator.
    double c = 1.0, d = 1.0 - qab * x / qap;
    if (std::fabs(d) < tiny) d = tiny;
    d = 1.0 / d;
    double h = d;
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
        // Only the odd step's factor decides convergence. After 100 passes without convergence the
        // function throws.
        if (std::fabs(del - 1.0) < tolerance) return h;
    }
    throw velquor::error("a or b too big, or MAXIT too small in function betacf()");
}

double betai(double a, double b, double x) {
    if (x < 0.0 || x > 1.0) throw velquor::error("x should be in [0, 1] in function betai()");
    // bt is x^a (1 - x)^b / B(a, b), built from logs. At the end points it is 0, so x = 0 gives 0
    // and x = 1 gives 1.
    const double bt = (x == 0.0 || x == 1.0)
                          ? 0.0
                          : std::exp(log_gamma(a + b) - log_gamma(a) - log_gamma(b) + a * std::log(x) +
                                     b * std::log(1.0 - x));
    // Below the switch point (a + 1)/(a + b + 2) the fraction is used directly; otherwise the
    // symmetry I_x(a, b) = 1 - I_{1-x}(b, a) is used. Example: a = 2, b = 3 switches at 3/7, so x
    // = 0.3 is direct and x = 0.6 uses the symmetry.
    if (x < (a + 1.0) / (a + b + 2.0)) return bt * betacf(a, b, x) / a;
    return 1.0 - bt * betacf(b, a, 1.0 - x) / b;
}

double t_cdf_nr(double t, double df) {
    // i is the two-sided tail P(|T| > |t|), and half of it is one tail. Example: t = 0 gives the
    // argument 1, so i = 1 and the result is 0.5.
    const double i = betai(df / 2.0, 0.5, df / (t * t + df));
    return t >= 0.0 ? 1.0 - i / 2.0 : i / 2.0;
}

double f_cdf_nr(double f, double df1, double df2) {
    if (f <= 0.0) return 0.0;
    // The F cdf is I_z(df1/2, df2/2) with z = df1·f/(df1·f + df2), which lies in (0, 1) for f > 0.
    return betai(df1 / 2.0, df2 / 2.0, df1 * f / (df1 * f + df2));
}

}  // namespace velquor
