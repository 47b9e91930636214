// The three formula solvers: convergence, report layouts, seeds and messages.
#include <gtest/gtest.h>

#include <cmath>

#include "numeric/formula/generic_function.h"
#include "optim/evolution/evolution_functions.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {

// The formula spans two cells of one column; the check against the one-line formula below shows
// the cells are read as a single expression.
const CellMatrix rosenbrock = range_of({{"100 * (y - x^2)^2"}, {"+ (1 - x)^2"}});
// The padded " x " is reported as "x", while "Y" keeps its case in the report.
const CellMatrix square_box = range_of({{" x ", -5.0, 5.0}, {"Y", -5.0, 5.0}});
const CellMatrix empty = range_of({{E}});

double number(const CellMatrix& m, std::size_t r, std::size_t c) { return m(r, c).NumericValue(); }

}  // namespace

// The default report has 206 rows: 200 generations plus 6 head rows. Row 0 is the title, row 2 the
// headers, row 3 the optimum, row 5 the generation headers, and rows 6 to 205 generations 1 to
// 200.
TEST(DiffEvolSolver, FindsTheRosenbrockMinimumWithTheDefaults) {
    const CellMatrix r = diff_evol_solver(rosenbrock, square_box, empty, empty);
    ASSERT_EQ(r.RowsInStructure(), 206u);
    ASSERT_EQ(r.ColumnsInStructure(), 4u);
    EXPECT_EQ(r(0, 0), CellValue("Differential Evolution Solver"));
    EXPECT_EQ(r(2, 0), CellValue("Optimal Solution"));
    EXPECT_EQ(r(2, 1), CellValue("f(x)"));
    EXPECT_EQ(r(2, 2), CellValue("x"));
    EXPECT_EQ(r(2, 3), CellValue("Y"));
    EXPECT_EQ(r(3, 0), CellValue("Value"));
    EXPECT_EQ(r(5, 0), CellValue("Generation"));
    EXPECT_EQ(r(5, 3), CellValue("Y"));
    EXPECT_NEAR(number(r, 3, 2), 1.0, 1e-6);
    EXPECT_NEAR(number(r, 3, 3), 1.0, 1e-6);

    // "Value" is the formula at the reported optimum and the last generation row.
    GenericFunction f("100 * (y - x^2)^2 + (1 - x)^2", {"x", "y"}, true, "check");
    // Exact equality: the reported value is the formula evaluated at the reported point, not an
    // approximation.
    EXPECT_EQ(number(r, 3, 1), f.value({number(r, 3, 2), number(r, 3, 3)}));
    EXPECT_EQ(r(205, 0), CellValue(200.0));
    for (std::size_t c = 1; c < 4; ++c) EXPECT_EQ(r(205, c), r(3, c));
    EXPECT_EQ(r(6, 0), CellValue(1.0));
    // The best value per generation never rises from one row to the next.
    for (std::size_t g = 7; g < 206; ++g) EXPECT_LE(number(r, g, 1), number(r, g - 1, 1));
    EXPECT_TRUE(r(1, 0).IsEmpty());
    EXPECT_TRUE(r(4, 0).IsEmpty());
}

// 2.9 generations become 2, giving 2 + 6 = 8 rows with 2 in the last generation row; seed 7 then
// repeats cell for cell.
TEST(DiffEvolSolver, SeedsAndGenerationCounts) {
    const CellMatrix a = diff_evol_solver(rosenbrock, square_box, range_of({{2.9}}), range_of({{7.0}}));
    ASSERT_EQ(a.RowsInStructure(), 8u);
    EXPECT_EQ(a(7, 0), CellValue(2.0));
    const CellMatrix b = diff_evol_solver(rosenbrock, square_box, range_of({{2.9}}), range_of({{7.0}}));
    for (std::size_t r = 0; r < 8; ++r)
        for (std::size_t c = 0; c < 4; ++c) EXPECT_EQ(a(r, c), b(r, c));
    // Seed 0 gives each run its own start, so two runs disagree at the optimum.
    const CellMatrix c0 = diff_evol_solver(rosenbrock, square_box, range_of({{3.0}}), range_of({{0.0}}));
    const CellMatrix c1 = diff_evol_solver(rosenbrock, square_box, range_of({{3.0}}), range_of({{0.0}}));
    EXPECT_NE(c0(3, 2), c1(3, 2));

    // A fixed parameter stays at its bound in every row.
    const CellMatrix fixed = diff_evol_solver(rosenbrock, range_of({{"x", -5.0, 5.0}, {"y", 2.0, 2.0}}),
                                              range_of({{20.0}}), empty);
    // Rows 6 to 25 are the 20 generations, and column 3 holds y, whose bounds are both 2.
    for (std::size_t r = 6; r < 26; ++r) EXPECT_EQ(fixed(r, 3), CellValue(2.0));
}

