// Log-gamma, the regularised incomplete gamma function, the chi-square cdf on it, and the
// inverse of its complement.
#include <cfloat>
#include <cmath>
#include <iostream>

#include "core/error.h"
#include "numeric/special_functions.h"

namespace velquor {

namespace {
// Iteration cap and relative stopping tolerance shared by gser and gcf.
constexpr int max_steps = 100;
constexpr double tolerance = 3e-7;
constexpr double tiny = 1e-30;
}  // namespace

// Lanczos approximation of ln Γ(x) for x > 0, used as the normaliser by gser, gcf and igami.
double log_gamma(double x) {
    static const double c[6] = {76.18009172947146,     -86.50532032941678,     24.01409824083091,
                                -1.231739572450155,    0.001208650973866179,  -5.395239384953e-6};
    const double tmp = (x + 5.5) - (x + 0.5) * std::log(x + 5.5);
    double ser = 1.000000000190015;
    for (int j = 0; j < 6; ++j) ser += c[j] / (x + (j + 1));
    return -tmp + std::log(2.5066282746310007 * ser / x);
}

// Series for P(a, x): term n is x^n / (a (a+1) ... (a+n)), and the sum is scaled by e^-x x^a /
// Γ(a). gln is set even when x <= 0 returns 0.
void gser(double* gamser, double a, double x, double* gln) {
    *gln = log_gamma(a);
    if (x <= 0.0) {
        *gamser = 0.0;
        return;
    }
    double ap = a, term = 1.0 / a, sum = term;
    for (int n = 1; n <= max_steps; ++n) {
        ap += 1.0;
        term *= x / ap;
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * tolerance) {
            *gamser = sum * std::exp(-x + a * std::log(x) - *gln);
            return;
        }
    }
    throw velquor::error("a too large, ITMAX too small in routine gser\n");
}

// Lentz continued fraction for Q(a, x), fast for x >= a + 1; c starts at 1/tiny, standing in for
// an infinite first ratio.
void gcf(double* gammcf, double a, double x, double* gln) {
    *gln = log_gamma(a);
    double b = x + 1.0 - a, c = 1.0 / tiny, d = 1.0 / b, h = d;
    for (int i = 1;; ++i) {
        if (i > max_steps) throw velquor::error("a too large, ITMAX too small in gcf\n");
        const double an = -i * (i - a);
        b += 2.0;
        d = an * d + b;
        if (std::fabs(d) < tiny) d = tiny;
        c = b + an / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1.0 / d;
        const double del = d * c;
        h *= del;
        if (std::fabs(del - 1.0) < tolerance) break;
    }
    *gammcf = std::exp(-x + a * std::log(x) - *gln) * h;
}

double gammp(double a, double x) {
    if (x < 0.0 || a <= 0.0) throw velquor::error("Invalid arguments in function gammp()");
    double result, gln;
    // Series below a + 1, continued fraction above. For a = 3 and x = 2 the series runs; for x = 5
    // the fraction gives Q, and P = 1 - Q.
    if (x < a + 1.0) {
        gser(&result, a, x, &gln);
        return result;
    }
    gcf(&result, a, x, &gln);
    return 1.0 - result;
}

// P(df/2, x/2); for df = 2 and x = 2 this is gammp(1, 1) = 1 - e^-1, about 0.632.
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

    // x1 < x0 bracket the root, with tail values yh >= y0 >= yl, since the upper tail falls as x
    // grows; the first bracket is the whole half-line.
    double x0 = DBL_MAX, yl = 0.0;
    double x1 = 0.0, yh = 1.0;

    // Wilson-Hilferty start x = a (1 - d - z sqrt(d))^3, with d = 1/(9a) and z the normal quantile
    // of y0; a small y0 gives a negative z and so a large x.
    double d = 1.0 / (9.0 * a);
    double y = 1.0 - d - normal_quantile_nr(y0) * std::sqrt(d);
    double x = a * y * y * y;
    const double lgm = log_gamma(a);

    for (int i = 0; i < 10; ++i) {
        // Newton ends, keeping the bracket found so far, once an iterate or its tail value leaves
        // the bracket.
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
        d = (a - 1.0) * std::log(x) - x - lgm;
        if (d < min_log) break;
        // Newton step on Q, whose derivative is minus the gamma density x^(a-1) e^-x / Γ(a).
        d = (y - y0) / (-std::exp(d));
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
            d = d + d;
        }
    }

    d = 0.5;
    int dir = 0;
    for (int i = 0; i < 400; ++i) {
        x = x1 + d * (x0 - x1);
        y = upper_gamma(a, x);
        if (std::fabs((x0 - x1) / (x1 + x0)) < threshold) break;
        if (std::fabs((y - y0) / y0) < threshold) break;
        if (x <= 0.0) break;
        if (y >= y0) {
            x1 = x;
            yh = y;
            // dir counts moves of the same end in a row. A change of side restarts at the
            // midpoint, and after two moves of one end the fraction is pushed halfway towards the
            // other end.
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
    if (x == 0.0) std::cout << "igami, underflow" << std::endl;
    return x;
}

}  // namespace velquor
