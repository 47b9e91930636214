// Forward selection: each step against nested least-squares fits, the report layout, forced
// variables, the empty model and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "core/error.h"
#include "long_double_least_squares.h"
#include "models/regression/forward_select_linear.h"
#include "models/regression/regression_functions.h"
#include "numeric/special_functions.h"
#include "regression_cells.h"

using namespace velquor;

namespace {

struct data_set {
    row_matrix x;
    std::vector<double> y, w;
};

// y depends strongly on column 2, less on 0, not on 1 and 3.
data_set selection_data(std::size_t n, bool weighted) {
    std::mt19937 gen(17);
    std::normal_distribution<double> normal;
    std::uniform_real_distribution<double> uniform(0.5, 2.0);
    data_set d;
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<double> row(4);
        for (double& v : row) v = normal(gen);
        d.y.push_back(1.0 + 0.8 * row[0] + 3.0 * row[2] + 0.5 * normal(gen));
        d.x.push_back(row);
        d.w.push_back(weighted ? uniform(gen) : 1.0);
    }
    return d;
}

// Holds the fields of linear_selection. r2, f and p hold one value per entered step, and estimates
// holds the final model's values.
struct selection {
    double sum_weights = 0, y_mean = 0, y_std = 0;
    std::vector<int> entered;
    std::vector<double> r2, f, p, estimates, std_errors, t, pv;
};

selection run(const data_set& d, double pvalue, int steps, const std::vector<int>& start) {
    const linear_selection r = forward_select_linear_reg(d.x, d.y, d.w, pvalue, steps, start);
    return {r.sum_weights,  r.y_mean,    r.y_std,      r.entered,  r.step_r_square, r.step_f_value,
            r.step_p_value, r.estimates, r.std_errors, r.t_values, r.p_values};
}

// The partial F for adding candidate to the model in in. df counts the rows minus the enlarged
// model's slopes minus the intercept: with 40 rows and in empty, df = 40 - 1 - 1 = 38. in is taken
// by value, so the caller's list is unchanged.
long double partial_f(const data_set& d, std::vector<int> in, int candidate) {
    const long double before = fit_long_double(d.x, d.y, d.w, in).sse;
    in.push_back(candidate);
    const long double after = fit_long_double(d.x, d.y, d.w, in).sse;
    const long double df = static_cast<long double>(d.x.size()) - in.size() - 1;
    return (before - after) / (after / df);
}

}  // namespace

TEST(ForwardSelect, StepsMatchNestedFits) {
    for (bool weighted : {false, true}) {
        const data_set d = selection_data(40, weighted);
        // A p-value limit of 1 and ten steps let all four columns enter.
        const selection s = run(d, 1.0, 10, {});
        ASSERT_EQ(s.entered.size(), 4u);
        EXPECT_EQ(s.entered[0], 2);
        EXPECT_EQ(s.entered[1], 0);
        std::vector<int> in;
        for (std::size_t step = 0; step < s.entered.size(); ++step) {
            const long double F = partial_f(d, in, s.entered[step]);
            EXPECT_NEAR(s.f[step], static_cast<double>(F), 1e-9 * static_cast<double>(F)) << "step " << step;
            // The entered variable has the largest partial F among the candidates.
            for (int j = 0; j < 4; ++j) {
                // Columns already in the model and the one that entered at this step are not
                // competitors.
                if (std::find(in.begin(), in.end(), j) != in.end() || j == s.entered[step]) continue;
                EXPECT_LT(static_cast<double>(partial_f(d, in, j)), s.f[step]);
            }
            // Upper tail of F(1, d) from the t distribution: the same probability with t = sqrt(F).
            const double df = static_cast<double>(d.x.size() - step - 2);
            EXPECT_NEAR(s.p[step], betai(df / 2, 0.5, df / (df + s.f[step])), 1e-15);
            in.push_back(s.entered[step]);
        }
        // The final estimates are those of the full fit, intercept last.
        const long_double_fit full = fit_long_double(d.x, d.y, d.w, s.entered);
        for (std::size_t i = 0; i < full.coefficients.size(); ++i)
            EXPECT_NEAR(s.estimates[i], static_cast<double>(full.coefficients[i]), 1e-10);
    }
}

