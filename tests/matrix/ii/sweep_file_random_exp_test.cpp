// matrix_sweep, matrix_freq, the covariance functions on files, matrix_random and the matrix
// exponentials.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/sheet_limits.h"
#include "matrix/matrix_ii_functions.h"
#include "stats/stats_functions.h"
#include "tests/matrix/ii/table_checks.h"

using namespace velquor;

namespace {
// A one-cell range with nothing in it, passed for each optional argument left out.
const CellMatrix omitted = range_of({{E}});
}  // namespace

// Sweeping pivot 1 of [[4, 2], [2, 3]] turns the pivot into 1 / 4, its row into 2 / 4 = 0.5, its
// column into -2 / 4 = -0.5, and the rest into 3 - 2 · 2 / 4 = 2.
TEST(MatrixSweepFunction, PivotsAndMessages) {
    const CellMatrix A = range_of({{4.0, 2.0}, {2.0, 3.0}});
    const CellMatrix once = matrix_sweep(A, range_of({{1.0}}));
    EXPECT_EQ(row_of(once, 0), (std::vector<CellValue>{0.25, 0.5}));
    EXPECT_EQ(row_of(once, 1), (std::vector<CellValue>{-0.5, 2.0}));
    // Sweeping the same pivot again restores the matrix; 2.2 and 2.7 both sweep the
    // second pivot, which acts once.
    const CellMatrix back = matrix_sweep(once, range_of({{1.0}}));
    EXPECT_EQ(row_of(back, 0), (std::vector<CellValue>{4.0, 2.0}));
    const CellMatrix B = range_of({{4.0, 2.0, 1.0}, {2.0, 3.0, 1.0}, {1.0, 1.0, 5.0}});
    const CellMatrix twice = matrix_sweep(B, range_of({{2.2, 2.7}})), single = matrix_sweep(B, range_of({{2.0}}));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(row_of(twice, i), row_of(single, i));
    // All pivots by default: the inverse of [[4, 2], [2, 3]] is [[3, -2], [-2, 4]] / 8.
    const CellMatrix inv = matrix_sweep(A, omitted);
    EXPECT_NEAR(number(inv, 0, 0), 0.375, 1e-15);
    EXPECT_NEAR(number(inv, 0, 1), -0.25, 1e-15);
    EXPECT_NEAR(number(inv, 1, 1), 0.5, 1e-15);

    // Indexes are 1-based: for the 2 x 3 matrix only 1 and 2 are in range, so 3, 0 and -1 give the
    // range message.
    const std::string range_message =
        "Pivot indexes must be less than or equal to the smaller of the number of rows and the number of columns "
        "for a given matrix";
    const CellMatrix wide = range_of({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}});
    // Repeating 1 is refused as not unique, unlike 2.2 and 2.7 above, and a 2 x 2 block of indexes
    // gets the numbers message. The pivot 1e-11 counts as singular, as does the second pivot of
    // [[0, 1], [1, 0]], which is 0 when swept first.
    expect_failures({
        {[&] { matrix_sweep(wide, range_of({{3.0}})); }, range_message},
        {[&] { matrix_sweep(wide, range_of({{0.0}})); }, range_message},
        {[&] { matrix_sweep(wide, range_of({{-1.0}})); }, range_message},
        {[&] { matrix_sweep(A, range_of({{1.0, 1.0}})); }, "Input pivot indexes must be unique"},
        {[&] { matrix_sweep(A, range_of({{1.0, 2.0}, {1.0, 2.0}})); }, "Input pivot indexes must be numbers"},
        {[&] { matrix_sweep(A, range_of({{"a"}})); }, "Input pivot indexes must be numbers"},
        {[&] { matrix_sweep(range_of({{1e-11}}), omitted); },
         "Pivot singular in matrix sweep function. Matrix is singular."},
        {[&] { matrix_sweep(range_of({{0.0, 1.0}, {1.0, 0.0}}), range_of({{2.0, 1.0}})); },
         "Pivot singular in matrix sweep function. Matrix is singular."},
        {[&] { matrix_sweep(range_of({{1.0, "a"}}), omitted); }, k_not_number},
    });
}

