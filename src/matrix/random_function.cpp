// matrix_random: uniform, normal or discrete uniform draws from the project's Mersenne twister,
// optionally mixed through the Cholesky factor of a correlation matrix.
#include <cmath>
#include <cstdint>
#include <string>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/random/mersenne_twister.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "matrix/matrix_ii_functions.h"
#include "matrix/cholesky.h"

namespace velquor {

namespace {

const char* const k_dist_message = "Valid distribution is UNIFORM, NORMAL, or DISCRETE_UNIFORM";

enum class distribution { uniform, normal, discrete_uniform };

distribution read_distribution(const CellMatrix& dist) {
    std::string name = "UNIFORM";
    arg_to_string(dist, name, k_dist_message);
    for (char& c : name) c = ascii_toupper(c);
    if (name == "GAUSSIAN") name = "NORMAL";
    if (name == "UNIFORM") return distribution::uniform;
    if (name == "NORMAL") return distribution::normal;
    if (name == "DISCRETE_UNIFORM") return distribution::discrete_uniform;
    throw velquor::error(k_dist_message);
}

}  // namespace

CellMatrix matrix_random(const CellMatrix& nrows, const CellMatrix& ncols, const CellMatrix& dist,
                         const CellMatrix& corr, const CellMatrix& lower, const CellMatrix& upper,
                         const CellMatrix& seed) {
    int rows = 0, cols = 0;
    arg_to_int_required(nrows, rows, "Input nrows must be a positive integer");
    if (rows < 1) throw velquor::error("Input nrows must be a positive integer");
    arg_to_int_required(ncols, cols, "Input ncols must be a positive integer");
    if (cols < 1) throw velquor::error("Input ncols must be a positive integer");
    const distribution kind = read_distribution(dist);
    row_matrix correlation, L;
    arg_to_matrix(corr, correlation, "correlation matrix must be a symmetric matrix");
    if (!correlation.empty()) {
        if (correlation.size() != correlation[0].size())
            throw velquor::error("correlation matrix must be a square matrix");
        if (correlation.size() != static_cast<std::size_t>(cols))
            throw velquor::error("number of columns is not the same as the dimension of correlation matrix");
        L = cholesky_decompose(correlation);
    }
    int seed_value = 0, low = 0, high = 1;
    arg_to_int(seed, seed_value, "Input seed must be a non-negative integer");
    if (seed_value < 0) throw velquor::error("Input seed must be a non-negative integer");
    arg_to_int(lower, low, "Input lower must be an integer");
    arg_to_int(upper, high, "Input upper must be an integer");
    if (!(low < high)) throw velquor::error("Input lower must be less than input upper");

    mersenne_twister generator(static_cast<std::uint32_t>(seed_value));
    // The width in 64 bits: upper - lower + 1 can exceed an int for wide bounds.
    const std::int64_t width = static_cast<std::int64_t>(high) - low;
    CellMatrix result(static_cast<std::size_t>(rows) + 1, static_cast<std::size_t>(cols));
    for (int j = 0; j < cols; ++j) result(0, j) = "x" + int_to_string(j + 1);
    std::vector<double> draws(cols), values(cols);
    for (int r = 1; r <= rows; ++r) {
        for (double& b : draws) {
            if (kind == distribution::normal) {
                const double u1 = generator.next_uniform();
                const double u2 = generator.next_uniform();
                b = std::sqrt(-2.0 * std::log(u1)) * std::cos(6.28318530717958 * u2);
            } else {
                b = generator.next_uniform();
            }
        }
        for (int j = 0; j < cols; ++j) {
            if (L.empty()) {
                values[j] = draws[j];
            } else {
                double v = 0.0;
                for (int k = 0; k < cols; ++k) v += draws[k] * L[j][k];
                values[j] = v;
            }
        }
        for (int j = 0; j < cols; ++j) {
            if (kind != distribution::discrete_uniform) {
                result(r, j) = values[j];
                continue;
            }
            const double scaled = static_cast<double>(width + 1) * values[j];
            std::int64_t m = 0;
            if (scaled >= static_cast<double>(width)) m = width;
            else if (scaled > 0.0) m = static_cast<std::int64_t>(scaled);
            result(r, j) = static_cast<double>(low + m);
        }
    }
    return result;
}

VELQUOR_FUNCTION(matrix_random,
                 " Generates a random matrix from a uniform distibution U(0, 1), a standard normal distribution N(0, "
                 "1), or a discrete uniform distribution ",
                 range("nrows", " The number of rows "), range("ncols", " The number of columns "),
                 range("dist", " Optional: the distribution name, UNIFORM, NORMAL (GAUSSIAN), or DISCRETE_UNIFORM. "
                               "Default: UNIFORM "),
                 range("corr", " Optional: correlation matrix. Default: identity matrix "),
                 range("lower", " Optional: lower boundary of a discrete uniform distribution. Default: 0 "),
                 range("upper", " Optional: upper boundary of a discrete uniform distribution. Default: 1 "),
                 range("seed", " Optional: non-negative integer seed for generating random numbers. Default: 0 "
                               "(use timer) "))

}  // namespace velquor