// Each row's inputs would fail several checks; the expected text is the one checked first. For
// example, an empty func wins over bad bounds, zero generations over a seed of -1, and a seed of
// -1 over an unbound variable.
TEST(DiffEvolSolver, MessagesComeInTheOrderOfTheChecks) {
    const CellMatrix two_columns = range_of({{"x", "y"}});
    struct row {
        CellMatrix func, bounds, generations, seed;
        std::string message;
    };
    // Text in the generations cell gives the generations message, while a text bound gives the
    // generic number message. Names match without regard to case: "x" and "X" count as duplicates,
    // and an unmatched name is reported in lower case, as 'q'.
    const std::vector<row> rows{
        {empty, range_of({{"x"}}), range_of({{0.0}}), empty, "Input func is empty"},
        {two_columns, range_of({{"x"}}), empty, empty, "Input func must be in one column"},
        {rosenbrock, range_of({{"x", 1.0}}), range_of({{0.0}}), empty,
         "Input lowerAndUpperBound must be in 3 columns: name, lower bound, upper bound"},
        {rosenbrock, empty, empty, empty, "Input lowerAndUpperBound must be in 3 columns: name, lower bound, upper bound"},
        {rosenbrock, range_of({{"x", 1.0, 2.0}, {"y", 3.0, 2.0}}), range_of({{0.0}}), empty,
         "lower bound must be less than or equal to upper bound in lowerAndUpperBound"},
        {rosenbrock, range_of({{"x", 1.0, "a"}, {"y", 1.0, 2.0}}), range_of({{0.0}}), empty,
         "non number cell asked to be a number"},
        {rosenbrock, square_box, range_of({{0.0}}), range_of({{-1.0}}), "Input maxNumGenerations must be a positive integer"},
        {rosenbrock, square_box, range_of({{-1.0}}), empty, "Input maxNumGenerations must be a positive integer"},
        {rosenbrock, square_box, range_of({{"ten"}}), empty, "Input maxNumGenerations must be a positive integer"},
        {range_of({{"q"}}), square_box, empty, range_of({{-1.0}}), "Input seed must be a non-negative integer"},
        {range_of({{"x * 2"}}), square_box, empty, empty,
         "The variable 'Y' from the input 'lowerAndUpperBound' is not in the expression of the function"},
        {range_of({{"x + Y + Q"}}), square_box, empty, empty,
         "The variable 'q' in the expression is not in the input 'lowerAndUpperBound'"},
        {range_of({{"x + y"}}), range_of({{"x", 0.0, 1.0}, {"X", 0.0, 1.0}}), empty, empty,
         "There are duplicated variables in 'lowerAndUpperBound'"},
        {range_of({{"for (i := 0; i >= 0; i += 1) {}; x + y"}}), square_box, empty, empty,
         "The formula was stopped: a loop ran more than 100000000 iterations"},
    };
    for (const row& r : rows)
        EXPECT_EQ(failure_of([&] { diff_evol_solver(r.func, r.bounds, r.generations, r.seed); }), r.message) << r.message;
}

// For any a in [0, 5], sqrt(a - 10) is not a number and log(a - a) is minus infinity, so the first
// start member already fails, and each solver refuses to report an optimum from no generations.
TEST(DiffEvolSolvers, NoGenerationGivesAMessageInsteadOfAnEmptyOptimum) {
    const std::string message =
        "No generation was run: the function is not a number or is minus infinity at the first member of the start "
        "population";
    const CellMatrix box = range_of({{"a", 0.0, 5.0}});
    const CellMatrix data = range_of({{"t"}, {1.0}, {2.0}});
    for (const char* formula : {"sqrt(a - 10) + 0 * a", "log(a - a)"}) {
        EXPECT_EQ(failure_of([&] { diff_evol_solver(range_of({{formula}}), box, empty, empty); }), message);
        // The data solvers need their data column used in the formula, and adding 0 * t uses it
        // without changing the value.
        const std::string with_t = std::string(formula) + " + 0 * t";
        EXPECT_EQ(failure_of([&] { diff_evol_min_solver(range_of({{with_t}}), box, data, empty, empty, empty); }),
                  message);
        // A squared residual of minus infinity is plus infinity, which the engine runs with.
        if (std::string(formula).rfind("log", 0) == 0) continue;
        EXPECT_EQ(failure_of([&] {
                      diff_evol_nls_solver(range_of({{with_t}}), box, data, range_of({{"y"}, {1.0}, {2.0}}), empty,
                                           empty, empty);
                  }),
                  message);
    }
}

