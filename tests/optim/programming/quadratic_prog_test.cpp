// lcp and quadratic_prog: worked examples, programmes without a solution, linear programmes over
// free variables, random convex programmes against a reference solver, the argument checks and
// the pivot cap of Lemke's method.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "optim/programming/lemke.h"
#include "optim/programming/programming_functions.h"
#include "tests/addin/range_builder.h"
#include "tests/optim/programming/programming_ranges.h"

using namespace velquor;

namespace {

const char* const infeasible = "No solution satisfies the given constraints";

// The w and z columns of a "Solution found" lcp report.
void expect_lcp(const CellMatrix& report, const std::vector<double>& w, const std::vector<double>& z) {
    ASSERT_EQ(report.RowsInStructure(), z.size() + 2);
    ASSERT_EQ(report(0, 0), CellValue("Solution found"));
    EXPECT_EQ(report(1, 0), CellValue("w"));
    EXPECT_EQ(report(1, 1), CellValue("z"));
    for (std::size_t i = 0; i < z.size(); ++i) {
        EXPECT_NEAR(report(i + 2, 0).NumericValue(), w[i], 1e-12) << i;
        EXPECT_NEAR(report(i + 2, 1).NumericValue(), z[i], 1e-12) << i;
    }
}

}  // namespace

TEST(Lcp, WorkedExamples) {
    // Here w = Mz + q = 0 with z > 0: 2z1 + z2 = 5 and z1 + 2z2 = 6 give z = (4/3, 7/3).
    expect_lcp(lcp(matrix_of({{2, 1}, {1, 2}}), matrix_of({{-5}, {-6}})), {0, 0}, {4.0 / 3, 7.0 / 3});
    // With M = I, z1 = 1 makes w1 = 1 - 1 = 0, while q2 = 2 is already nonnegative, so z2 = 0 and
    // w2 = 2.
    expect_lcp(lcp(matrix_of({{1, 0}, {0, 1}}), matrix_of({{-1}, {2}})), {0, 2}, {1, 0});
    // q >= 0: z = 0 and w = q; a second column of q is ignored.
    expect_lcp(lcp(matrix_of({{1, 2}, {3, 4}}), matrix_of({{1, 9}, {0, 9}})), {1, 0}, {0, 0});
    // With M = 0, w = q = -1 for any z, so w >= 0 cannot hold and the report shrinks to a single
    // cell.
    const CellMatrix none = lcp(matrix_of({{0}}), matrix_of({{-1}}));
    ASSERT_EQ(none.RowsInStructure(), 1u);
    ASSERT_EQ(none.ColumnsInStructure(), 1u);
    EXPECT_EQ(none(0, 0), CellValue("No solution"));
}

// A non-square m, a q with fewer rows than m, and a text cell in m each stop the call with their
// own message.
TEST(Lcp, ArgumentFailures) {
    EXPECT_EQ(failure_of([] { lcp(matrix_of({{1, 2}}), matrix_of({{-1}})); }), "Input matrix m must be a square matrix");
    EXPECT_EQ(failure_of([] { lcp(matrix_of({{1, 0}, {0, 1}}), matrix_of({{-1}})); }),
              "the rows of the vector q must be the same as the rows of the matrix m");
    EXPECT_EQ(failure_of([] { lcp(range_of({{1., "a"}, {0., 1.}}), matrix_of({{-1}, {1}})); }),
              "non number cell asked to be a number");
}

TEST(Lcp, PivotCapEndsARunWithAMessage) {
    // The 2 x 2 example needs three pivots.
    std::vector<double> z;
    // A cap of 2 stops the run one pivot short of the three this example needs.
    EXPECT_EQ(failure_of([&] { lcp_solve({{2, 1}, {1, 2}}, {-5, -6}, z, 2); }),
              "Lemke's method stopped after 2 pivots without ending: the problem cycles");
    int pivots = 0;
    // A cap of exactly 3 is enough, and the optional out-argument reports the pivots used.
    EXPECT_EQ(lcp_solve({{2, 1}, {1, 2}}, {-5, -6}, z, 3, &pivots), 1);
    EXPECT_EQ(pivots, 3);
    // Even a one-unknown problem is allowed at least 1000 pivots.
    EXPECT_GE(lcp_pivot_cap(1), 1000);
}

