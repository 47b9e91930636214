// Discrete Fourier transforms of complex and real data in one and two dimensions on FFTW.
// Forward: X[k] = sum_j x[j] exp(-2 pi i j k / n), unscaled; inverse: the opposite sign, divided
// by the number of elements. Results stay in natural order (zero frequency first).
//
// Each call plans, executes and destroys its plan with its own buffers: nothing of FFTW outlives
// a call, so calls must not overlap (the planner is not re-entrant).
#pragma once

#include <complex>
#include <cstddef>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

using complex_vector = std::vector<std::complex<double>>;

// A rows x cols array of complex values, row-major.
struct complex_grid {
    std::size_t rows = 0;
    std::size_t cols = 0;
    complex_vector values;
};

// re and im of equal length, else "real part and imag part must have the same size".
void fft_1d_complex(const std::vector<double>& re, const std::vector<double>& im, complex_vector& out, bool forward);
// Real data: FFTW's half spectrum completed by Hermitian symmetry.
void fft_1d_real(const std::vector<double>& x, complex_vector& out, bool forward);
// re and im of the same shape, every row as long as the first.
void fft_2d_complex(const row_matrix& re, const row_matrix& im, complex_grid& out, bool forward);
void fft_2d_real(const row_matrix& x, complex_grid& out, bool forward);

// One argument of the transform: a vector (one row or one column) or a matrix; both empty when
// the argument is left out.
struct fourier_argument {
    std::vector<double> vector;
    row_matrix matrix;
};
// The transform of re + i im, im optional: a vector when re is a vector (one_dimensional true),
// else a grid. Throws "xReal and xImag have different size" (vectors of unequal length),
// "xReal and xImag have different dimension" (a vector with a matrix, matrices of unequal shape)
// or "Input xReal cannot be empty".
struct fourier_result {
    bool one_dimensional = false;
    complex_vector vector;
    complex_grid grid;
};
fourier_result fourier_transform(const fourier_argument& re, const fourier_argument& im, bool forward);

// The shape of that transform after the same checks of re and im (the same messages, in the same
// order), without transforming: rows x 1 for vectors of rows values, else rows x cols.
struct fourier_shape {
    bool one_dimensional = false;
    std::size_t rows = 0;
    std::size_t cols = 0;
};
fourier_shape fourier_result_shape(const fourier_argument& re, const fourier_argument& im);

// FFTW takes its lengths as int: a longer one throws "Input data is too large for the Fourier transform".
int fourier_length(std::size_t n);
// FFTW-aligned memory for count elements of element_size bytes, released by fourier_free; a size
// beyond the address range or a failed allocation throws the failure text.
void* fourier_block(std::size_t count, std::size_t element_size, const char* failure);
void fourier_free(void* block);

}  // namespace velquor
