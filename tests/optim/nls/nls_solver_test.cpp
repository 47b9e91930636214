// nls_solver: fits against closed forms, a reference fit and NIST StRD problems, the report
// layout, the messages; the standard errors' matrix against pinv(J'J) where that is sound.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "matrix/pinv.h"
#include "optim/nls/generic_cost_function.h"
#include "optim/nls/nls_functions.h"
#include "tests/addin/range_builder.h"
#include "tests/optim/nls/nist_problems.h"

using namespace velquor;

namespace {

// One cell holding E, passed for the weight input in place of a column; the straight-line test
// shows it acts as weights of 1.
const CellMatrix empty = range_of({{E}});

// Reads cell (r, c) of the report as a number.
double number(const CellMatrix& m, std::size_t r, std::size_t c) { return m(r, c).NumericValue(); }

// A header cell with the name, then one value per row below it, so n values give n + 1 rows.
CellMatrix named_column(const std::string& name, const std::vector<double>& values) {
    CellMatrix m(values.size() + 1, 1);
    m(0, 0) = name;
    for (std::size_t i = 0; i < values.size(); ++i) m(i + 1, 0) = values[i];
    return m;
}

// The weighted least-squares line y = a t + b from its normal equations, with the standard
// errors s sqrt((X'WX)^-1) where s^2 = SSE / (n - 2) counts every row, zero weights included.
struct line_fit {
    double a, b, se_a, se_b, sse;
};
// Weighted means tm and ym, then centred sums stt and sty, give the slope sty / stt and the
// intercept ym - a tm; with unit weights and t = 1..7, tm = 4 and stt = 28.
line_fit closed_form_line(const std::vector<double>& t, const std::vector<double>& y, const std::vector<double>& w) {
    double sw = 0, st = 0, sy = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        sw += w[i];
        st += w[i] * t[i];
        sy += w[i] * y[i];
    }
    const double tm = st / sw, ym = sy / sw;
    double stt = 0, sty = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        stt += w[i] * (t[i] - tm) * (t[i] - tm);
        sty += w[i] * (t[i] - tm) * (y[i] - ym);
    }
    line_fit line{};
    line.a = sty / stt;
    line.b = ym - line.a * tm;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double e = y[i] - line.a * t[i] - line.b;
        line.sse += w[i] * e * e;
    }
    const double s = std::sqrt(line.sse / (double(t.size()) - 2));
    line.se_a = s / std::sqrt(stt);
    // The intercept's error uses its diagonal entry of (X'WX)^-1, 1/sw + tm^2 / stt.
    line.se_b = s * std::sqrt(1 / sw + tm * tm / stt);
    return line;
}

const std::vector<double> k_t{1, 2, 3, 4, 5, 6, 7};
// Close to y = 2t + 1, so the free slope is about 2.
const std::vector<double> k_line_y{2.9, 5.2, 6.8, 9.3, 10.9, 13.2, 14.8};

// Each parameter row holds only a name and a start, so the fit has no bounds; the x column is
// named x.
CellMatrix fit(const nist_problem& problem, const std::vector<double>& start) {
    CellMatrix params(start.size(), 2);
    for (std::size_t k = 0; k < start.size(); ++k) {
        params(k, 0) = problem.parameters[k];
        params(k, 1) = start[k];
    }
    return nls_solver(range_of({{problem.formula}}), params, named_column("x", problem.x),
                      named_column("y", problem.y), empty);
}

// Relative difference |value / expected - 1|; expected must not be zero.
double relative(double value, double expected) { return std::fabs(value / expected - 1.0); }

const nist_problem& problem_named(const std::string& name) {
    for (const nist_problem& problem : k_nist_problems)
        if (problem.name == name) return problem;
    // Throwing the name fails the test, which gtest reports as an uncaught exception.
    throw name;
}

}  // namespace

