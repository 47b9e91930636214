// Error function, its inverse and the standard normal quantile built on it.
#include <cmath>
#include <cstddef>

#include "numeric/special_functions.h"

namespace velquor {

// Approximates erfc as t times the exp of a polynomial in t = 1/(1 + z/2), with z = |x|; negative
// x uses erfc(-z) = 2 - erfc(z). E.g. at x = 0, t = 1, the exponent nearly cancels and the result
// is about 1.
double erfc_cheb(double x) {
    const double z = std::fabs(x);
    const double t = 1.0 / (1.0 + 0.5 * z);
    const double ans =
        t * std::exp(-z * z - 1.26551223 +
                     t * (1.00002368 +
                          t * (0.37409196 +
                               t * (0.09678418 +
                                    t * (-0.18628806 +
                                         t * (0.27886807 +
                                              t * (-1.13520398 +
                                                   t * (1.48851587 + t * (-0.82215223 + t * 0.17087277)))))))));
    return x >= 0.0 ? ans : 2.0 - ans;
}

// Phi(x) = 1 - erfc(x / sqrt 2) / 2; e.g. x = 0 gives 0.5.
double normal_cdf_cheb(double x) { return 1.0 - 0.5 * erfc_cheb(x / std::sqrt(2.0)); }

namespace {

// Sum of c[k] T_k(t) for k = 0 .. n - 1 by Clenshaw's recurrence.
template <std::size_t N>
double chebyshev_sum(const double (&c)[N], double t) {
    double b1 = 0.0, b2 = 0.0;
    // k runs from N-1 down to 1. The last step folds in c[0] with t rather than 2t, which is
    // Clenshaw's closing step for a first-kind series.
    for (std::size_t k = N - 1; k >= 1; --k) {
        const double b = c[k] + 2.0 * t * b1 - b2;
        b2 = b1;
        b1 = b;
    }
    return c[0] + t * b1 - b2;
}

// Each of the four tables serves one range of x or q, and inverse_erf picks which one applies.
const double central[] = {0.992885376618941, 0.120467516143104, 0.0160781993421,  0.002686704437162,
                          0.000499634730236, 9.8898218599e-5,   2.0391812764e-5,  4.327271618e-6,
                          9.38081413e-7,     2.0673472e-7,      4.6159699e-8,     1.041668e-8,
                          2.371501e-9,       5.43928e-10,       1.25549e-10,      2.9138e-11,
                          6.795e-12,         1.591e-12,         3.74e-13,         8.8e-14,
                          2.1e-14,           5e-15};
const double near_tail[] = {0.912158803417554, -0.016266281867664, 0.000433556472949, 0.000214438570074,
                            2.625751076e-6,    -3.02109105e-6,     -1.2406062e-8,     6.2406609e-8,
                            -5.40125e-10,      -1.423208e-9,       3.4384e-11,        3.3584e-11,
                            -1.458e-12,        -8.1e-13,           5.3e-14,           2e-14};
const double tail[] = {0.956679709020493, -0.023107004309065, -0.004374236097508, -0.000576503422651,
                       -1.0961022307e-5,  2.5108547025e-5,    1.0562336068e-5,    2.75441233e-6,
                       4.32484498e-7,     -2.0530337e-8,      -4.3891537e-8,      -1.768401e-8,
                       -3.991289e-9,      -1.86932e-10,       2.72923e-10,        1.32817e-10,
                       3.1834e-11,        1.67e-12,           -2.036e-12,         -9.65e-13,
                       -2.2e-13,          -1e-14,             1.4e-14,            6e-15};
const double far_tail[] = {0.988575064066189, 0.010857705184599, -0.001751165102763, 2.1196993207e-5,
                           1.5664871404e-5,   -5.19041687e-7,    -3.713579e-8,       1.217431e-9,
                           -1.76812e-10,      -1.1937e-11,       3.8e-13,            -6.6e-14,
                           -9e-15};

// The smallest normal single-precision float: below it the tail is flat at +-26.
constexpr double smallest_normal_float = 1.1754943508222875e-38;

}  // namespace

// Inverts erf for target x and writes the result through the pointer. q is used as given and is
// expected to be 1 - |x|, as normal_quantile_nr passes it.
void inverse_erf(double x, double q, double* result) {
    if (std::isnan(x) || std::isnan(q)) {
        *result = std::nan("");
        return;
    }
    // The map x*x/0.32 - 1 sends x^2 in [0, 0.64] onto the Chebyshev interval [-1, 1]; e.g. x =
    // 0.8 gives 1.
    if (std::fabs(x) <= 0.8) {
        *result = x * chebyshev_sum(central, x * x / 0.32 - 1.0);
        return;
    }
    // This branch also catches a zero or negative q, for which the logarithm below would not be
    // finite.
    if (q < smallest_normal_float) {
        *result = x > 0.0 ? 26.0 : -26.0;
        return;
    }
    // With q = 1 - |x|, the product (1 + |x|) q is 1 - x^2. So w grows as |x| nears 1.
    const double w = std::sqrt(-std::log((1.0 + std::fabs(x)) * q));
    double s;
    // Each of the three q ranges pairs a table with its own map of w onto the series argument,
    // linear in w or in 1/sqrt(w).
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
    // The clamped ends, ±26 sqrt 2, are the saturated ±26 of inverse_erf times sqrt 2, the same
    // values normal_quantile returns.
    if (p <= 0.0) return -26.0 * root2;
    if (p >= 1.0) return 26.0 * root2;
    // With u = 2p - 1, Phi^-1(p) = sqrt 2 erf^-1(u); e.g. p = 0.5 gives u = 0 and the quantile 0.
    const double u = 2.0 * p - 1.0;
    double e;
    inverse_erf(u, 1.0 - std::fabs(u), &e);
    return root2 * e;
}

}  // namespace velquor
