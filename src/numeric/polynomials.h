// Real polynomials as coefficient vectors in ascending powers (index k holds the coefficient of x^k).
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// All roots as the eigenvalues of the companion matrix: one row (real, imaginary) per root, in
// the eigen solver's order. Highest-power coefficients within 100 machine epsilons of 0 are dropped.
row_matrix polynomial_roots(const std::vector<double>& coefficients);
// The product by convolution, len(a) + len(b) - 1 coefficients (empty when either is empty).
std::vector<double> poly_multiply(const std::vector<double>& a, const std::vector<double>& b);
// The m + 1 coefficients of the product of (x - r_k) over the m roots.
std::vector<double> poly_from_roots(const std::vector<double>& roots);
// The n coefficients, ascending, of the polynomial of degree at most n - 1 through the n points,
// as the sum of the Lagrange basis polynomials (a repeated abscissa gives non-finite coefficients).
std::vector<double> lagrange_coefficients(const std::vector<double>& x, const std::vector<double>& y);
// The term of power k of a polynomial written out with the variable name: "1.5", " + 2 * x", " - 0.5 * x^2".
std::string polynomial_term(double coefficient, int power, const std::string& variable);
// A real root of w^3 + a w^2 + b = 0 by Cardano's formula.
double cardano_root(double a, double b);

}  // namespace velquor
