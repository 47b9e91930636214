// The matrix exponential by the diagonal Pade approximant with scaling and squaring, on uBLAS
// dense matrices of double or std::complex<double>. Header-only because it is a template; include
// it only where it is instantiated (uBLAS is heavy).
#pragma once

#include <cmath>
#include <complex>

#include <boost/numeric/ublas/lu.hpp>
#include <boost/numeric/ublas/matrix.hpp>

#include "core/error.h"

namespace velquor {

namespace expm_detail {
inline double magnitude(double x) { return std::fabs(x); }
inline double magnitude(const std::complex<double>& z) { return std::abs(z); }
}  // namespace expm_detail

// e^H for a square H, with a (p, p) Pade approximant after halving H until its infinity norm is at
// most 1/2. The zero matrix gives the identity. Throws "Error! Null input in the routine
// EXPM_PAD." for a matrix without rows and "Error in the matrix inversion in template expm_pad."
// when the LU factorisation of the denominator meets a zero pivot.
template <typename T>
boost::numeric::ublas::matrix<T> expm_pad(const boost::numeric::ublas::matrix<T>& H, int p) {
    namespace ublas = boost::numeric::ublas;
    using mat = ublas::matrix<T>;
    std::vector<double> c(static_cast<std::size_t>(p) + 1);
    c[0] = 1.0;
    for (int k = 1; k <= p; ++k)
        c[k] = (static_cast<double>((p + 1) - k) / static_cast<double>(((2 * p + 1) - k) * k)) * c[k - 1];

    const std::size_t n = H.size1();
    if (n == 0) throw velquor::error("Error! Null input in the routine EXPM_PAD.");
    const ublas::identity_matrix<T> I(n);
    double norm = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        double row = 0.0;
        for (std::size_t j = 0; j < n; ++j) row += expm_detail::magnitude(H(i, j));
        if (row > norm || std::isnan(row)) norm = row;
    }
    // e^0 = I: the approximant below gives exactly that, so the zero matrix is no failure.
    if (norm == 0.0) return mat(I);

    int s = 0;
    mat U = H;
    if (norm > 0.5) {
        // Capped so that an infinite norm cannot overflow the int; 2^1100 is already infinite.
        s = static_cast<int>(std::fmin(std::log(norm) / std::log(2.0) + 2.0, 1100.0));
        if (s < 0) s = 0;
        double two_s = 1.0;
        for (int k = 0; k < s; ++k) two_s *= 2.0;
        U = (1.0 / two_s) * H;
    }
    const mat H2 = ublas::prod(U, U);
    mat Q = c[p] * I;
    mat P = c[p - 1] * I;
    int odd = 1;
    for (int k = p - 1; k >= 1; --k) {
        if (odd == 1) Q = mat(ublas::prod(Q, H2)) + c[k - 1] * I;
        else P = mat(ublas::prod(P, H2)) + c[k - 1] * I;
        odd = 1 - odd;
    }
    if (odd == 1) Q = ublas::prod(Q, U);
    else P = ublas::prod(P, U);
    Q -= P;

    ublas::permutation_matrix<std::size_t> pivots(n);
    if (ublas::lu_factorize(Q, pivots) != 0)
        throw velquor::error("Error in the matrix inversion in template expm_pad.");
    mat X(I);
    ublas::lu_substitute(Q, pivots, X);
    const mat twice = 2.0 * mat(ublas::prod(X, P));
    if (odd == 1) U = -(I + twice);
    else U = I + twice;
    for (int k = 0; k < s; ++k) U = ublas::prod(U, U);
    return U;
}

}  // namespace velquor
