/*
 * Computes discrete Fourier transforms with FFTW for a 1-D or 2-D argument, complex or real.
 * fourier_transform checks the arguments through fourier_result_shape, then dispatches to one of
 * four routines depending on whether the imaginary part is present. Each routine validates its
 * sizes, converts lengths to int, and allocates aligned buffers that release themselves through
 * fftw_deleter. It then plans, runs and destroys one plan, and copies the result out, dividing by
 * the element count for the inverse. The real routines get only FFTW's half spectrum and fill in
 * the rest from the conjugate symmetry of a real signal's transform.
 */
#include "numeric/fourier/fourier_transforms.h"

#include <climits>
#include <memory>

#include <fftw3.h>

#include "core/error.h"

namespace velquor {

namespace {

const char* const k_same_size = "real part and imag part must have the same size";
const char* const k_real_empty = "real part is empty";
const char* const k_too_large = "Input data is too large for the Fourier transform";
const char* const k_ragged = "Every row of the input must have the same length";

// Returns buffers to fftw_free, so a throw after allocation, such as a failed plan, still frees
// them.
struct fftw_deleter {
    void operator()(void* p) const { fourier_free(p); }
};
template <typename T>
using fftw_buffer = std::unique_ptr<T[], fftw_deleter>;

fftw_buffer<fftw_complex> complex_buffer(std::size_t n, const char* failure) {
    return fftw_buffer<fftw_complex>(static_cast<fftw_complex*>(fourier_block(n, sizeof(fftw_complex), failure)));
}

fftw_buffer<double> real_buffer(std::size_t n, const char* failure) {
    return fftw_buffer<double>(static_cast<double*>(fourier_block(n, sizeof(double), failure)));
}

// Executes a plan once and destroys it, also when the plan could not be made.
void run_plan(fftw_plan plan) {
    if (!plan) throw velquor::error("The Fourier transform could not be planned");
    fftw_execute(plan);
    fftw_destroy_plan(plan);
}

int sign_of(bool forward) { return forward ? FFTW_FORWARD : FFTW_BACKWARD; }

// Rows x cols of a 2-D argument; every row as long as the first.
std::size_t row_length(const row_matrix& m) {
    // m.front() needs a non-empty matrix, and both callers test emptiness first. The first row
    // whose length differs throws k_ragged.
    const std::size_t cols = m.front().size();
    for (const auto& row : m)
        if (row.size() != cols) throw velquor::error(k_ragged);
    return cols;
}

}  // namespace

int fourier_length(std::size_t n) {
    // For example, a length of 3,000,000,000 exceeds INT_MAX (2147483647 for a 32-bit int) and
    // throws k_too_large.
    if (n > static_cast<std::size_t>(INT_MAX)) throw velquor::error(k_too_large);
    return static_cast<int>(n);
}

void* fourier_block(std::size_t count, std::size_t element_size, const char* failure) {
    // The division test rejects a product that would wrap around size_t before it is computed. A
    // zero element size also yields a null pointer, so it throws the failure text.
    void* p = element_size != 0 && count <= SIZE_MAX / element_size ? fftw_malloc(count * element_size) : nullptr;
    if (!p) throw velquor::error(failure);
    return p;
}

void fourier_free(void* block) { fftw_free(block); }

void fft_1d_complex(const std::vector<double>& re, const std::vector<double>& im, complex_vector& out, bool forward) {
    const std::size_t n = re.size();
    // Size mismatch is tested before emptiness, so an empty re with an im of length 3 reports the
    // mismatch.
    if (im.size() != n) throw velquor::error(k_same_size);
    if (n == 0) throw velquor::error(k_real_empty);
    const int size = fourier_length(n);
    const char* failure = "allocation failure in fft_1d_complex()";
    fftw_buffer<fftw_complex> in = complex_buffer(n, failure);
    fftw_buffer<fftw_complex> result = complex_buffer(n, failure);
    for (std::size_t j = 0; j < n; ++j) {
        in[j][0] = re[j];
        in[j][1] = im[j];
    }
    run_plan(fftw_plan_dft_1d(size, in.get(), result.get(), sign_of(forward), FFTW_ESTIMATE));
    out.resize(n);
    // Only the inverse uses the scale: FFTW's backward transform is unscaled, so with n = 4 every
    // value is divided by 4.
    const double scale = static_cast<double>(n);
    for (std::size_t k = 0; k < n; ++k)
        out[k] = forward ? std::complex<double>(result[k][0], result[k][1])
                         : std::complex<double>(result[k][0] / scale, result[k][1] / scale);
}

void fft_1d_real(const std::vector<double>& x, complex_vector& out, bool forward) {
    const std::size_t n = x.size();
    if (n == 0) throw velquor::error(k_real_empty);
    const int size = fourier_length(n);
    // The r2c plan writes only bins 0..n/2; for n = 5, m = 3.
    const std::size_t m = n / 2 + 1;
    const char* failure = "allocation failure in fft_1d_real()";
    fftw_buffer<double> in = real_buffer(n, failure);
    fftw_buffer<fftw_complex> half = complex_buffer(m, failure);
    std::copy(x.begin(), x.end(), in.get());
    run_plan(fftw_plan_dft_r2c_1d(size, in.get(), half.get(), FFTW_ESTIMATE));
    in.reset();
    out.resize(n);
    // X[k] = conj(X[n - k]); the inverse of real data is the conjugate of the forward transform over n.
    if (forward) {
        for (std::size_t k = 0; k < m && k < n; ++k) out[k] = {half[k][0], half[k][1]};
        // Mirrored bins: for n = 5, out[3] = conj(half[2]) and out[4] = conj(half[1]).
        for (std::size_t k = m; k < n; ++k) out[k] = {half[n - k][0], -half[n - k][1]};
    } else {
        const double scale = static_cast<double>(n);
        // The inverse conjugates the stored bins and leaves the mirrored ones unconjugated, since
        // those were already conjugates.
        for (std::size_t k = 0; k < m && k < n; ++k) out[k] = {half[k][0] / scale, -half[k][1] / scale};
        for (std::size_t k = m; k < n; ++k) out[k] = {half[n - k][0] / scale, half[n - k][1] / scale};
    }
}

void fft_2d_complex(const row_matrix& re, const row_matrix& im, complex_grid& out, bool forward) {
    // Only the first rows' lengths are compared here; row_length then checks every row of each
    // part.
    if (re.empty() || im.empty() || re.size() != im.size() || re.front().size() != im.front().size())
        throw velquor::error(k_same_size);
    const std::size_t r = re.size();
    const std::size_t c = row_length(re);
    if (row_length(im) != c) throw velquor::error(k_same_size);
    if (c == 0) throw velquor::error(k_real_empty);
    const int rows = fourier_length(r), cols = fourier_length(c);
    const char* failure = "allocation failure in fft_2d_complex()";
    // c is non-zero after the check above; this test keeps r * c from wrapping around.
    if (r > SIZE_MAX / c) throw velquor::error(failure);
    const std::size_t total = r * c;
    fftw_buffer<fftw_complex> in = complex_buffer(total, failure);
    fftw_buffer<fftw_complex> result = complex_buffer(total, failure);
    for (std::size_t i = 0; i < r; ++i)
        for (std::size_t j = 0; j < c; ++j) {
            in[i * c + j][0] = re[i][j];
            in[i * c + j][1] = im[i][j];
        }
    run_plan(fftw_plan_dft_2d(rows, cols, in.get(), result.get(), sign_of(forward), FFTW_ESTIMATE));
    out.rows = r;
    out.cols = c;
    out.values.resize(total);
    const double scale = static_cast<double>(total);
    for (std::size_t k = 0; k < total; ++k)
        out.values[k] = forward ? std::complex<double>(result[k][0], result[k][1])
                                : std::complex<double>(result[k][0] / scale, result[k][1] / scale);
}

void fft_2d_real(const row_matrix& x, complex_grid& out, bool forward) {
    if (x.empty()) throw velquor::error(k_real_empty);
    const std::size_t r = x.size();
    const std::size_t c = row_length(x);
    if (c == 0) throw velquor::error(k_real_empty);
    const int rows = fourier_length(r), cols = fourier_length(c);
    // Along the last dimension only columns 0..c/2 are stored per row, so c = 4 gives m = 3.
    const std::size_t m = c / 2 + 1;
    const char* failure = "allocation failure in fft_2d_real()";
    // Both the input size r * c and the half-spectrum size r * m are guarded against wrapping.
    if (r > SIZE_MAX / c || r > SIZE_MAX / m) throw velquor::error(failure);
    fftw_buffer<double> in = real_buffer(r * c, failure);
    fftw_buffer<fftw_complex> half = complex_buffer(r * m, failure);
    for (std::size_t i = 0; i < r; ++i) std::copy(x[i].begin(), x[i].end(), in.get() + i * c);
    run_plan(fftw_plan_dft_r2c_2d(rows, cols, in.get(), half.get(), FFTW_ESTIMATE));
    in.reset();
    out.rows = r;
    out.cols = c;
    out.values.resize(r * c);
    // X[i][j] = conj(X[i'][c - j]), i' = 0 for row 0 and r - i for the others.
    const double scale = static_cast<double>(r * c);
    for (std::size_t i = 0; i < r; ++i) {
        // A mirrored column reads from row mirror. With r = 3, c = 4 and m = 3, out[1][3] comes
        // from half[2 * 3 + 1], conjugated.
        const std::size_t mirror = i == 0 ? 0 : r - i;
        std::complex<double>* row = out.values.data() + i * c;
        for (std::size_t j = 0; j < c; ++j) {
            const bool stored = j < m;
            const fftw_complex& h = stored ? half[i * m + j] : half[mirror * m + (c - j)];
            // The stored half as it is, the mirrored half conjugated; the inverse conjugates both.
            const double imag = stored == forward ? h[1] : -h[1];
            row[j] = forward ? std::complex<double>(h[0], imag) : std::complex<double>(h[0] / scale, imag / scale);
        }
    }
}

namespace {
const char* const k_different_dimension = "xReal and xImag have different dimension";
}  // namespace

fourier_shape fourier_result_shape(const fourier_argument& re, const fourier_argument& im) {
    // A non-empty re.vector makes the result one-dimensional. im may then be absent or a vector of
    // the same length, but never a matrix.
    if (!re.vector.empty()) {
        if (!im.vector.empty()) {
            if (re.vector.size() != im.vector.size()) throw velquor::error("xReal and xImag have different size");
        } else if (!im.matrix.empty()) {
            throw velquor::error(k_different_dimension);
        }
        return {true, re.vector.size(), 1};
    }
    // With neither a vector nor a matrix in re, the argument is empty; this check comes before any
    // check of im.
    if (re.matrix.empty()) throw velquor::error("Input xReal cannot be empty");
    if (!im.matrix.empty()) {
        // Only the row count and the first row's length are compared; ragged rows are caught later
        // by row_length.
        if (im.matrix.size() != re.matrix.size() || im.matrix.front().size() != re.matrix.front().size())
            throw velquor::error(k_different_dimension);
    } else if (!im.vector.empty()) {
        throw velquor::error(k_different_dimension);
    }
    return {false, re.matrix.size(), re.matrix.front().size()};
}

fourier_result fourier_transform(const fourier_argument& re, const fourier_argument& im, bool forward) {
    fourier_result result;
    // The same checks run again, so a direct call throws the same messages as the shape query.
    result.one_dimensional = fourier_result_shape(re, im).one_dimensional;
    if (result.one_dimensional) {
        if (!im.vector.empty()) fft_1d_complex(re.vector, im.vector, result.vector, forward);
        else fft_1d_real(re.vector, result.vector, forward);
    } else {
        if (!im.matrix.empty()) fft_2d_complex(re.matrix, im.matrix, result.grid, forward);
        else fft_2d_real(re.matrix, result.grid, forward);
    }
    return result;
}

}  // namespace velquor