// Without missing values the 3 numbers make the whole: 1 once is 1/3, and 3 twice is 2/3, with
// cumulative 3 and 1. The table still has a fourth row, left empty.
TEST(MatrixFreqFunction, CountsValuesAndMissingCells) {
    const CellMatrix values = range_of({{3.0, 1.0}, {3.0, E}});
    const CellMatrix t = matrix_freq(values, omitted);
    ASSERT_EQ(t.RowsInStructure(), 4u);
    EXPECT_EQ(row_of(t, 0), (std::vector<CellValue>{"x", "Freq", "Percent", "CumFreq", "CumPercent"}));
    EXPECT_EQ(row_of(t, 1), (std::vector<CellValue>{1.0, 1.0, 1.0 / 3.0, 1.0, 1.0 / 3.0}));
    EXPECT_EQ(row_of(t, 2), (std::vector<CellValue>{3.0, 2.0, 2.0 / 3.0, 3.0, 1.0}));
    EXPECT_EQ(row_of(t, 3), (std::vector<CellValue>{E, E, E, E, E}));
    // Counting the empty cell as missing makes the total 4, so 1 is 0.25. The Missing row comes
    // after the values and brings the cumulative count to 4 and the percent to 1.
    const CellMatrix m = matrix_freq(values, range_of({{1.0}}));
    ASSERT_EQ(m.RowsInStructure(), 5u);
    EXPECT_EQ(row_of(m, 1), (std::vector<CellValue>{1.0, 1.0, 0.25, 1.0, 0.25}));
    EXPECT_EQ(row_of(m, 3), (std::vector<CellValue>{"Missing", 1.0, 0.25, 4.0, 1.0}));
    // Texts sort by byte; a leading or trailing blank makes no other value.
    const CellMatrix texts = matrix_freq(range_of({{"a", "B", " a"}, {10.0, 9.0, "a "}}), omitted);
    EXPECT_EQ(texts(1, 0), CellValue("10"));
    EXPECT_EQ(texts(2, 0), CellValue("9"));
    EXPECT_EQ(texts(3, 0), CellValue("B"));
    EXPECT_EQ(row_of(texts, 4), (std::vector<CellValue>{"a", 3.0, 0.5, 6.0, 1.0}));
    // includeMissing takes only 0 or 1.
    EXPECT_EQ(failure_of([&] { matrix_freq(values, range_of({{2.0}})); }), "Input includeMissing must be 0 or 1");
}

TEST(MatrixCovFromFile, NamedTableAndEmptyFiles) {
    const auto dir = std::filesystem::path(testing::TempDir());
    const auto data = dir / "matrix_ii_cov.csv", header_only = dir / "matrix_ii_header.csv";
    // Each temporary ofstream closes at the end of its statement, so the files are complete before
    // they are read.
    std::ofstream(data) << "a,b,c\n0,0,9\n2,4,9\n4,4,9\n6,8,9\n";
    std::ofstream(header_only) << "a,b,c\n";
    // Columns come out in the order named, b then a. With a = (0, 2, 4, 6) and b = (0, 4, 4, 8),
    // the population divisor gives var b = 8, var a = 5 and cov = 6.
    const CellMatrix t = matrix_cov_from_file(data.string(), range_of({{"b", "a"}}), omitted);
    EXPECT_EQ(row_of(t, 0), (std::vector<CellValue>{"Cov", "b", "a"}));
    EXPECT_EQ(row_of(t, 1), (std::vector<CellValue>{"b", 8.0, 6.0}));
    EXPECT_EQ(row_of(t, 2), (std::vector<CellValue>{"a", 6.0, 5.0}));
    // Names may also be given as a column. c is the constant 9, so its correlation with a is 0.
    const CellMatrix r = matrix_corr_from_file(data.string(), range_of({{"a"}, {"c"}}), range_of({{","}}));
    EXPECT_EQ(row_of(r, 1), (std::vector<CellValue>{"a", 1.0, 0.0}));
    // A header with no rows, a name absent from the header, and no names at all each give their
    // own message.
    expect_failures({
        {[&] { matrix_cov_from_file(header_only.string(), range_of({{"a"}}), omitted); }, "Input data table is empty"},
        {[&] { matrix_corr_from_file(header_only.string(), range_of({{"a"}}), omitted); }, "Input data table is empty"},
        {[&] { matrix_cov_from_file(data.string(), range_of({{"z"}}), omitted); },
         "Error: cannot find the variable (z) in data file"},
        {[&] { matrix_cov_from_file(data.string(), omitted, omitted); }, "Error: variable names (x_names) are missing"},
    });
    std::filesystem::remove(data);
    std::filesystem::remove(header_only);
}