TEST(NlsSolver, StraightLineGivesTheClosedFormEstimatesAndErrors) {
    const std::vector<double> unit(k_t.size(), 1.0);
    // Weight 0 at t = 3 and uneven weights elsewhere, to test the weighting and the zero-weight
    // rule together.
    const std::vector<double> weights{1, 2, 0, 1, 3, 1, 0.5};
    // The unit case passes no weight input and is checked against the closed form with weights of
    // 1.
    for (const std::vector<double>* w : {&unit, &weights}) {
        const bool weighted = w == &weights;
        const CellMatrix r = nls_solver(range_of({{"a * t + b"}}), range_of({{"a", 1.0}, {"b", 0.0}}),
                                        named_column("t", k_t), named_column("y", k_line_y),
                                        weighted ? named_column("w", weights) : empty);
        const line_fit line = closed_form_line(k_t, k_line_y, *w);
        // Report cells used below: rows 9 and 10 hold a and b with the estimate in column 2 and
        // the error in column 3; row 4 holds SSE and row 5 RMSE in column 1.
        EXPECT_NEAR(number(r, 9, 2), line.a, 1e-7) << weighted;
        EXPECT_NEAR(number(r, 10, 2), line.b, 1e-7) << weighted;
        EXPECT_NEAR(number(r, 9, 3), line.se_a, 1e-7) << weighted;
        EXPECT_NEAR(number(r, 10, 3), line.se_b, 1e-7) << weighted;
        EXPECT_NEAR(number(r, 4, 1), line.sse, 1e-9) << weighted;
        // RMSE divides by 7 rows less 2 parameters, 5, in both cases.
        EXPECT_NEAR(number(r, 5, 1), std::sqrt(line.sse / 5), 1e-9) << weighted;
        // The zero-weight row still counts and still gets its fitted value.
        EXPECT_EQ(r(2, 1), CellValue(7.0));
        // Row 14 is the first observation, so 12 + 2 + 2 is the third, t = 3 with weight 0; column
        // 3 holds its prediction, which must be 3a + b.
        EXPECT_NEAR(number(r, 12 + 2 + 2, 3), number(r, 9, 2) * 3 + number(r, 10, 2), 1e-12);
    }
}

TEST(NlsSolver, ExponentialDecayMatchesAReferenceFit) {
    // Reference: scipy's MINPACK lmdif (curve_fit, method "lm"), run once from the start (1, 1, 0) with
    // the same settings (epsfcn, ftol, xtol, gtol 1e-8, factor 1, at most 1000 evaluations); its
    // covariance comes from its last forward-difference Jacobian too. Fully converged, the
    // estimates differ from these by about 1e-6 and the errors by about 1e-4 (relative).
    const std::vector<double> x{0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 5.5};
    const std::vector<double> y{6.12, 5.0137, 4.4016, 3.5941, 3.3366, 2.8594, 2.3960, 2.3030, 1.9795, 1.9265, 1.6167, 1.5940};
    const CellMatrix r = nls_solver(range_of({{"a * exp(-b * x) + c"}}), range_of({{"a", 1.0}, {"b", 1.0}, {"c", 0.0}}),
                                    named_column("x", x), named_column("y", y), empty);
    const double estimates[] = {4.9399282531289685, 0.42905562761350347, 1.1254680748635544};
    const double errors[] = {0.12174415426174151, 0.02953910065242886, 0.131220849444342};
    for (std::size_t k = 0; k < 3; ++k) {
        // Estimates and errors must agree to 1e-9 relative.
        EXPECT_NEAR(number(r, 9 + k, 2), estimates[k], 1e-9 * estimates[k]) << k;
        EXPECT_NEAR(number(r, 9 + k, 3), errors[k], 1e-9 * errors[k]) << k;
    }
    // RMSE is sqrt(SSE / (12 - 3)): 0.0782661 / 9 = 0.0086962, whose root is 0.0932536.
    EXPECT_NEAR(number(r, 4, 1), 0.07826605862768202, 1e-12);
    EXPECT_NEAR(number(r, 5, 1), 0.09325357224476236, 1e-12);
}

