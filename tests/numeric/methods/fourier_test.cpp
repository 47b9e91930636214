/*
 * Checks the Fourier kernels and the worksheet FFT and IFFT functions. The kernels are compared
 * with direct sums computed in long double, with spectra known in closed form, and with round
 * trips. naive_dft and naive_dft_2d give the reference values, random_values with fixed seeds
 * makes the inputs repeat from run to run, and expect_close compares element by element with a
 * tolerance that grows with length. The worksheet tests check the output table: a title row, a row
 * of Real and Imag headings, then the values. They also check that shape messages come before the
 * sheet-size check, and the sheet-size check before the transform.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "core/sheet_limits.h"
#include "numeric/fourier/fourier_functions.h"
#include "numeric/fourier/fourier_transforms.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {

// M_PI is POSIX, not standard C++ (mingw leaves it out).
constexpr double k_pi = 3.14159265358979323846;

using cplx = std::complex<double>;

// The transform by its defining sum, in long double.
complex_vector naive_dft(const complex_vector& x, bool forward) {
    // The forward sum uses the negative exponent and no scaling; the inverse uses the positive
    // exponent and divides by n, as the known-transform tests below also expect of the kernels.
    const std::size_t n = x.size();
    const long double pi = 3.141592653589793238462643383279503L, sign = forward ? -1 : 1;
    complex_vector out(n);
    for (std::size_t k = 0; k < n; ++k) {
        long double re = 0, im = 0;
        for (std::size_t j = 0; j < n; ++j) {
            // Reducing j * k modulo n before the conversion keeps the angle below one turn, so cos
            // and sin never see a large argument that would cost precision.
            const long double angle = sign * 2 * pi * static_cast<long double>((j * k) % n) / n;
            re += x[j].real() * std::cos(angle) - x[j].imag() * std::sin(angle);
            im += x[j].real() * std::sin(angle) + x[j].imag() * std::cos(angle);
        }
        // Only the inverse is divided by n, so a forward sum followed by an inverse one gives back
        // the input.
        out[k] = forward ? cplx(double(re), double(im)) : cplx(double(re / n), double(im / n));
    }
    return out;
}

// 2-D: rows transformed, then columns, by the defining sums.
complex_grid naive_dft_2d(const complex_grid& x, bool forward) {
    // Copying x keeps its rows and cols; only the values are overwritten below.
    complex_grid out = x;
    for (std::size_t i = 0; i < x.rows; ++i) {
        // Row i starts at i * cols in the row-major flat storage.
        complex_vector row(out.values.begin() + i * x.cols, out.values.begin() + (i + 1) * x.cols);
        row = naive_dft(row, forward);
        std::copy(row.begin(), row.end(), out.values.begin() + i * x.cols);
    }
    // The column pass reads the row-transformed values, so the result is the full separable 2-D
    // transform.
    for (std::size_t j = 0; j < x.cols; ++j) {
        complex_vector column(x.rows);
        // A column is gathered with stride cols and scattered back the same way.
        for (std::size_t i = 0; i < x.rows; ++i) column[i] = out.values[i * x.cols + j];
        column = naive_dft(column, forward);
        for (std::size_t i = 0; i < x.rows; ++i) out.values[i * x.cols + j] = column[i];
    }
    return out;
}

void expect_close(const complex_vector& a, const complex_vector& b, double tolerance) {
    // ASSERT returns from this void helper, so mismatched sizes never reach the indexing loop.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) EXPECT_LT(std::abs(a[k] - b[k]), tolerance) << "element " << k;
}

std::vector<double> random_values(std::size_t n, unsigned seed) {
    // A fixed seed gives the same values on every run; callers pass different seeds for the real
    // and imaginary parts.
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> v(n);
    for (double& x : v) x = uniform(engine);
    return v;
}

row_matrix as_rows(const std::vector<double>& flat, std::size_t rows, std::size_t cols) {
    row_matrix m(rows);
    // Splits a flat row-major vector into the row_matrix shape the 2-D kernels take.
    for (std::size_t i = 0; i < rows; ++i) m[i].assign(flat.begin() + i * cols, flat.begin() + (i + 1) * cols);
    return m;
}

}  // namespace

// Lengths with even, odd and prime sizes, against the defining sums.
TEST(FourierKernels, OneDimensionalTransformsMatchTheDefiningSums) {
    // Length 1, powers of two, an odd composite and primes; the tolerance grows with n because
    // rounding error grows with length.
    for (std::size_t n : {1u, 2u, 8u, 15u, 17u, 101u}) {
        const std::vector<double> re = random_values(n, 1), im = random_values(n, 2);
        complex_vector x(n), real_x(n);
        for (std::size_t j = 0; j < n; ++j) {
            x[j] = {re[j], im[j]};
            real_x[j] = re[j];
        }
        for (bool forward : {true, false}) {
            complex_vector out;
            // The complex kernel takes separate real and imaginary vectors; the real kernel below
            // is compared with the same data with imaginary parts zero.
            fft_1d_complex(re, im, out, forward);
            expect_close(out, naive_dft(x, forward), 1e-12 * n);
            fft_1d_real(re, out, forward);
            expect_close(out, naive_dft(real_x, forward), 1e-12 * n);
        }
    }
}

TEST(FourierKernels, TwoDimensionalTransformsMatchTheDefiningSums) {
    // The shapes include a single row and prime sides on both axes, 13 by 11.
    for (auto [r, c] : {std::pair<std::size_t, std::size_t>{2, 2}, {2, 3}, {3, 5}, {7, 4}, {1, 6}, {13, 11}}) {
        const std::vector<double> re = random_values(r * c, 3), im = random_values(r * c, 4);
        complex_grid x{r, c, complex_vector(r * c)}, real_x{r, c, complex_vector(r * c)};
        for (std::size_t k = 0; k < r * c; ++k) {
            x.values[k] = {re[k], im[k]};
            real_x.values[k] = re[k];
        }
        for (bool forward : {true, false}) {
            complex_grid out;
            fft_2d_complex(as_rows(re, r, c), as_rows(im, r, c), out, forward);
            // The output grid must carry the input's shape as well as its values.
            EXPECT_EQ(out.rows, r);
            EXPECT_EQ(out.cols, c);
            expect_close(out.values, naive_dft_2d(x, forward).values, 1e-12 * r * c);
            fft_2d_real(as_rows(re, r, c), out, forward);
            expect_close(out.values, naive_dft_2d(real_x, forward).values, 1e-12 * r * c);
        }
    }
}

TEST(FourierKernels, KnownTransforms) {
    // An impulse at 0 has a flat spectrum; one at position 1 the phases exp(-2 pi i k / n).
    const std::size_t n = 7;
    std::vector<double> impulse(n, 0.0);
    impulse[1] = 1.0;
    complex_vector out;
    fft_1d_real(impulse, out, true);
    // A unit impulse at position 1 contributes exp(-2 pi i k / n) at frequency k, with modulus 1.
    for (std::size_t k = 0; k < n; ++k) EXPECT_LT(std::abs(out[k] - std::polar(1.0, -2 * k_pi * k / n)), 1e-15);
    // cos(2 pi 3 j / n) puts n/2 at frequencies 3 and n - 3, nothing elsewhere.
    const std::size_t m = 16;
    std::vector<double> wave(m);
    for (std::size_t j = 0; j < m; ++j) wave[j] = std::cos(2 * k_pi * 3 * j / m);
    fft_1d_real(wave, out, true);
    // cos is half of exp(+i theta) plus half of exp(-i theta); each half summed over 16 samples
    // gives 16 / 2 = 8, at k = 3 and at 16 - 3 = 13.
    for (std::size_t k = 0; k < m; ++k) EXPECT_LT(std::abs(out[k] - cplx(k == 3 || k == m - 3 ? 8.0 : 0.0, 0.0)), 1e-13);
    // exp(2 pi i 2 j / n) as a complex sequence: all of it at frequency 2; its inverse puts 1/n... at -2.
    std::vector<double> re(m), im(m);
    for (std::size_t j = 0; j < m; ++j) {
        re[j] = std::cos(2 * k_pi * 2 * j / m);
        im[j] = std::sin(2 * k_pi * 2 * j / m);
    }
    fft_1d_complex(re, im, out, true);
    // The forward sum turns the positive exponent of the input into 16 at k = 2 and 0 elsewhere.
    for (std::size_t k = 0; k < m; ++k) EXPECT_LT(std::abs(out[k] - cplx(k == 2 ? 16.0 : 0.0, 0.0)), 1e-13);
    fft_1d_complex(re, im, out, false);
    // The inverse adds exponents instead of cancelling them, so the sum is nonzero only at k = 16
    // - 2 = 14, where it is 16 / 16 = 1.
    for (std::size_t k = 0; k < m; ++k) EXPECT_LT(std::abs(out[k] - cplx(k == m - 2 ? 1.0 : 0.0, 0.0)), 1e-14);
    // 2-D: cos(2 pi (i/3 + 2j/5)) on a 3 x 5 grid puts 15/2 at (1, 2) and (2, 3).
    row_matrix grid(3, std::vector<double>(5));
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 5; ++j) grid[i][j] = std::cos(2 * k_pi * (i / 3.0 + 2.0 * j / 5.0));
    complex_grid spectrum;
    fft_2d_real(grid, spectrum, true);
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 5; ++j) {
            const bool peak = (i == 1 && j == 2) || (i == 2 && j == 3);
            // Each half of the cosine is 1/2 times 15 points, which is 7.5. One half sits at (1,
            // 2) and its conjugate at (3 - 1, 5 - 2) = (2, 3).
            EXPECT_LT(std::abs(spectrum.values[i * 5 + j] - cplx(peak ? 7.5 : 0.0, 0.0)), 1e-13) << i << "," << j;
        }
}

TEST(FourierKernels, RoundTripsReturnTheInput) {
    // A prime length of 1009 makes the round trip run through the kernel's prime-length path.
    const std::size_t n = 1009;  // prime
    const std::vector<double> re = random_values(n, 5), im = random_values(n, 6);
    complex_vector spectrum, back;
    fft_1d_complex(re, im, spectrum, true);
    std::vector<double> sr(n), si(n);
    for (std::size_t k = 0; k < n; ++k) {
        sr[k] = spectrum[k].real();
        si[k] = spectrum[k].imag();
    }
    fft_1d_complex(sr, si, back, false);
    // Forward then inverse must return the input, which confirms that the overall scaling of the
    // pair is 1/n.
    for (std::size_t j = 0; j < n; ++j) EXPECT_LT(std::abs(back[j] - cplx(re[j], im[j])), 1e-13);

    const row_matrix x = as_rows(random_values(7 * 11, 7), 7, 11);
    complex_grid forward, inverse;
    fft_2d_real(x, forward, true);
    row_matrix fr(7, std::vector<double>(11)), fi = fr;
    for (std::size_t i = 0; i < 7; ++i)
        for (std::size_t j = 0; j < 11; ++j) {
            fr[i][j] = forward.values[i * 11 + j].real();
            fi[i][j] = forward.values[i * 11 + j].imag();
        }
    // The real 2-D spectrum is inverted by the complex kernel. Comparing with the real input also
    // requires each imaginary part to be near 0.
    fft_2d_complex(fr, fi, inverse, false);
    for (std::size_t i = 0; i < 7; ++i)
        for (std::size_t j = 0; j < 11; ++j) EXPECT_LT(std::abs(inverse.values[i * 11 + j] - x[i][j]), 1e-14);
}

TEST(FourierKernels, BadShapesFail) {
    complex_vector out;
    complex_grid grid;
    // The checks cover real and imaginary parts of different sizes, an empty real part, and ragged
    // rows in either argument.
    EXPECT_EQ(failure_of([&] { fft_1d_complex({1, 2}, {1}, out, true); }), "real part and imag part must have the same size");
    EXPECT_EQ(failure_of([&] { fft_1d_real({}, out, true); }), "real part is empty");
    EXPECT_EQ(failure_of([&] { fft_2d_real({}, grid, true); }), "real part is empty");
    // With an empty imaginary part, the row counts 1 and 0 differ, so this case reports a size
    // mismatch rather than ragged rows.
    EXPECT_EQ(failure_of([&] { fft_2d_complex({{1, 2}}, {}, grid, true); }), "real part and imag part must have the same size");
    EXPECT_EQ(failure_of([&] { fft_2d_complex({{1, 2}, {3, 4}}, {{1, 2}, {3}}, grid, true); }),
              "Every row of the input must have the same length");
    EXPECT_EQ(failure_of([&] { fft_2d_real({{1, 2}, {3}}, grid, true); }), "Every row of the input must have the same length");
}

TEST(FourierKernels, SizesBeyondFftwOrMemoryFailWithMessages) {
    // The largest 32-bit signed integer is accepted unchanged and one more is refused.
    EXPECT_EQ(fourier_length(2147483647u), 2147483647);
    EXPECT_EQ(failure_of([] { fourier_length(std::size_t(2147483648u)); }),
              "Input data is too large for the Fourier transform");
    // SIZE_MAX / 8 times 16 exceeds SIZE_MAX, so the request must fail with exactly the text
    // passed in.
    EXPECT_EQ(failure_of([] { fourier_block(SIZE_MAX / 8, 16, "allocation failure in fft_1d_real()"); }),
              "allocation failure in fft_1d_real()");
    // A small block succeeds and is given back through fourier_free, its matching release.
    void* block = fourier_block(3, 16, "unused");
    ASSERT_NE(block, nullptr);
    fourier_free(block);
}

TEST(FourierFunctions, OneDimensionalTables) {
    const CellMatrix column = range_of({{1.0}, {2.0}, {3.0}, {4.0}});
    struct test_case {
        CellMatrix table;
        const char* title;
        double expected[4][2];
    };
    // An imaginary argument of one empty cell means a real input. Four values plus the title and
    // heading rows make 6 rows. The forward transform of 1, 2, 3, 4 has 10 at k = 0 and 1 - 2i - 3
    // + 4i = -2 + 2i at k = 1. The inverse conjugates these values and divides by 4.
    const test_case cases[] = {
        {FFT(column, range_of({{E}})), "Fast Fourier Transform", {{10, 0}, {-2, 2}, {-2, 0}, {-2, -2}}},
        {IFFT(column, range_of({{E}})), "Inverse Fast Fourier Transform", {{2.5, 0}, {-0.5, -0.5}, {-0.5, 0}, {-0.5, 0.5}}},
    };
    for (const test_case& c : cases) {
        ASSERT_EQ(c.table.RowsInStructure(), 6u);
        ASSERT_EQ(c.table.ColumnsInStructure(), 2u);
        EXPECT_EQ(c.table(0, 0), CellValue(c.title));
        EXPECT_TRUE(c.table(0, 1).IsEmpty());
        EXPECT_EQ(c.table(1, 0), CellValue("Real"));
        EXPECT_EQ(c.table(1, 1), CellValue("Imag"));
        for (int k = 0; k < 4; ++k)
            for (int part = 0; part < 2; ++part)
                EXPECT_NEAR(c.table(k + 2, part).NumericValue(), c.expected[k][part], 1e-14) << c.title << k;
    }
    // A row of real parts and a column of imaginary parts make one complex sequence.
    CellMatrix combined = FFT(range_of({{1.0, 0.0}}), range_of({{0.0}, {1.0}}));
    ASSERT_EQ(combined.RowsInStructure(), 4u);
    EXPECT_EQ(combined(2, 0), CellValue(1.0));
    EXPECT_EQ(combined(2, 1), CellValue(1.0));
    EXPECT_EQ(combined(3, 0), CellValue(1.0));
    EXPECT_EQ(combined(3, 1), CellValue(-1.0));
    // One number is its own transform.
    CellMatrix single = IFFT(range_of({{2.5}}), range_of({{E}}));
    // One value gives a 3-row table: title, headings and the value itself with imaginary part 0.
    ASSERT_EQ(single.RowsInStructure(), 3u);
    EXPECT_EQ(single(2, 0), CellValue(2.5));
    EXPECT_EQ(single(2, 1).NumericValue(), 0.0);
}

TEST(FourierFunctions, TwoDimensionalTables) {
    CellMatrix table = FFT(range_of({{1.0, 2.0}, {3.0, 4.0}}), range_of({{E}}));
    ASSERT_EQ(table.RowsInStructure(), 4u);
    // A 2 by 2 real input gives 2 heading rows plus 2 data rows, and 2 real columns plus 2
    // imaginary columns. The Imag heading starts at column 2.
    ASSERT_EQ(table.ColumnsInStructure(), 4u);
    EXPECT_EQ(table(0, 0), CellValue("Fast Fourier Transform"));
    EXPECT_EQ(table(1, 0), CellValue("Real"));
    EXPECT_TRUE(table(1, 1).IsEmpty());
    EXPECT_EQ(table(1, 2), CellValue("Imag"));
    // The 2-D spectrum of 1, 2; 3, 4 is sum 10, column difference (1 - 2) + (3 - 4) = -2, row
    // difference (1 + 2) - (3 + 4) = -4, and 1 - 2 - 3 + 4 = 0.
    const double real[2][2] = {{10, -2}, {-4, 0}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(table(i + 2, j).NumericValue(), real[i][j]);
            EXPECT_EQ(table(i + 2, j + 2).NumericValue(), 0.0);
        }
    // Complex 2-D through the worksheet, inverted back.
    CellMatrix spectrum = FFT(range_of({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}}), range_of({{0.5, 0.0, -1.0}, {0.0, 2.0, 0.0}}));
    CellMatrix re(2, 3), im(2, 3);
    for (std::size_t i = 0; i < 2; ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            // The real block occupies columns 0 to 2 and the imaginary block columns 3 to 5, below
            // the two heading rows.
            re(i, j) = spectrum(i + 2, j);
            im(i, j) = spectrum(i + 2, j + 3);
        }
    CellMatrix back = IFFT(re, im);
    const double expected_re[2][3] = {{1, 2, 3}, {4, 5, 6}}, expected_im[2][3] = {{0.5, 0, -1}, {0, 2, 0}};
    for (std::size_t i = 0; i < 2; ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            EXPECT_NEAR(back(i + 2, j).NumericValue(), expected_re[i][j], 1e-14);
            EXPECT_NEAR(back(i + 2, j + 3).NumericValue(), expected_im[i][j], 1e-14);
        }
}

TEST(FourierFunctions, ShapeAndContentMessages) {
    const CellMatrix square = range_of({{1.0, 2.0}, {3.0, 4.0}});
    const CellMatrix column = range_of({{1.0}, {2.0}});
    struct test_case {
        CellMatrix re, im;
        const char* message;
    };
    // Every case must give the same message from FFT and IFFT. Vectors of different length report
    // size; differing shapes report dimension; an empty real part is reported before any
    // comparison with the imaginary part. A non-number inside a matrix gives the cell's own
    // conversion text.
    const test_case cases[] = {
        {range_of({{1.0}, {2.0}, {3.0}}), column, "xReal and xImag have different size"},
        {square, column, "xReal and xImag have different dimension"},
        {column, square, "xReal and xImag have different dimension"},
        {square, range_of({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}}), "xReal and xImag have different dimension"},
        {range_of({{E}}), range_of({{E}}), "Input xReal cannot be empty"},
        {range_of({{E}}), square, "Input xReal cannot be empty"},
        {CellMatrix(), CellMatrix(), "Input xReal cannot be empty"},
        // Non-numbers in a vector get a message of their own rather than an empty text.
        {range_of({{1.0, "a"}}), range_of({{E}}), "Input xReal must hold only numbers"},
        {range_of({{1.0}, {E}}), range_of({{E}}), "Input xReal must hold only numbers"},
        {column, range_of({{true}}), "Input xImag must hold only numbers"},
        {range_of({{1.0, 2.0}, {3.0, "x"}}), range_of({{E}}), "non number cell asked to be a number"},
    };
    for (const test_case& c : cases) {
        EXPECT_EQ(failure_of([&] { FFT(c.re, c.im); }), c.message);
        EXPECT_EQ(failure_of([&] { IFFT(c.re, c.im); }), c.message);
    }
}

// The table (two heading rows above n values, or above the real and imaginary blocks side by
// side) is held to the sheet after the shape checks and before the transform.
TEST(FourierFunctions, TablesBeyondTheSheetAreRefusedBeforeTheTransform) {
    auto block = [](std::size_t rows, std::size_t cols) {
        // Builds a rows by cols block of ones.
        return CellMatrix::FromNumbers(rows, cols, std::vector<double>(rows * cols, 1.0));
    };
    const CellMatrix none = range_of({{E}});
    struct test_case {
        CellMatrix re, im;
        std::string message;
    };
    // Rows are the values plus 2 heading rows, and columns are doubled for the imaginary block.
    // For example, 1048575 values make 1048577 rows and 2 columns, and 3 by 8193 makes 5 rows and
    // 16386 columns.
    const test_case cases[] = {
        {block(1048575, 1), none, result_too_large_message(1048577, 2)},
        {block(1048575, 1), block(1048575, 1), result_too_large_message(1048577, 2)},
        {block(3, 8193), none, result_too_large_message(5, 16386)},
        {block(1048575, 2), none, result_too_large_message(1048577, 4)},
        // The arguments' own shapes speak first.
        {block(1048575, 1), block(1048574, 1), "xReal and xImag have different size"},
        {block(1048575, 1), block(2, 2), "xReal and xImag have different dimension"},
        {block(3, 8193), block(3, 8192), "xReal and xImag have different dimension"},
    };
    for (const test_case& c : cases) {
        EXPECT_EQ(failure_of([&] { FFT(c.re, c.im); }), c.message);
        EXPECT_EQ(failure_of([&] { IFFT(c.re, c.im); }), c.message);
    }

    // Exactly the sheet's width: the transform of ones is their count at zero frequency.
    const CellMatrix widest = FFT(block(2, 8192), none);
    ASSERT_EQ(widest.RowsInStructure(), 4u);
    ASSERT_EQ(widest.ColumnsInStructure(), 16384u);
    EXPECT_EQ(widest(2, 0), CellValue(16384.0));
    EXPECT_EQ(widest(3, 8191), CellValue(0.0));
    EXPECT_EQ(widest(1, 8192), CellValue("Imag"));
}
