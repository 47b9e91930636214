// matrix_random: its arguments read, then the rows of random_matrix_rows under "x1", "x2", ...
#include <cstdint>
#include <string>
#include <utility>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "matrix/matrix_ii_functions.h"
#include "matrix/cholesky.h"
#include "matrix/random_matrix.h"

namespace velquor {

namespace {

// Used both for an argument arg_to_string cannot read and for an unknown name, so the two failures
// give the same message.
const char* const k_dist_message = "Valid distribution is UNIFORM, NORMAL, or DISCRETE_UNIFORM";

random_matrix_distribution read_distribution(const CellMatrix& dist) {
    // UNIFORM stands unless arg_to_string assigns a value.
    std::string name = "UNIFORM";
    arg_to_string(dist, name, k_dist_message);
    // Names are matched after folding to upper case, and GAUSSIAN is taken as NORMAL: "gaussian"
    // becomes "GAUSSIAN", then "NORMAL", and yields normal.
    for (char& c : name) c = ascii_toupper(c);
    if (name == "GAUSSIAN") name = "NORMAL";
    if (name == "UNIFORM") return random_matrix_distribution::uniform;
    if (name == "NORMAL") return random_matrix_distribution::normal;
    if (name == "DISCRETE_UNIFORM") return random_matrix_distribution::discrete_uniform;
    throw velquor::error(k_dist_message);
}

}  // namespace

CellMatrix matrix_random(const CellMatrix& nrows, const CellMatrix& ncols, const CellMatrix& dist,
                         const CellMatrix& corr, const CellMatrix& lower, const CellMatrix& upper,
                         const CellMatrix& seed) {
    int rows = 0, cols = 0;
    // nrows must be given, and a value below 1 repeats the same message, so 0 and -3 fail just as
    // a missing argument does.
    arg_to_int_required(nrows, rows, "Input nrows must be a positive integer");
    if (rows < 1) throw velquor::error("Input nrows must be a positive integer");
    arg_to_int_required(ncols, cols, "Input ncols must be a positive integer");
    if (cols < 1) throw velquor::error("Input ncols must be a positive integer");
    const random_matrix_distribution kind = read_distribution(dist);
    row_matrix correlation, L;
    arg_to_matrix(corr, correlation, "correlation matrix must be a symmetric matrix");
    // An empty correlation leaves L empty, and the rows then come back unmixed. A given one must
    // be square and of size ncols, and only its Cholesky factor is kept.
    if (!correlation.empty()) {
        if (correlation.size() != correlation[0].size())
            throw velquor::error("correlation matrix must be a square matrix");
        if (correlation.size() != static_cast<std::size_t>(cols))
            throw velquor::error("number of columns is not the same as the dimension of correlation matrix");
        L = cholesky_decompose(correlation);
    }
    // These defaults stand when arg_to_int leaves the optional arguments unchanged: seed 0, lower
    // 0 and upper 1.
    int seed_value = 0, low = 0, high = 1;
    arg_to_int(seed, seed_value, "Input seed must be a non-negative integer");
    if (seed_value < 0) throw velquor::error("Input seed must be a non-negative integer");
    arg_to_int(lower, low, "Input lower must be an integer");
    arg_to_int(upper, high, "Input upper must be an integer");
    // The bounds are checked for every distribution, though only discrete_uniform uses them.
    if (!(low < high)) throw velquor::error("Input lower must be less than input upper");
    // A row of names above the rows of draws, held to the sheet after every argument's check (the
    // correlation's factor among them) and before any draw.
    check_result_fits_sheet(static_cast<std::uint64_t>(rows) + 1, static_cast<std::uint64_t>(cols));

    // The seed is non-negative here, so the cast to 32 bits keeps its value; L is moved into
    // draws.
    random_matrix_rows draws(kind, cols, std::move(L), static_cast<std::uint32_t>(seed_value), low, high);
    CellMatrix result(static_cast<std::size_t>(rows) + 1, static_cast<std::size_t>(cols));
    // The header row reads x1 for column 0, x2 for column 1, and so on.
    for (int j = 0; j < cols; ++j) result(0, j) = "x" + int_to_string(j + 1);
    for (int r = 1; r <= rows; ++r) {
        // next_row returns draws' own buffer, which the next call overwrites, so each row is
        // copied into result before another is drawn.
        const std::vector<double>& values = draws.next_row();
        for (int j = 0; j < cols; ++j) result(r, j) = values[j];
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
