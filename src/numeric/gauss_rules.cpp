/*
 * Computes Gauss-Legendre, Gauss-Laguerre and Gauss-Hermite points and weights by Newton iteration
 * on each polynomial's three-term recurrence. The three solvers fill 1-based arrays, entries 1..n,
 * taken from nr_dvector(1, n). The *_rule wrappers allocate those arrays and copy them into
 * 0-based gauss_rule vectors; the Hermite wrapper also rescales and reorders. A Newton loop that
 * does not settle within its step cap throws a velquor::error.
 */
#include "numeric/gauss_rules.h"

#include <cmath>

#include "core/error.h"
#include "matrix/nr_array.h"
#include "numeric/special_functions.h"

namespace velquor {

namespace {

// Newton from the standard starting values converges in a handful of steps; the cap only turns
// a rounding cycle into a message.
constexpr int k_legendre_max_steps = 100;
constexpr int k_max_steps = 10;

gauss_rule copy_rule(const nr_dvector& x, const nr_dvector& w, int n) {
    gauss_rule rule;
    // Only entries 1..n are copied, shifting them to indices 0..n-1.
    rule.abscissas.assign(x.get() + 1, x.get() + n + 1);
    rule.weights.assign(w.get() + 1, w.get() + n + 1);
    return rule;
}

}  // namespace

void gaussLegendre(double x1, double x2, double* x, double* w, int n) {
    // Roots come in pairs of the form xm ± xl * z, so only the first half is iterated. For n = 3,
    // m = 2, and i = 2 finds the middle root z = 0, which writes x[2] twice.
    const int m = (n + 1) / 2;
    const double xm = 0.5 * (x1 + x2);
    const double xl = 0.5 * (x2 - x1);
    for (int i = 1; i <= m; ++i) {
        double z = std::cos(3.141592654 * (i - 0.25) / (n + 0.5));
        double z1, pp;
        int steps = 0;
        do {
            if (++steps > k_legendre_max_steps) throw velquor::error("too many iterations in gaussLegendre");
            double p1 = 1.0, p2 = 0.0;
            // After this loop p1 is the degree-n polynomial at z and p2 the degree n - 1 one; pp
            // is the derivative computed from them.
            for (int j = 1; j <= n; ++j) {
                double p3 = p2;
                p2 = p1;
                p1 = ((2.0 * j - 1.0) * z * p2 - (j - 1.0) * p3) / j;
            }
            pp = n * (z * p1 - p2) / (z * z - 1.0);
            z1 = z;
            z = z1 - p1 / pp;
        } while (std::fabs(z - z1) > 3.0e-11);
        // z falls as i rises, so x[1] is the smallest point. The interval [-1, 1] is mapped onto
        // [x1, x2] by xm - xl * z and xm + xl * z.
        x[i] = xm - xl * z;
        x[n + 1 - i] = xm + xl * z;
        w[i] = 2.0 * xl / ((1.0 - z * z) * pp * pp);
        w[n + 1 - i] = w[i];
    }
}

void gaulag(double* x, double* w, int n, double alf) {
    const double eps = 3.0e-14;
    double z = 0.0;
    // Each root after the second is guessed from the two before it, so roots are found in
    // ascending order and x[i - 2] is already set.
    for (int i = 1; i <= n; ++i) {
        if (i == 1) {
            z = (1.0 + alf) * (3.0 + 0.92 * alf) / (1.0 + 2.4 * n + 1.8 * alf);
        } else if (i == 2) {
            z += (15.0 + 6.25 * alf) / (1.0 + 0.9 * alf + 2.5 * n);
        } else {
            const double a = i - 2;
            z += ((1.0 + 2.55 * a) / (1.9 * a) + 1.26 * a * alf / (1.0 + 3.5 * a)) * (z - x[i - 2]) / (1.0 + 0.3 * alf);
        }
        double p1 = 0.0, p2 = 0.0, pp = 0.0;
        int step = 1;
        for (; step <= k_max_steps; ++step) {
            p1 = 1.0;
            p2 = 0.0;
            for (int j = 1; j <= n; ++j) {
                double p3 = p2;
                p2 = p1;
                p1 = ((2.0 * j - 1.0 + alf - z) * p2 - (j - 1.0 + alf) * p3) / j;
            }
            pp = (n * p1 - (n + alf) * p2) / z;
            double z1 = z;
            z = z1 - p1 / pp;
            if (std::fabs(z - z1) <= eps) break;
        }
        if (step > k_max_steps) throw velquor::error("too many iterations in gaulag");
        x[i] = z;
        w[i] = -std::exp(log_gamma(alf + n) - log_gamma(n)) / (pp * n * p2);
    }
}

void gaussHermite(double* x, double* w, int n) {
    const double eps = 3.0e-14;
    const double pim4 = 0.7511255444649425;
    const int m = (n + 1) / 2;
    double z = 0.0;
    for (int i = 1; i <= m; ++i) {
        // The guesses start near the largest root and move down, so x[1] is the largest point and
        // x[n] = -x[1].
        if (i == 1) z = std::sqrt(2.0 * n + 1.0) - 1.85575 * std::pow(2.0 * n + 1.0, -0.16667);
        else if (i == 2) z -= 1.14 * std::pow(static_cast<double>(n), 0.426) / z;
        else if (i == 3) z = 1.86 * z - 0.86 * x[1];
        else if (i == 4) z = 1.91 * z - 0.91 * x[2];
        else z = 2.0 * z - x[i - 2];
        double p2 = 0.0, pp = 0.0;
        int step = 1;
        for (; step <= k_max_steps; ++step) {
            double p1 = pim4;
            p2 = 0.0;
            for (int j = 1; j <= n; ++j) {
                double p3 = p2;
                p2 = p1;
                p1 = z * std::sqrt(2.0 / j) * p2 - std::sqrt((j - 1.0) / j) * p3;
            }
            pp = std::sqrt(2.0 * n) * p2;
            double z1 = z;
            z = z1 - p1 / pp;
            if (std::fabs(z - z1) <= eps) break;
        }
        if (step > k_max_steps) throw velquor::error("too many iterations in gaussHermite");
        x[i] = z;
        x[n + 1 - i] = -z;
        w[i] = 2.0 / (pp * pp);
        w[n + 1 - i] = w[i];
    }
}

gauss_rule gauss_legendre_rule(int n, double lower, double upper) {
    nr_dvector x(1, n), w(1, n);
    gaussLegendre(lower, upper, x.get(), w.get(), n);
    return copy_rule(x, w, n);
}

gauss_rule gauss_laguerre_rule(int n, double alpha) {
    nr_dvector x(1, n), w(1, n);
    gaulag(x.get(), w.get(), n, alpha);
    return copy_rule(x, w, n);
}

gauss_rule gauss_hermite_rule(int n) {
    nr_dvector x(1, n), w(1, n);
    gaussHermite(x.get(), w.get(), n);
    const double sqrt2 = std::sqrt(2.0);
    const double sqrt_pi = std::sqrt(3.14159265358979);
    gauss_rule rule;
    rule.abscissas.resize(static_cast<std::size_t>(n));
    rule.weights.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        // Reading x from the back gives ascending points, and reading the weights from the front
        // still pairs them correctly because w[i] = w[n + 1 - i]. Scaling by sqrt 2 and dividing
        // by sqrt pi turns the rule for the weight exp(-x^2) into one for the standard normal
        // density.
        rule.abscissas[k] = sqrt2 * x[n - k];
        rule.weights[k] = w[k + 1] / sqrt_pi;
    }
    return rule;
}

}  // namespace velquor
