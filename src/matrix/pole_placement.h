// State-feedback gains K of a single-input system x' = A x + b u that give A - b K the wanted
// poles, by the Bass-Gura formula.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// The monic polynomial prod (s - r_m) of n >= 1 complex roots: row 0 the real and row 1 the
// imaginary parts of the coefficients of s^0 .. s^(n-1) (the leading 1 is not stored). Throws
// "The length of real part and imaginary part of the roots must be the same".
row_matrix poly_from_complex_roots(const std::vector<double>& re, const std::vector<double>& im);

// What the gains are computed from, kept for the report.
struct pole_placement_result {
    std::vector<double> eigen_real, eigen_imag;  // eigenvalues of A, in the solver's order
    std::vector<double> c;                       // det(sI - A), ascending powers
    std::vector<double> a;                       // the wanted polynomial, ascending powers
    std::vector<double> gains;                   // K
};

// A n x n, b and the poles n each. K = (a - c)^T (Q W)+, Q = [b, A b, ..., A^(n-1) b] and W the
// Hankel matrix of c; the pseudo-inverse answers an uncontrollable pair instead of failing.
// Throws "eigenvalue routine failed" when the eigen solver fails.
pole_placement_result place_poles(const row_matrix& A, const std::vector<double>& b,
                                  const std::vector<double>& poles_real, const std::vector<double>& poles_imag);

}  // namespace velquor