// A named square of 16385 (a variable named 16384 times) is refused after the file is read and
// before the covariances; a name the file lacks still speaks first.
TEST(MatrixCovFromFile, SquaresBeyondTheSheetAreRefusedBeforeTheWork) {
    const auto data = std::filesystem::path(testing::TempDir()) / "matrix_ii_cov_wide.csv";
    std::ofstream(data) << "a,b\n1,2\n3,5\n";
    // 16384 copies of "a", plus the label row and column, make the 16385 square.
    CellMatrix names(1, 16384);
    for (std::size_t j = 0; j < 16384; ++j) names(0, j) = "a";
    expect_failures({
        {[&] { matrix_cov_from_file(data.string(), names, omitted); }, result_too_large_message(16385, 16385)},
        {[&] { matrix_corr_from_file(data.string(), names, omitted); }, result_too_large_message(16385, 16385)},
    });
    // With one name missing from the file, the lookup message comes before the size check.
    names(0, 16383) = "z";
    EXPECT_EQ(failure_of([&] { matrix_cov_from_file(data.string(), names, omitted); }),
              "Error: cannot find the variable (z) in data file");
    std::filesystem::remove(data);
}

TEST(MatrixRandomFunction, StreamOfAFixedSeed) {
    // The replay: MT19937 from the seed, u = (y + 0.5) / 2^32, row by row.
    std::mt19937 replay(7);
    // Adding 0.5 before dividing by 2^32 keeps u strictly between 0 and 1, so log(u1) below stays
    // finite.
    const auto next = [&] { return (static_cast<double>(replay()) + 0.5) / 4294967296.0; };
    // Three rows of two draws sit under a header row of x1, x2 and are filled row by row from the
    // stream.
    const CellMatrix u = matrix_random(range_of({{3.0}}), range_of({{2.0}}), omitted, omitted, omitted, omitted,
                                       range_of({{7.0}}));
    ASSERT_EQ(u.RowsInStructure(), 4u);
    EXPECT_EQ(row_of(u, 0), (std::vector<CellValue>{"x1", "x2"}));
    for (std::size_t i = 1; i <= 3; ++i)
        for (std::size_t j = 0; j < 2; ++j) EXPECT_EQ(number(u, i, j), next());

    // Reseeding restarts the stream for the next call. nrows 2.9 gives 2 rows of draws, 3 with the
    // header.
    replay.seed(7);
    const CellMatrix g = matrix_random(range_of({{2.9}}), range_of({{2.0}}), range_of({{"gaussian"}}), omitted,
                                       omitted, omitted, range_of({{7.0}}));
    ASSERT_EQ(g.RowsInStructure(), 3u);
    for (std::size_t i = 1; i <= 2; ++i)
        for (std::size_t j = 0; j < 2; ++j) {
            const double u1 = next(), u2 = next();
            // Each normal value takes two uniforms in order, in the cosine form of Box–Muller:
            // sqrt(-2 ln u1) cos(2π u2).
            EXPECT_EQ(number(g, i, j), std::sqrt(-2.0 * std::log(u1)) * std::cos(6.28318530717958 * u2));
        }

    // Discrete draws are floor((upper - lower + 1) U) of the same stream, plus lower.
    const CellMatrix d = matrix_random(range_of({{3.0}}), range_of({{2.0}}), range_of({{"Discrete_Uniform"}}),
                                       omitted, range_of({{0.0}}), range_of({{9.0}}), range_of({{7.0}}));
    for (std::size_t i = 1; i <= 3; ++i)
        for (std::size_t j = 0; j < 2; ++j) EXPECT_EQ(number(d, i, j), std::floor(10.0 * number(u, i, j)));
    // The widest int bounds stay within them.
    const CellMatrix w = matrix_random(range_of({{20.0}}), range_of({{1.0}}), range_of({{"discrete_uniform"}}),
                                       omitted, range_of({{-2147483648.0}}), range_of({{2147483647.0}}),
                                       range_of({{3.0}}));
    for (std::size_t i = 1; i <= 20; ++i) {
        EXPECT_GE(number(w, i, 0), -2147483648.0);
        EXPECT_LE(number(w, i, 0), 2147483647.0);
    }
    // Seed 0 takes a new seed from the clock on every call.
    const CellMatrix c1 = matrix_random(range_of({{1.0}}), range_of({{4.0}}), omitted, omitted, omitted, omitted,
                                        range_of({{0.0}}));
    const CellMatrix c2 = matrix_random(range_of({{1.0}}), range_of({{4.0}}), omitted, omitted, omitted, omitted,
                                        range_of({{0.0}}));
    EXPECT_NE(row_of(c1, 1), row_of(c2, 1));
    // A 1 x 1 correlation of 4 doubles each draw.
    const CellMatrix c = matrix_random(range_of({{3.0}}), range_of({{1.0}}), omitted, range_of({{4.0}}), omitted,
                                       omitted, range_of({{7.0}}));
    // The Cholesky factor of [[4]] is [[2]], so each uniform draw is doubled.
    replay.seed(7);
    for (std::size_t i = 1; i <= 3; ++i) EXPECT_EQ(number(c, i, 0), 2.0 * next());
}