TEST(NlsSolver, ReportLayout) {
    // Three formula cells, parameter names in capitals, an x column the formula does not use.
    const CellMatrix x = range_of({{"t", "unused"}, {1.0, 7.0}, {2.0, 8.0}, {3.0, 9.0}, {4.0, 10.0}});
    const CellMatrix y = named_column("yy", {3.1, 4.9, 7.2, 8.8});
    // The three cells form one formula, with leading spaces and a trailing tab around the
    // statements.
    const CellMatrix func = range_of({{"  z1 := A * t;"}, {"z2 := b;\t"}, {"z1 + z2"}});
    // The name ' A ' is reported as A, and the formula's lowercase b matches the parameter B.
    const CellMatrix r = nls_solver(func, range_of({{" A ", 1.0}, {"B", 0.0}}), x, y, named_column("w", {1, 1, 1, 1}));
    // Rows: 12 fixed ones, one per parameter and one per observation, 4 + 2 + 12 = 18; columns: #,
    // the two x columns, y and its prediction.
    ASSERT_EQ(r.RowsInStructure(), 4u + 2 + 12);
    ASSERT_EQ(r.ColumnsInStructure(), 5u);
    const std::vector<std::pair<std::pair<std::size_t, std::size_t>, std::string>> texts{
        {{0, 0}, "Nonlinear Least Squares Solver"}, {{2, 0}, "Number of Records"}, {{3, 0}, "Number of Parameters"},
        {{4, 0}, "SSE"}, {{5, 0}, "RMSE"}, {{7, 0}, "Parameter Estimates"}, {{8, 0}, "#"}, {{8, 1}, "Variable"},
        {{8, 2}, "Estimate"}, {{8, 3}, "Standard Error"}, {{9, 1}, "A"}, {{10, 1}, "B"}, {{12, 0}, "Observations"},
        {{13, 0}, "#"}, {{13, 1}, "t"}, {{13, 2}, "unused"}, {{13, 3}, "yy"}, {{13, 4}, "yy Predicted"}};
    for (const auto& [cell, text] : texts) EXPECT_EQ(r(cell.first, cell.second), CellValue(text)) << text;
    // Row 2 counts records and row 3 parameters.
    EXPECT_EQ(r(2, 1), CellValue(4.0));
    EXPECT_EQ(r(3, 1), CellValue(2.0));
    EXPECT_EQ(r(9, 0), CellValue(1.0));
    EXPECT_EQ(r(10, 0), CellValue(2.0));
    const line_fit line = closed_form_line({1, 2, 3, 4}, {3.1, 4.9, 7.2, 8.8}, {1, 1, 1, 1});
    EXPECT_NEAR(number(r, 9, 2), line.a, 1e-7);
    EXPECT_NEAR(number(r, 10, 2), line.b, 1e-7);
    // Observation rows start at 14: the row number, t = i + 1, the unused 7 + i, and the fitted a
    // t + b.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r(14 + i, 0), CellValue(double(i + 1)));
        EXPECT_EQ(r(14 + i, 1), CellValue(double(i + 1)));
        EXPECT_EQ(r(14 + i, 2), CellValue(double(i + 7)));
        EXPECT_NEAR(number(r, 14 + i, 4), line.a * (i + 1) + line.b, 1e-7);
    }
    // Spacer rows 1, 6 and 11 stay empty, as do (2, 2) after the record count, (9, 4) past the
    // error column and (12, 1) after the Observations title.
    const std::pair<std::size_t, std::size_t> blank[] = {{1, 0}, {6, 0}, {11, 0}, {2, 2}, {9, 4}, {12, 1}};
    for (const auto& [row, col] : blank) EXPECT_TRUE(r(row, col).IsEmpty()) << row << "," << col;
}

// Two points (1, 3) and (2, 5) fix a = 2 and b = 1 exactly; with n - p = 0 the RMSE divides by
// zero and the errors built on it are not finite.
TEST(NlsSolver, AsManyObservationsAsParametersGiveNonFiniteErrors) {
    const CellMatrix r = nls_solver(range_of({{"a * t + b"}}), range_of({{"a", 1.0}, {"b", 0.0}}),
                                    named_column("t", {1, 2}), named_column("y", {3, 5}), empty);
    EXPECT_NEAR(number(r, 9, 2), 2.0, 1e-7);
    EXPECT_NEAR(number(r, 10, 2), 1.0, 1e-7);
    EXPECT_FALSE(std::isfinite(number(r, 5, 1)));
    EXPECT_FALSE(std::isfinite(number(r, 9, 3)));
    EXPECT_FALSE(std::isfinite(number(r, 10, 3)));
}

