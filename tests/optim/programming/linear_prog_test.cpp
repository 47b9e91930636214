// linear_prog: optima worked out by hand, infeasible and unbounded problems, the argument checks,
// and the kernel's pivot cap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matrix/nr_array.h"
#include "optim/programming/programming_functions.h"
#include "optim/programming/simplex.h"
#include "tests/addin/range_builder.h"
#include "tests/optim/programming/programming_ranges.h"

using namespace velquor;

namespace {

const char* const infeasible = "No solution satisfies the given constraints";

struct lp_case {
    const char* name;
    std::vector<double> c;
    CellMatrix constraints;
    const char* sense;  // nullptr: an empty cell
    std::vector<double> x;  // empty: the message below is expected instead
    double objective;
    const char* message;
};

CellMatrix sense_cell(const char* sense) { return sense ? range_of({{sense}}) : range_of({{E}}); }

}  // namespace

TEST(LinearProg, CasesWorkedOutByHand) {
    const lp_case cases[] = {
        {"textbook maximum", {3, 5}, range_of({{1., 0., "<=", 4.}, {0., 2., "<=", 12.}, {3., 2., "<=", 18.}}), nullptr,
         {2, 6}, 36, nullptr},
        // Beale's example cycles under the plain largest-coefficient rule; the tie-break ends it.
        {"Beale", {-0.75, 20, -0.5, 6},
         range_of({{0.25, -8., -1., 9., "<=", 0.}, {0.5, -12., -0.5, 3., "<=", 0.}, {0., 0., 1., 0., "<=", 1.}}), "MIN",
         {1, 0, 1, 0}, -1.25, nullptr},
        // Two equalities take every column out of the candidates in phase one.
        {"equalities", {1, 1}, range_of({{1., 1., "=", 1.}, {1., -1., "=", 0.}}), "MAX", {0.5, 0.5}, 1, nullptr},
        {"equalities with x1 >= 0.8", {1, 1}, range_of({{1., 1., "=", 1.}, {1., -1., "=", 0.}, {1., 0., ">=", 0.8}}),
         "MAX", {}, 0, infeasible},
        {"negative right-hand side", {1, 1}, range_of({{1., 1., "<=", -2.}}), nullptr, {}, 0, infeasible},
        {"unbounded", {1, 1}, range_of({{1., -1., "<=", 1.}}), nullptr, {}, 0, "Objective function is unbounded"},
        // Minimum at the vertex (3, 1) of x1 + x2 >= 4 and x1 + 3x2 >= 6; reported as c.x of the c entered.
        {"minimum over >= rows", {2, 3}, range_of({{1., 1., ">=", 4.}, {1., 3., ">=", 6.}}), "min", {3, 1}, 9, nullptr},
        // -x1 - x2 <= -4 is the first row above mirrored; blanks around the relations are trimmed.
        {"mirrored and padded", {2, 3}, range_of({{-1., -1., " <=\t", -4.}, {1., 3., " >= ", 6.}}), "Min", {3, 1}, 9,
         nullptr},
        // A zero right-hand side keeps its relation: x1 - x2 >= 0 with x1 + x2 <= 2 maximising x2.
        {"zero right-hand side", {0, 1}, range_of({{1., -1., ">=", 0.}, {1., 1., "<=", 2.}}), nullptr, {1, 1}, 1,
         nullptr},
    };
    for (const lp_case& t : cases) {
        SCOPED_TRACE(t.name);
        const CellMatrix report = linear_prog(row_of(t.c), t.constraints, sense_cell(t.sense));
        if (t.message)
            expect_message_only(report, t.c.size() + 2, t.message);
        else
            expect_solution(report, t.x, t.objective, 1e-12);
    }
}

TEST(LinearProg, ArgumentFailures) {
    const CellMatrix c = row_of({1, 1});
    const CellMatrix rows = range_of({{1., 1., "<=", 2.}});
    const CellMatrix empty = range_of({{E}});
    struct failure_case {
        CellMatrix c, constraints, sense;
        std::string message;
    };
    const failure_case failures[] = {
        {range_of({{1., "a"}}), rows, empty, "Input c must be in one row or one column"},
        {c, rows, range_of({{"MINIMUM"}}), "Valid input of maxOrMin are MAX or MIN"},
        {c, rows, range_of({{1.}}), "Valid input of maxOrMin are MAX or MIN"},
        {c, range_of({{1., "<=", 2.}}), empty,
         "Constraints with 3 columns are not consistent with the objective function with 2 variables"},
        {c, range_of({{1., 1., 1., "<=", 2.}}), empty,
         "Constraints with 5 columns are not consistent with the objective function with 2 variables"},
        {c, range_of({{1., 1., "=<", 2.}}), empty,
         "Error: wrong format for constraints. The valid constraints are <=, >=, ="},
        {c, range_of({{1., 1., "<", 2.}}), empty,
         "Error: wrong format for constraints. The valid constraints are <=, >=, ="},
        {c, range_of({{1., 1., 3., 2.}}), empty, "non string cell asked to be a string"},
        {c, range_of({{1., "x", "<=", 2.}}), empty, "non number cell asked to be a number"},
    };
    for (const failure_case& f : failures)
        EXPECT_EQ(failure_of([&] { linear_prog(f.c, f.constraints, f.sense); }), f.message);
}

TEST(LinearProgKernel, PivotCapEndsARunWithAMessage) {
    // The textbook maximum needs more than one exchange in phase two.
    const int m = 3, n = 2;
    nr_matrix a(1, m + 2, 1, n + 1);
    const double t[4][3] = {{0, 3, 5}, {4, -1, 0}, {12, 0, -2}, {18, -3, -2}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) a[i + 1][k + 1] = t[i][k];
    nr_ivector zero_var(1, n), basic_var(1, m);
    int status = 99;
    EXPECT_EQ(failure_of([&] { simplx(a.get(), m, n, 3, 0, 0, status, zero_var.get(), basic_var.get(), 1); }),
              "The simplex method stopped in phase two after 1 pivots without ending: the problem cycles");
    EXPECT_GE(simplx_pivot_cap(m, n), 1000);
}

TEST(LinearProgKernel, InnerChecks) {
    std::vector<double> x;
    double objective = 0.0;
    int status = 0;
    EXPECT_EQ(failure_of([&] { linear_prog_solve({1, 1}, {{1, 1}}, {1, 2}, 1, 0, 0, x, objective, status); }),
              "Data matrix not conformable in LP");
    nr_matrix a(1, 3, 1, 2);
    a[2][1] = -1.0;
    a[2][2] = -1.0;
    nr_ivector zero_var(1, 1), basic_var(1, 1);
    EXPECT_EQ(failure_of([&] { simplx(a.get(), 1, 1, 1, 0, 0, status, zero_var.get(), basic_var.get(), 10); }),
              "Bad input tableau in simplx");
    EXPECT_EQ(failure_of([&] { simplx(a.get(), 1, 1, 1, 1, 0, status, zero_var.get(), basic_var.get(), 10); }),
              "Bad input constraint counts in simplx");
}