TEST(MatrixRandomFunction, ArgumentChecksInOrder) {
    const CellMatrix one = range_of({{1.0}}), two = range_of({{2.0}});
    const auto call = [&](const CellMatrix& r, const CellMatrix& c, const CellMatrix& dist, const CellMatrix& corr,
                          const CellMatrix& low, const CellMatrix& high, const CellMatrix& seed) {
        return [=] { matrix_random(r, c, dist, corr, low, high, seed); };
    };
    const CellMatrix o = omitted;
    // nrows is refused at 0, when missing, and at 3e9, past the int range. A distribution name
    // with a trailing blank, or a number, is refused. A text correlation fails the symmetry check.
    // Seeds of -1 and 2^31 are refused. An omitted upper does not exceed a lower of 3, and a lower
    // equal to upper is refused as well.
    expect_failures({
        {call(range_of({{0.0}}), one, o, o, o, o, o), "Input nrows must be a positive integer"},
        {call(o, one, o, o, o, o, o), "Input nrows must be a positive integer"},
        {call(range_of({{3e9}}), one, o, o, o, o, o), "Input nrows must be a positive integer"},
        {call(one, range_of({{"a"}}), o, o, o, o, o), "Input ncols must be a positive integer"},
        {call(one, one, range_of({{"NORMAL "}}), o, o, o, o), "Valid distribution is UNIFORM, NORMAL, or DISCRETE_UNIFORM"},
        {call(one, one, one, o, o, o, o), "Valid distribution is UNIFORM, NORMAL, or DISCRETE_UNIFORM"},
        {call(one, one, o, range_of({{"a"}}), o, o, o), "correlation matrix must be a symmetric matrix"},
        {call(one, two, o, range_of({{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}}), o, o, o),
         "correlation matrix must be a square matrix"},
        {call(one, range_of({{3.0}}), o, range_of({{1.0, 0.0}, {0.0, 1.0}}), o, o, o),
         "number of columns is not the same as the dimension of correlation matrix"},
        {call(one, one, o, range_of({{-1.0}}), o, o, o),
         "Cholesky decomposition failed: input matrix is not positive semi-definite"},
        {call(one, one, o, o, o, o, range_of({{-1.0}})), "Input seed must be a non-negative integer"},
        {call(one, one, o, o, o, o, range_of({{2147483648.0}})), "Input seed must be a non-negative integer"},
        {call(one, one, o, o, range_of({{"a"}}), o, o), "Input lower must be an integer"},
        {call(one, one, o, o, o, range_of({{1e10}}), o), "Input upper must be an integer"},
        {call(one, one, o, o, range_of({{3.0}}), o, o), "Input lower must be less than input upper"},
        {call(one, one, o, o, one, one, o), "Input lower must be less than input upper"},
    });
}