// The 8 columns are the label, the weighted sum, a, the row number, x, w and func(x), followed by
// an empty last column; the 66 rows are 60 generations plus 6.
TEST(DiffEvolMinSolver, ReportsTheDataWithTheFormulaAndAnEmptyLastColumn) {
    // Sum of w (a - x)^2 is least at the weighted mean of x: (1 + 2*2 + 6) / 4 = 2.75.
    const CellMatrix x = range_of({{"x"}, {1.0}, {2.0}, {6.0}});
    const CellMatrix w = range_of({{"w"}, {1.0}, {2.0}, {1.0}});
    const CellMatrix r = diff_evol_min_solver(range_of({{"(a - x)^2"}}), range_of({{"a", -10.0, 10.0}}), x, w,
                                              range_of({{60.0}}), empty);
    ASSERT_EQ(r.RowsInStructure(), 66u);
    ASSERT_EQ(r.ColumnsInStructure(), 1u + 1 + 5 + 1);
    EXPECT_EQ(r(0, 0), CellValue("Differential Evolution Minimization Solver"));
    EXPECT_EQ(r(2, 1), CellValue("Sum"));
    EXPECT_EQ(r(5, 1), CellValue("Sum"));
    EXPECT_NEAR(number(r, 3, 2), 2.75, 1e-6);
    EXPECT_EQ(r(5, 3), CellValue("#"));
    EXPECT_EQ(r(5, 4), CellValue("x"));
    EXPECT_EQ(r(5, 5), CellValue("w"));
    EXPECT_EQ(r(5, 6), CellValue("func(x)"));
    const double a = number(r, 3, 2);
    const double xs[] = {1, 2, 6}, ws[] = {1, 2, 1};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r(6 + i, 3), CellValue(double(i + 1)));
        EXPECT_EQ(r(6 + i, 4), CellValue(xs[i]));
        EXPECT_EQ(r(6 + i, 5), CellValue(ws[i]));
        EXPECT_DOUBLE_EQ(number(r, 6 + i, 6), (a - xs[i]) * (a - xs[i]));
    }
    // The final column stays empty down the whole report.
    for (std::size_t i = 0; i < 66; ++i) EXPECT_TRUE(r(i, 7).IsEmpty()) << i;
    // Only three data rows exist, so the row-number column stops after row 8.
    EXPECT_TRUE(r(9, 3).IsEmpty());

    // Without a weight there is no weight column.
    const CellMatrix u = diff_evol_min_solver(range_of({{"(a - x)^2"}}), range_of({{"a", -10.0, 10.0}}), x, empty,
                                              range_of({{2.0}}), empty);
    ASSERT_EQ(u.ColumnsInStructure(), 7u);
    EXPECT_EQ(u(5, 5), CellValue("func(x)"));
    // The report takes 3 + 6 = 9 rows rather than 2 + 6 = 8, so row 8 carries data but no
    // generation.
    ASSERT_EQ(u.RowsInStructure(), 9u);  // three data rows outlast two generations
    EXPECT_EQ(u(8, 3), CellValue(3.0));
    EXPECT_TRUE(u(8, 0).IsEmpty());
}