TEST(NlsSolver, BoundsKeepTheFitInsideAndAcceptAStartOnABound) {
    // The free slope is about 2; bounded at 1.5 with the start on that bound it stays inside.
    const CellMatrix params = range_of({{"a", 1.5, 0.0, 1.5}, {"b", 0.0, -10.0, 10.0}});
    const CellMatrix r = nls_solver(range_of({{"a * t + b"}}), params, named_column("t", k_t),
                                    named_column("y", k_line_y), empty);
    // 7 observations + 2 parameters + 12 fixed rows = 21.
    ASSERT_EQ(r.RowsInStructure(), 7u + 2 + 12);
    EXPECT_GE(number(r, 9, 2), 0.0);
    EXPECT_LE(number(r, 9, 2), 1.5);
    EXPECT_GE(number(r, 10, 2), -10.0);
    EXPECT_LE(number(r, 10, 2), 10.0);
    // Steps past the bound do not spoil the errors: the line's own, s sqrt((X'X)^-1).
    const line_fit free = closed_form_line(k_t, k_line_y, std::vector<double>(k_t.size(), 1.0));
    const double s = number(r, 5, 1);
    const double rmse_of_free = std::sqrt(free.sse / 5);
    // For a line, (X'X)^-1 does not depend on the estimates, so the bounded fit's errors are the
    // free line's scaled by the ratio of the two RMSEs.
    EXPECT_NEAR(number(r, 9, 3), free.se_a * s / rmse_of_free, 1e-7);
    EXPECT_NEAR(number(r, 10, 3), free.se_b * s / rmse_of_free, 1e-7);
    // An initial value on its lower bound is accepted too.
    const CellMatrix low = nls_solver(range_of({{"a * t + b"}}), range_of({{"a", 0.0, 0.0, 5.0}, {"b", 0.0, -10.0, 10.0}}),
                                      named_column("t", k_t), named_column("y", k_line_y), empty);
    // The report's first parameter name shows that the call returned a table rather than failing.
    EXPECT_EQ(low(9, 1), CellValue("a"));
}

TEST(NlsSolver, MessagesInTheOrderOfTheChecks) {
    const CellMatrix line = range_of({{"a * t + b"}});
    const CellMatrix params = range_of({{"a", 1.0}, {"b", 0.0}});
    const CellMatrix t = named_column("t", {1, 2, 3});
    const CellMatrix y = named_column("y", {1, 2, 3});
    const std::string width =
        "Input params must have 2 columns or 4 columns: parameter name, initial value, minimum value (optional), "
        "maximum value (optional)";
    struct row_case {
        CellMatrix func, params, x, y, weight;
        std::string message;
    };
    // Rows often break several rules, and only the first check's message is expected: the third
    // row's one-column params would also fail the width check, but missing X data is found first.
    const std::vector<row_case> rows{
        {empty, range_of({{"a"}}), empty, empty, empty, "Input func is empty"},
        {range_of({{"a", "b"}}), params, t, y, empty, "Input func must be in one column"},
        {line, range_of({{"a"}}), range_of({{"t"}}), y, empty, "No input data for X"},
        {line, range_of({{"a"}}), t, range_of({{"y"}}), empty, "No input data for Y"},
        {line, range_of({{"a"}}), t, y, named_column("w", {1, -1, 1}), "The input weight must be non-negative"},
        {line, range_of({{"a"}}), t, named_column("y", {1, 2}), empty,
         "The numbers of observations in input data X, Y, and weight must be the same"},
        {line, range_of({{"a"}}), t, y, empty, width},
        {line, range_of({{"a", 1.0, 0.0}}), t, y, empty, width},
        {line, range_of({{"a", 1.0, 0.0, 2.0, 3.0}}), t, y, empty, width},
        {line, range_of({{"a", "x"}, {"b", 0.0}}), t, y, empty, "non number cell asked to be a number"},
        {line, range_of({{"a", 1.0, 0.0, 2.0}, {"b", 3.0, 4.0, 5.0}}), t, y, empty,
         "The initial value for variable 2, b must be between the minimum and maximum values"},
        {line, range_of({{"a", 3.0, 0.0, 2.0}, {"b", 3.0, 4.0, 5.0}}), t, y, empty,
         "The initial value for variable 1, a must be between the minimum and maximum values"},
        {range_of({{"a * t + b + Q"}}), params, t, y, empty,
         "The variable 'q' in the expression is not in the inputs 'x' or 'params'"},
        {line, range_of({{"a", 1.0}, {"b", 0.0}, {"Cee", 0.0}}), t, y, empty,
         "The variable 'Cee' from the input 'params' is not in the expression of the function"},
        {line, params, named_column("t", {1}), named_column("y", {1}), empty,
         "less functions (1) than available variables (2)"},
        {range_of({{"while (a == a) { b += 0 }; a * t + b"}}), params, t, y, empty,
         "The formula was stopped: a loop ran more than 100000000 iterations"},
    };
    // Params with 1, 3 or 5 columns get the same width message; of the two rows with starts out of
    // range, the one where both are wrong names variable 1, a, so variables are checked in order,
    // counted from 1. The uppercase Q is reported as q.
    for (const row_case& row : rows)
        EXPECT_EQ(failure_of([&] { nls_solver(row.func, row.params, row.x, row.y, row.weight); }), row.message);
    // An unbalanced parenthesis must fail; its message is not pinned.
    EXPECT_NE(failure_of([&] { nls_solver(range_of({{"a * (t + b"}}), params, t, y, empty); }), "(no failure)");
}