// Each objective here works out as c.x + x'Hx / 2: 3x + x^2 / 2 falls to -4.5 at x = -3, inside x
// >= -10; 2x - x^2 peaks at 1 when x = 1; and with H = 2I the line x1 + x2 = 2 comes nearest the
// origin at (1, 1), value 2.
TEST(QuadraticProg, WorkedExamples) {
    const CellMatrix empty = range_of({{E}});
    // -x1 - x2 + (x1^2 + x2^2) / 2 has its free minimum at (1, 1), which breaks x1 + x2 <= 1. The
    // optimum therefore lies on the line at (0.5, 0.5), with value -1 + 0.25 = -0.75.
    expect_solution(quadratic_prog(row_of({-1, -1}), matrix_of({{1, 0}, {0, 1}}), range_of({{1., 1., "<=", 1.}}), empty),
                    {0.5, 0.5}, -0.75, 1e-12);
    // Variables may be negative.
    expect_solution(quadratic_prog(row_of({3}), matrix_of({{1}}), range_of({{1., ">=", -10.}}), empty), {-3}, -4.5,
                    1e-12);
    // Maximising 2x - x^2 (lower-case max accepted).
    expect_solution(quadratic_prog(row_of({2}), matrix_of({{-2}}), range_of({{1., "<=", 5.}}), range_of({{"max"}})),
                    {1}, 1, 1e-12);
    // H = 0: the linear programme min x1 + 2x2 over x1 + x2 >= 1, x >= 0, written as rows.
    expect_solution(quadratic_prog(row_of({1, 2}), matrix_of({{0, 0}, {0, 0}}),
                                   range_of({{1., 1., ">=", 1.}, {1., 0., ">=", 0.}, {0., 1., ">=", 0.}}), empty),
                    {1, 0}, 1, 1e-12);
    // Padded relation texts and an equality: min x1^2 + x2^2 with x1 + x2 = 2 gives (1, 1).
    expect_solution(quadratic_prog(row_of({0, 0}), matrix_of({{2, 0}, {0, 2}}), range_of({{1., 1., " = ", 2.}}),
                                   range_of({{"MIN"}})),
                    {1, 1}, 2, 1e-12);
}

TEST(QuadraticProg, ProgrammesWithoutASolution) {
    const CellMatrix empty = range_of({{E}});
    // x >= 2 and x <= 1 contradict each other, and the report is two rows holding only the
    // message.
    expect_message_only(quadratic_prog(row_of({1}), matrix_of({{1}}), range_of({{1., ">=", 2.}, {1., "<=", 1.}}), empty),
                        2, infeasible);
    // With H = 0 the objective -x falls without end over x >= 0, and the report carries the same
    // message as the contradictory rows above.
    expect_message_only(quadratic_prog(row_of({-1}), matrix_of({{0}}), range_of({{1., ">=", 0.}}), empty), 2,
                        infeasible);
}