// The 8 columns are the label, SSE, a, b, the row number, t, yy and yy Predicted; unlike the
// minimisation report, no empty column follows.
TEST(DiffEvolNlsSolver, FitsALineAndListsYWithItsPrediction) {
    // y = 2 t + 1 exactly.
    const CellMatrix t = range_of({{"t"}, {0.0}, {1.0}, {2.0}, {3.0}});
    const CellMatrix y = range_of({{"yy"}, {1.0}, {3.0}, {5.0}, {7.0}});
    const CellMatrix bounds = range_of({{"a", -10.0, 10.0}, {"b", -10.0, 10.0}});
    const CellMatrix r = diff_evol_nls_solver(range_of({{"a * t + b"}}), bounds, t, y, empty, empty, empty);
    ASSERT_EQ(r.RowsInStructure(), 206u);
    ASSERT_EQ(r.ColumnsInStructure(), 1u + 2 + 5);
    EXPECT_EQ(r(0, 0), CellValue("Differential Evolution Nonlinear Least Squares Solver"));
    EXPECT_EQ(r(2, 1), CellValue("SSE"));
    EXPECT_NEAR(number(r, 3, 2), 2.0, 1e-6);
    EXPECT_NEAR(number(r, 3, 3), 1.0, 1e-6);
    EXPECT_EQ(r(5, 4), CellValue("#"));
    EXPECT_EQ(r(5, 5), CellValue("t"));
    EXPECT_EQ(r(5, 6), CellValue("yy"));
    EXPECT_EQ(r(5, 7), CellValue("yy Predicted"));
    const double a = number(r, 3, 2), b = number(r, 3, 3);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r(6 + i, 6), CellValue(2.0 * i + 1));
        EXPECT_DOUBLE_EQ(number(r, 6 + i, 7), a * i + b);
    }

    // A weight column goes between t and yy, making 9 columns; row 7 shows the zero weight of the
    // second data row.
    const CellMatrix w = range_of({{"wt"}, {1.0}, {0.0}, {2.0}, {1.0}});
    const CellMatrix weighted = diff_evol_nls_solver(range_of({{"a * t + b"}}), bounds, t, y, w, range_of({{3.0}}), empty);
    ASSERT_EQ(weighted.ColumnsInStructure(), 9u);
    EXPECT_EQ(weighted(5, 6), CellValue("wt"));
    EXPECT_EQ(weighted(7, 6), CellValue(0.0));
    EXPECT_EQ(weighted(5, 8), CellValue("yy Predicted"));
}

// A report of maxNumGenerations + 6 rows (or as many as the data rows need) is refused once the
// formula is bound and before the first generation; a formula that does not bind still comes first.
TEST(DiffEvolSolvers, RefuseAReportLargerThanTheSheetBeforeTheSearch) {
    // 1048571 generations + 6 head rows = 1048577 rows, one more than the sheet holds.
    const std::string sheet = ", more than Excel's sheet holds (1048576 rows, 16384 columns)";
    const CellMatrix many = range_of({{1048571.0}});
    const CellMatrix box = range_of({{"a", -10.0, 10.0}, {"b", -10.0, 10.0}});
    const CellMatrix t = range_of({{"t"}, {0.0}, {1.0}, {2.0}});
    const CellMatrix y = range_of({{"y"}, {1.0}, {3.0}, {5.0}});
    const CellMatrix w = range_of({{"w"}, {1.0}, {2.0}, {1.0}});
    // The plain solver needs 4 columns: the label, f(x), x and Y.
    EXPECT_EQ(failure_of([&] { diff_evol_solver(rosenbrock, square_box, many, empty); }),
              "The result has 1048577 rows and 4 columns" + sheet);
    // Beside the generations: "#", t, w and two value columns.
    EXPECT_EQ(failure_of([&] { diff_evol_min_solver(range_of({{"(a - t)^2 + b^2"}}), box, t, w, many, empty); }),
              "The result has 1048577 rows and 9 columns" + sheet);
    // The unweighted least-squares report has 8 columns: the label, SSE, a, b, the row number, t,
    // y and its prediction.
    EXPECT_EQ(failure_of([&] { diff_evol_nls_solver(range_of({{"a * t + b"}}), box, t, y, empty, many, empty); }),
              "The result has 1048577 rows and 8 columns" + sheet);
    // The binding checks run before the size check, so their messages win even with an oversized
    // generation count.
    EXPECT_EQ(failure_of([&] { diff_evol_solver(range_of({{"x + Y + Q"}}), square_box, many, empty); }),
              "The variable 'q' in the expression is not in the input 'lowerAndUpperBound'");
    EXPECT_EQ(failure_of([&] { diff_evol_nls_solver(range_of({{"a * t"}}), box, t, y, empty, many, empty); }),
              "The variable 'b' from the input 'lowerAndUpperBound' is not in the expression of the function");
}