TEST(MatrixExpFunctions, KnownExponentials) {
    // These are e^1, e^-1, e^3 (as a ratio) and e^0.5 for 1 x 1 inputs.
    EXPECT_NEAR(number(matrix_exp(range_of({{1.0}})), 0, 0), std::exp(1.0), 4e-16 * 3);
    EXPECT_NEAR(number(matrix_exp(range_of({{-1.0}})), 0, 0), std::exp(-1.0), 1e-16 * 3);
    EXPECT_NEAR(number(matrix_exp(range_of({{3.0}})), 0, 0) / std::exp(3.0), 1.0, 1e-14);
    EXPECT_NEAR(number(matrix_exp(range_of({{0.5}})), 0, 0), std::exp(0.5), 2e-16 * 3);
    // The rotation generator gives the rotation.
    const double theta = 0.7;
    // The exponential of [[0, -θ], [θ, 0]] is the rotation by θ; this numeric result leaves the
    // widening flag unset.
    const CellMatrix r = matrix_exp(range_of({{0.0, -theta}, {theta, 0.0}}));
    EXPECT_FALSE(r.widening());
    EXPECT_NEAR(number(r, 0, 0), std::cos(theta), 1e-15);
    EXPECT_NEAR(number(r, 0, 1), -std::sin(theta), 1e-15);
    EXPECT_NEAR(number(r, 1, 0), std::sin(theta), 1e-15);
    EXPECT_NEAR(number(r, 1, 1), std::cos(theta), 1e-15);
    // [[0, 1], [0, 0]] squares to 0, so its exponential is I + N, with first row (1, 1).
    EXPECT_EQ(row_of(matrix_exp(range_of({{0.0, 1.0}, {0.0, 0.0}})), 0), (std::vector<CellValue>{1.0, 1.0}));
    // e^0 = I.
    const CellMatrix z = matrix_exp(range_of({{0.0, 0.0}, {0.0, 0.0}}));
    EXPECT_EQ(row_of(z, 0), (std::vector<CellValue>{1.0, 0.0}));
    EXPECT_EQ(row_of(z, 1), (std::vector<CellValue>{0.0, 1.0}));

    // e^(i pi) = -1.
    const CellMatrix c = matrix_complex_exp(omitted, range_of({{3.141592653589793}}));
    // There are two rows, a label row and one value row; the real part is in column 0, column 1 is
    // blank, and the imaginary part is in column 2.
    EXPECT_EQ(c.RowsInStructure(), 2u);
    EXPECT_EQ(c(0, 0), CellValue("Real part"));
    EXPECT_EQ(c(0, 2), CellValue("Imag part"));
    EXPECT_TRUE(c(1, 1).IsEmpty());
    EXPECT_NEAR(number(c, 1, 0), -1.0, 1e-14);
    EXPECT_NEAR(number(c, 1, 2), 0.0, 1e-14);
    // With the imaginary part omitted, the 2 x 2 layout puts the real block in columns 0–1 and the
    // imaginary block in columns 3–4. Row 2 is the matrix's second row, so (2, 0) is sin θ and (2,
    // 3) is an exact 0.
    const CellMatrix real = matrix_complex_exp(range_of({{0.0, -theta}, {theta, 0.0}}), omitted);
    EXPECT_NEAR(number(real, 2, 0), std::sin(theta), 1e-15);
    EXPECT_EQ(number(real, 2, 3), 0.0);
    EXPECT_EQ(number(matrix_complex_exp(range_of({{0.0}}), omitted), 1, 0), 1.0);

    // An omitted part is read as absent, but both parts omitted is refused. Each given part must
    // be square, and two given parts must match.
    expect_failures({
        {[] { matrix_exp(omitted); }, "Input matrix is empty"},
        {[] { matrix_exp(range_of({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}})); }, "Input matrix must be a square matrix"},
        {[] { matrix_exp(range_of({{1.0, "a"}})); }, k_not_number},
        {[] { matrix_complex_exp(omitted, omitted); }, "Input matrixReal and matrixImag are missing"},
        {[] { matrix_complex_exp(range_of({{1.0, 2.0}}), omitted); }, "Input matrixReal must be a square matrix"},
        {[] { matrix_complex_exp(omitted, range_of({{1.0, 2.0}})); }, "Input matrixImag must be a square matrix"},
        {[] { matrix_complex_exp(range_of({{1.0}}), range_of({{1.0, 2.0}, {3.0, 4.0}})); },
         "Input matrixReal and matrixImag must be the same dimension"},
    });
}
