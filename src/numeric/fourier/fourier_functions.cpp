#include "numeric/fourier/fourier_functions.h"

#include <cstdint>

#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "numeric/fourier/fourier_transforms.h"

namespace velquor {

namespace {

bool is_one_dimensional(const CellMatrix& range) {
    return range.RowsInStructure() == 1 || range.ColumnsInStructure() == 1;
}

fourier_argument read_argument(const CellMatrix& range, const std::string& message) {
    fourier_argument argument;
    if (is_one_dimensional(range)) range_to_vector_optional(range, argument.vector, message);
    else arg_to_matrix(range, argument.matrix, message);
    return argument;
}

// The table of a transform of that shape: a title row and a row of headings above the real and
// the imaginary parts, as two columns of a vector's values or as two blocks side by side.
table_size table_size_of(bool one_dimensional, std::uint64_t rows, std::uint64_t cols) {
    return {rows + 2, one_dimensional ? 2 : 2 * cols};
}

CellMatrix table_1d(const char* title, const complex_vector& values) {
    const std::size_t n = values.size();
    const table_size size = table_size_of(true, n, 1);
    CellMatrix table(size.rows, size.columns);
    table(0, 0) = title;
    table(1, 0) = "Real";
    table(1, 1) = "Imag";
    for (std::size_t k = 0; k < n; ++k) {
        table(k + 2, 0) = values[k].real();
        table(k + 2, 1) = values[k].imag();
    }
    return table;
}

CellMatrix table_2d(const char* title, const complex_grid& grid) {
    const std::size_t r = grid.rows, c = grid.cols;
    const table_size size = table_size_of(false, r, c);
    CellMatrix table(size.rows, size.columns);
    table(0, 0) = title;
    table(1, 0) = "Real";
    table(1, c) = "Imag";
    for (std::size_t i = 0; i < r; ++i)
        for (std::size_t j = 0; j < c; ++j) {
            const std::complex<double>& z = grid.values[i * c + j];
            table(i + 2, j) = z.real();
            table(i + 2, c + j) = z.imag();
        }
    return table;
}

CellMatrix transform(const CellMatrix& xReal, const CellMatrix& xImag, bool forward, const char* title) {
    // A non-number in a vector argument gets its own message rather than an empty text.
    const fourier_argument re = read_argument(xReal, "Input xReal must hold only numbers");
    const fourier_argument im = read_argument(xImag, "Input xImag must hold only numbers");
    // The table is held to the sheet after the checks of the arguments' shapes, before the transform.
    const fourier_shape shape = fourier_result_shape(re, im);
    check_result_fits_sheet(table_size_of(shape.one_dimensional, shape.rows, shape.cols));
    const fourier_result out = fourier_transform(re, im, forward);
    return out.one_dimensional ? table_1d(title, out.vector) : table_2d(title, out.grid);
}

}  // namespace

CellMatrix FFT(const CellMatrix& xReal, const CellMatrix& xImag) {
    return transform(xReal, xImag, true, "Fast Fourier Transform");
}

CellMatrix IFFT(const CellMatrix& xReal, const CellMatrix& xImag) {
    return transform(xReal, xImag, false, "Inverse Fast Fourier Transform");
}

VELQUOR_FUNCTION(FFT, " Performs fast Fourier transform ",
                 range("xReal", " Real part of input data: 1-D vector or 2-D matrix "),
                 range("xImag", " Optional: Imaginary part of input data: 1-D vector or 2-D matrix. Default: missing "))
VELQUOR_FUNCTION(IFFT, " Performs inverse fast Fourier transform ",
                 range("xReal", " Real part of input data: 1-D vector or 2-D matrix "),
                 range("xImag", " Optional: Imaginary part of input data: 1-D vector or 2-D matrix. Default: missing "))

}  // namespace velquor