TEST(QuadraticProg, RandomConvexProgrammesMatchAReferenceSolver) {
    // Strictly convex H; rows: one "=", one ">=", one "<=". Optima from a reference SQP solver,
    // polished on its active set.
    struct reference_case {
        // The Hessian, symmetric in each case below.
        row_matrix H;
        std::vector<double> c;
        // Three constraint rows; row i takes the relation relations[i] and the right-hand side
        // b[i].
        row_matrix A;
        // x is the reference optimum and f its objective value.
        std::vector<double> b, x;
        double f;
    };
    const reference_case cases[] = {
        {{{2.017, -0.669, 0.166}, {-0.669, 1.477, -1.062}, {0.166, -1.062, 2.641}}, {-1.19, 0.54, 2.9}, {{-1.59, -0.86, -0.79}, {-1.92, 1.37, 1.59}, {0.07, 0.54, 0.38}}, {-0.03, -2.32, 0.16}, {0.47240829199641804, -0.10643388388745006, -0.7969570178874655}, -1.9776220865431826},
        {{{2.119, 0.353, -1.222, 0.37}, {0.353, 1.425, -0.467, 0.525}, {-1.222, -0.467, 1.545, -0.446}, {0.37, 0.525, -0.446, 0.919}}, {-1.6, -0.64, -0.49, -2.75}, {{-1.11, -0.55, -1.01, 0.48}, {-1.88, -0.3, 1.01, -0.18}, {0.51, -0.29, 0.51, 1.46}}, {-1.21, -1.1, 2.54}, {0.680550475131401, 0.3000823012111956, 0.8823464651307973, 1.253387964258579}, -4.047468838982235},
        {{{1.72, 0.14, 0.007}, {0.14, 0.687, 0.162}, {0.007, 0.162, 0.828}}, {-0.66, 2.88, -1.6}, {{-0.95, -1.09, 0.9}, {0.66, -0.73, -0.76}, {0.08, 1.47, 0.64}}, {-0.66, -1.08, 1.48}, {1.6658957923479483, -1.0391120529752313, -0.23336792779161308}, -1.1444079992352956},
        {{{2.157, -0.895, 0.72, 0.086}, {-0.895, 2.086, -0.787, 0.272}, {0.72, -0.787, 1.237, 0.613}, {0.086, 0.272, 0.613, 3.443}}, {-0.14, -2.59, -2.92, -2.2}, {{-1.66, 0.22, -0.44, -1.34}, {-0.84, 1.03, -1.86, 1.24}, {1.66, 1.49, -1.52, 1.2}}, {2.43, 0.27, -0.67}, {-1.6575635559803064, 2.1333860559709215, 1.787086738894413, 0.0034196045726628457}, -2.7967784440642074},
        {{{1.939, -0.212, 0.286}, {-0.212, 0.679, -0.257}, {0.286, -0.257, 0.876}}, {2.88, 2.37, -1.4}, {{1.36, 0.6, 0.37}, {-0.61, -1.9, 1.65}, {1.61, 0.2, 0.54}}, {1.33, -2.71, 1.74}, {0.11034274506853693, 0.23638184503597648, 2.80568853968974}, 0.3412757779344848},
        {{{2.854, 0.249, -0.803, 0.066}, {0.249, 1.781, -0.106, -0.352}, {-0.803, -0.106, 1.406, 0.184}, {0.066, -0.352, 0.184, 0.676}}, {0.1, 0.95, -0.55, 1.33}, {{-0.42, 0.17, -1.75, 1.86}, {1.38, 1.71, -1.52, -0.55}, {-0.1, -0.13, 1.36, 0.48}}, {2.1, 3.35, -0.59}, {-0.058483013610349376, 0.4514605064401645, -1.5949752695609973, -0.4260848782488814}, 2.958970457135254},
    };
    // In every case, row 0 is an equality, row 1 a >= row and row 2 a <= row.
    const char* relations[] = {"=", ">=", "<="};
    for (const reference_case& r : cases) {
        const std::size_t n = r.c.size();
        // Each row holds n coefficients, then the relation text, then the right-hand side: n + 2
        // columns.
        CellMatrix constraints(3, n + 2);
        for (std::size_t i = 0; i < 3; ++i) {
            for (std::size_t j = 0; j < n; ++j) constraints(i, j) = r.A[i][j];
            constraints(i, n) = relations[i];
            constraints(i, n + 1) = r.b[i];
        }
        // The tolerance is 1e-9 rather than the 1e-12 of the worked examples, since the references
        // come from another solver.
        expect_solution(quadratic_prog(row_of(r.c), matrix_of(r.H), constraints, range_of({{E}})), r.x, r.f, 1e-9);
    }
}

TEST(QuadraticProg, ArgumentFailures) {
    const CellMatrix c = row_of({1, 1});
    const CellMatrix H = matrix_of({{1, 0}, {0, 1}});
    const CellMatrix rows = range_of({{1., 1., "<=", 2.}});
    const CellMatrix empty = range_of({{E}});
    struct failure_case {
        CellMatrix c, H, constraints, sense;
        std::string message;
    };
    // The sense messages differ by cell kind: text other than MAX or MIN gets "MAX or MIN", while
    // a number gets "MIN or MAX".
    const failure_case failures[] = {
        {matrix_of({{1, 2}, {3, 4}}), H, rows, empty, "Data must be in 1 row or 1 column"},
        {c, matrix_of({{1, 0}}), rows, empty, "Input matrix H must be a square matrix"},
        {c, matrix_of({{1}}), rows, empty,
         "Input matrix H with 1 rows and columns is not consistent with input c with 2 values"},
        {c, H, rows, range_of({{"MAXIMUM"}}), "Valid input of minOrMax are MAX or MIN"},
        {c, H, rows, range_of({{2.}}), "Valid input of minOrMax are MIN or MAX"},
        {c, H, range_of({{1., "<=", 2.}}), empty,
         "Constraints with 3 columns are not consistent with the objective function with 2 variables"},
        {c, H, range_of({{1., 1., "=<", 2.}}), empty,
         "Error: wrong format for constraints. The valid constraints are <=, >=, ="},
    };
    for (const failure_case& f : failures)
        EXPECT_EQ(failure_of([&] { quadratic_prog(f.c, f.H, f.constraints, f.sense); }), f.message);
}