TEST(ForwardSelect, PvalueStepsAndForcedVariables) {
    const data_set d = selection_data(40, false);
    EXPECT_EQ(run(d, 0.05, 10, {}).entered, (std::vector<int>{2, 0}));
    EXPECT_EQ(run(d, 1.0, 1, {}).entered, (std::vector<int>{2}));
    // Forced columns come first, whatever their p value, and steps counts only the free ones.
    const selection forced = run(d, 0.05, 1, {3, 1});
    EXPECT_EQ(forced.entered, (std::vector<int>{3, 1, 2}));
    EXPECT_GT(forced.p[0], 0.05);
    const long double F = partial_f(d, {}, 3);
    // The F of a forced first step is still its partial F against the intercept-only model. The 1
    // + F tolerance allows for a small F.
    EXPECT_NEAR(forced.f[0], static_cast<double>(F), 1e-9 * (1 + static_cast<double>(F)));
}

TEST(ForwardSelect, TiesTakeTheLowerColumn) {
    // Columns 1 and 2 are equal: column 1 enters and column 2, now without tolerance, is skipped.
    data_set d;
    const double xs[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const double zs[] = {3, 1, 4, 1, 5, 9, 2, 6};
    for (std::size_t i = 0; i < 8; ++i) {
        d.x.push_back({zs[i], xs[i], xs[i]});
        // y follows 2x with ±0.3 alternating, so the equal columns 1 and 2 tie for the best
        // partial F.
        d.y.push_back(2 * xs[i] + (i % 2 ? 0.3 : -0.3));
        d.w.push_back(1);
    }
    const selection s = run(d, 1.0, 3, {});
    ASSERT_GE(s.entered.size(), 1u);
    EXPECT_EQ(s.entered[0], 1);
    EXPECT_EQ(std::count(s.entered.begin(), s.entered.end(), 2), 0);
}

TEST(ForwardSelect, NothingEnteredGivesTheInterceptModel) {
    const std::vector<double> ys{1, 5, 2, 7, 3};
    // A p-value limit of 0 lets no column enter.
    const CellMatrix report = linear_reg_forward_select(named_table({"a"}, {{1}, {2}, {3}, {4}, {5}}),
                                                        named_column("y", ys), one(0.0), one(3.0), left_out, left_out);
    // The intercept-only report has 28 rows, the k = 0 case of the 2k + 28 layout.
    ASSERT_EQ(report.RowsInStructure(), 28u);
    EXPECT_EQ(text(report, 0, 0).rfind("linearRegModel-", 0), 0u);
    EXPECT_EQ(text(report, 22, 0), "Model Parameter Estimates");
    EXPECT_EQ(text(report, 25, 1), "Intercept");
    // Mean 3.6, sum of squared deviations 23.2: s_y = sqrt(23.2 / 5), divided by sqrt(n - 1) = 2.
    EXPECT_NEAR(number(report, 25, 2), 3.6, 1e-14);
    EXPECT_NEAR(number(report, 25, 3), std::sqrt(23.2 / 5) / 2, 1e-14);
    EXPECT_EQ(text(report, 27, 0), "End of output: linear_reg_forward_select");
}

// Column 3, named "d", is forced, and run repeats the selection to learn k and the expected
// values.
TEST(ForwardSelect, ReportLayout) {
    const data_set d = selection_data(30, false);
    const CellMatrix x = named_table({"a", "b", "c", "d"}, d.x);
    const CellMatrix report =
        linear_reg_forward_select(x, named_column("y", d.y), one(0.05), one(5.0), one("d"), left_out);
    const selection s = run(d, 0.05, 5, {3});
    const std::size_t k = s.entered.size();
    // Each entered variable adds one step row and one estimate row to the 28 fixed rows.
    ASSERT_EQ(report.RowsInStructure(), 2 * k + 28);
    EXPECT_EQ(text(report, 2, 0), "Summary of Linear Regression Forward Selection");
    EXPECT_EQ(text(report, 5, 1), "d");
    double partial_sum = 0;
    for (std::size_t i = 0; i < k; ++i) {
        // Step rows start at row 5: column 0 holds the step number, column 2 its partial R-square
        // and column 4 its F.
        EXPECT_EQ(number(report, 5 + i, 0), static_cast<double>(i + 1));
        EXPECT_EQ(number(report, 5 + i, 4), s.f[i]);
        partial_sum += number(report, 5 + i, 2);
    }
    EXPECT_EQ(text(report, k + 6, 0), "Analysis of Variance");
    EXPECT_EQ(text(report, k + 10, 0), "R-Square");
    // The partial R-square values of the steps add up to the model's R-square.
    EXPECT_NEAR(number(report, k + 10, 1), partial_sum, 1e-14);  // the R-Square row
    EXPECT_EQ(text(report, k + 22, 0), "Model Parameter Estimates");
    EXPECT_EQ(text(report, k + 25, 1), "Intercept");
    // The report lists the intercept first, while estimates holds it last, at index k.
    EXPECT_EQ(number(report, k + 25, 2), s.estimates[k]);
    EXPECT_EQ(text(report, k + 26, 1), "d");
    EXPECT_EQ(text(report, 2 * k + 27, 0), "End of output: linear_reg_forward_select");
}

TEST(ForwardSelect, Failures) {
    const CellMatrix x = named_table({"a", "b"}, {{1, 2}, {2, 1}, {3, 5}, {4, 3}});
    const CellMatrix y = named_column("y", {1, 3, 2, 5});
    const std::string pvalue = "pvalue must be between 0 and 1", steps = "steps must be a positive integer";
    struct failing_case {
        CellMatrix x, y, pvalue, steps, start;
        std::string message;
    };
    // With two rows and one column there are no error degrees of freedom. The case expects the
    // beta routine's failure message to come back unchanged, with or without forcing the column.
    const CellMatrix two_x = named_table({"a"}, {{1}, {2}}), two_y = named_column("y", {1, 2});
    // A p-value must be one number from 0 to 1. A steps value of 0.5, -3 or 3e9 is refused. A
    // forced name must be a column of x.
    const std::vector<failing_case> cases{
        {x, y, one(-0.01), one(1.0), left_out, pvalue},
        {x, y, one(1.01), one(1.0), left_out, pvalue},
        {x, y, one("a"), one(1.0), left_out, pvalue},
        {x, y, table({{0.5, 0.5}}), one(1.0), left_out, pvalue},
        {x, y, one(0.5), one(0.5), left_out, steps},
        {x, y, one(0.5), one(-3.0), left_out, steps},
        {x, y, one(0.5), one(3e9), left_out, steps},
        {x, y, one(0.5), one(1.0), one("A"), "startsWith variable A not in data set"},
        {two_x, two_y, one(1.0), one(1.0), left_out, "a or b too big, or MAXIT too small in function betacf()"},
        {two_x, two_y, one(1.0), one(1.0), one("a"), "a or b too big, or MAXIT too small in function betacf()"},
        {table({{"a"}, {"z"}}), table({{"y"}, {1.0}}), one(1.0), one(1.0), left_out,
         "Number of non-missing records in input data is 0"},
    };
    // Only velquor::error is caught, so any other exception escapes and fails the test.
    for (const auto& c : cases) {
        try {
            linear_reg_forward_select(c.x, c.y, c.pvalue, c.steps, c.start, left_out);
            ADD_FAILURE() << "no failure for " << c.message;
        } catch (const velquor::error& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    // A name listed twice is a dependency: a one-cell message, no failure.
    const CellMatrix twice = linear_reg_forward_select(x, y, one(0.5), one(1.0), table({{"a", "a"}}), left_out);
    ASSERT_EQ(twice.RowsInStructure(), 1u);
    EXPECT_EQ(text(twice, 0, 0).rfind("linear_reg_forward_select: Some variables are linear combinations", 0), 0u);
}
