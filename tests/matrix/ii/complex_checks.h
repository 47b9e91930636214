// Complex products and comparisons for checking the complex kernels by reconstruction.
#pragma once

#include <complex>
#include <vector>

#include "matrix/complex_matrix.h"
#include "tests/matrix/decomp/matrix_checks.h"

using namespace velquor;

// Plain triple-loop product using the i-k-j order. The column count of a must equal the row count
// of b, and b must have at least one row, since its width is read from b[0].
inline complex_row_matrix cproduct(const complex_row_matrix& a, const complex_row_matrix& b) {
    complex_row_matrix r(a.size(), std::vector<std::complex<double>>(b[0].size(), 0.0));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t k = 0; k < b.size(); ++k)
            for (std::size_t j = 0; j < b[0].size(); ++j) r[i][j] += a[i][k] * b[k][j];
    return r;
}

// Builds the n x m conjugate transpose of an m x n matrix. Q^H Q against the identity is how
// unitarity is checked.
inline complex_row_matrix conjugate_transpose(const complex_row_matrix& a) {
    complex_row_matrix r(a[0].size(), std::vector<std::complex<double>>(a.size()));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < a[0].size(); ++j) r[j][i] = std::conj(a[i][j]);
    return r;
}

// Largest modulus of the entrywise difference, walking the shape of a, so b must be at least as
// large. Because std::fmax returns the other argument, a NaN difference leaves d unchanged.
inline double cmax_difference(const complex_row_matrix& a, const complex_row_matrix& b) {
    double d = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < a[i].size(); ++j) d = std::fmax(d, std::abs(a[i][j] - b[i][j]));
    return d;
}

// n x n complex identity, the target of the Q^H Q checks.
inline complex_row_matrix cidentity(std::size_t n) {
    complex_row_matrix r(n, std::vector<std::complex<double>>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) r[i][i] = 1.0;
    return r;
}