TEST(NlsSolverNist, CertifiedEstimatesAndStandardErrors) {
    // Parameters of very different scales (Misra1a: 239 and 5.5e-4) give J'J a condition number
    // beyond 1 / 2.2e-14, the cut of the pseudo-inverse; inverting J'J itself then dropped a
    // direction and gave Misra1a's first error as 9.6e-13 and MGH10's second as 6.1e-4, where the
    // certified values are 2.707 and 23.31.
    for (const nist_problem& problem : k_nist_problems)
        for (std::size_t s = 0; s < problem.starts.size(); ++s) {
            SCOPED_TRACE(problem.name + " from start " + std::to_string(s + 1));
            const CellMatrix r = fit(problem, problem.starts[s]);
            // SSE within 1e-7 relative of the certified value; estimates within 3e-4, errors
            // within the problem's own tolerance and within 2e-4 of its difference_errors.
            EXPECT_LT(relative(number(r, 4, 1), problem.residual_sum_of_squares), 1e-7);
            for (std::size_t k = 0; k < problem.parameters.size(); ++k) {
                const double error = number(r, 9 + k, 3);
                EXPECT_LT(relative(number(r, 9 + k, 2), problem.estimates[k]), 3e-4) << k;
                EXPECT_LT(relative(error, problem.standard_errors[k]), problem.certified_tolerance) << k;
                EXPECT_LT(relative(error, problem.difference_errors[k]), 2e-4) << k;
            }
        }
}

TEST(NlsSolverNist, WellConditionedErrorsAsFromThePseudoInverseOfJtJ) {
    // Where J'J is well conditioned (condition number at most 3e4 here) its pseudo-inverse, the
    // earlier form, and the one taken from the decomposition of J agree to rounding.
    for (const char* name : {"DanWood", "BoxBOD", "MGH09"}) {
        SCOPED_TRACE(name);
        const nist_problem& problem = problem_named(name);
        row_matrix x;
        for (double v : problem.x) x.push_back({v});
        // Unit weights make each residual prediction minus y, so the Jacobian is J itself.
        GenericCostFunction cost(problem.formula, {"x"}, problem.parameters, x, problem.y,
                                           std::vector<double>(problem.y.size(), 1.0));
        QuantLib::Array at(problem.estimates.size());
        std::copy(problem.estimates.begin(), problem.estimates.end(), at.begin());
        QuantLib::Matrix jacobian(problem.y.size(), at.size());
        // J is taken at the certified estimates with the cost function's forward differences.
        cost.jacobian(jacobian, at);

        const std::size_t p = at.size();
        row_matrix j(problem.y.size(), std::vector<double>(p)), jtj(p, std::vector<double>(p, 0.0));
        for (std::size_t i = 0; i < j.size(); ++i)
            for (std::size_t a = 0; a < p; ++a) j[i][a] = jacobian[i][a];
        // J'J built entry by entry as the sum over rows of J[i][a] J[i][b].
        for (std::size_t a = 0; a < p; ++a)
            for (std::size_t b = 0; b < p; ++b)
                for (std::size_t i = 0; i < j.size(); ++i) jtj[a][b] += j[i][a] * j[i][b];
        const row_matrix before = moore_penrose_inverse(jtj);
        const row_matrix after = gram_pseudo_inverse(j);
        // Every entry of the two p x p matrices must agree to 1e-10 relative.
        for (std::size_t a = 0; a < p; ++a)
            for (std::size_t b = 0; b < p; ++b) EXPECT_LT(relative(after[a][b], before[a][b]), 1e-10) << a << "," << b;
    }
}
