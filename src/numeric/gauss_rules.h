// Gauss quadrature rules: nodes by Newton's method on the three-term recurrence of each family's
// orthogonal polynomials, on 1-based work arrays x[1..n], w[1..n].
#pragma once

#include <vector>

namespace velquor {

// Weight 1 on [x1, x2]; abscissas ascending.
void gaussLegendre(double x1, double x2, double* x, double* w, int n);
// Weight x^alf e^(-x) on [0, inf); abscissas ascending.
void gaulag(double* x, double* w, int n, double alf);
// Weight e^(-x^2) on (-inf, inf); abscissas from the largest down.
void gaussHermite(double* x, double* w, int n);

// A rule as two 0-based vectors, each abscissa with its weight at the same index, ascending.
struct gauss_rule {
    std::vector<double> abscissas;
    std::vector<double> weights;
};

gauss_rule gauss_legendre_rule(int n, double lower, double upper);
gauss_rule gauss_laguerre_rule(int n, double alpha);
// Rescaled to the standard normal density, so the weights sum to 1.
gauss_rule gauss_hermite_rule(int n);

}  // namespace velquor
