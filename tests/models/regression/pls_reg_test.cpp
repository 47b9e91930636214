// Partial least squares: against ordinary least squares at full rank, the one-component formula,
// weights, the report and the failures.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "core/error.h"
#include "models/regression/pls_reg.h"
#include "models/regression/regression_functions.h"
#include "regression_cells.h"

using namespace velquor;

namespace {

struct pls_data {
    row_matrix x;
    std::vector<double> y, w;
};

// The seed is fixed. c is built from a plus noise, so it is correlated with a. y is linear in a, b
// and c, and the weights cycle through 0.5, 1.5, 2.5 and 3.5.
pls_data correlated_data(std::size_t n) {
    std::mt19937 gen(5);
    std::normal_distribution<double> normal;
    pls_data d;
    for (std::size_t i = 0; i < n; ++i) {
        const double a = normal(gen), b = normal(gen), c = 0.6 * a + 0.4 * normal(gen);
        d.x.push_back({a, b, c});
        d.y.push_back(2 + a - 0.5 * b + 1.5 * c + 0.3 * normal(gen));
        d.w.push_back(0.5 + (i % 4));
    }
    return d;
}

CellMatrix weights(const std::vector<double>& w, double factor) {
    std::vector<double> scaled(w);
    for (double& v : scaled) v *= factor;
    return named_column("w", scaled);
}

}  // namespace

// With ncc equal to the three variables, the components span the whole x space, so PLS must agree
// with weighted least squares.
TEST(PlsReg, AllComponentsReproduceLeastSquares) {
    const pls_data d = correlated_data(50);
    const CellMatrix x = named_table({"a", "b", "c"}, d.x), y = named_column("y", d.y);
    const CellMatrix pls = pls_reg(x, y, one(3.0), weights(d.w, 1));
    const CellMatrix ols = linear_reg(x, y, weights(d.w, 1), left_out);
    // The report grows with the variable count: 3 + 24 rows here.
    ASSERT_EQ(pls.RowsInStructure(), 3u + 24);
    EXPECT_NEAR(number(pls, 6, 1), number(ols, 6, 1), 1e-10 * number(ols, 6, 1));
    for (std::size_t i = 0; i < 4; ++i)  // intercept, then a, b, c in both reports
        EXPECT_NEAR(number(pls, 21 + i, 2), number(ols, 21 + i, 2), 1e-10 * std::fabs(number(ols, 21 + i, 2)));

    // Weights times 3 change neither the estimates nor the R-square.
    const CellMatrix tripled = pls_reg(x, y, one(2.0), weights(d.w, 3));
    const CellMatrix plain = pls_reg(x, y, one(2.0), weights(d.w, 1));
    // Rows 6 and 7 are compared in column 1 and rows 21 to 24 in column 2.
    for (std::size_t r : {6u, 7u, 21u, 22u, 23u, 24u})
        EXPECT_NEAR(number(tripled, r, r < 21 ? 1 : 2), number(plain, r, r < 21 ? 1 : 2), 1e-12);
    // Row 12, column 2 scales with the weights: tripling them triples it, unlike the estimates.
    EXPECT_NEAR(number(tripled, 12, 2), 3 * number(plain, 12, 2), 1e-9);
}

// fit_pls takes the correlation matrix R and the x-y correlation vector r directly, with no data.
TEST(PlsReg, OneComponentIsTheScaledCorrelationVector) {
    const row_matrix R{{1.0, 0.5, 0.2}, {0.5, 1.0, -0.3}, {0.2, -0.3, 1.0}};
    const std::vector<double> r{0.4, 0.1, -0.6};
    std::vector<double> b;
    double r_square = 0;
    fit_pls(R, r, 1, b, r_square);
    // rᵀr = 0.53; Rr = (0.33, 0.48, -0.55); rᵀRr = 0.132 + 0.048 + 0.33 = 0.51.
    const double scale = 0.53 / 0.51;
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(b[i], scale * r[i], 1e-15);
    // R-square = 2 rᵀb - bᵀRb = scale (2 rᵀr) - scale² rᵀRr = 0.53² / 0.51.
    EXPECT_NEAR(r_square, 0.53 * 0.53 / 0.51, 1e-15);
}

TEST(PlsReg, ReportLayout) {
    const pls_data d = correlated_data(20);
    const CellMatrix report =
        pls_reg(named_table({"a", "b", "c"}, d.x), named_column("y", d.y), one(2.0), left_out);
    EXPECT_EQ(text(report, 0, 0).rfind("plsRegModel-", 0), 0u);
    EXPECT_EQ(text(report, 4, 0), "Number of records");
    EXPECT_EQ(number(report, 4, 1), 20);
    EXPECT_EQ(text(report, 5, 0), "Number of variables");
    EXPECT_EQ(number(report, 5, 1), 3);
    // Row 10 holds 3, the variable count, even with ncc 2. Row 11 holds 20 - 3 - 1 = 16.
    EXPECT_EQ(number(report, 10, 1), 3);
    EXPECT_EQ(number(report, 11, 1), 16);
    EXPECT_EQ(text(report, 21, 1), "Intercept");
    EXPECT_EQ(text(report, 24, 1), "c");
    // Column 0 numbers the terms, with the intercept at 0, so c on row 24 is term 3.
    EXPECT_EQ(number(report, 24, 0), 3);
    EXPECT_EQ(text(report, 26, 0), "End of output: pls_reg");
    // Two records and one variable: the SSE mean divides by n - p - 1 = 0 without a guard.
    const CellMatrix tiny = pls_reg(named_table({"a"}, {{1}, {2}}), named_column("y", {1, 3}), one(1.0), left_out);
    // Here n - p - 1 = 2 - 1 - 1 = 0, so the mean in column 3 comes out as a non-finite value.
    EXPECT_EQ(number(tiny, 11, 1), 0);
    EXPECT_FALSE(std::isfinite(number(tiny, 11, 3)));
}

TEST(PlsReg, Failures) {
    const pls_data d = correlated_data(10);
    const CellMatrix x = named_table({"a", "b", "c"}, d.x), y = named_column("y", d.y);
    const std::string ncc = "ncc must be a positive integer";
    const CellMatrix short_y = named_column("y", {1, 2, 3});
    const std::string mismatch = "The numbers of observations in input data X, Y, and weight must be the same";
    struct failing_case {
        std::function<void()> call;
        std::string message;
    };
    // ncc 4 exceeds the three variables. Fractions under 1, negatives, text and a missing ncc all
    // give the ncc message.
    const std::vector<failing_case> cases{
        {[&] { pls_reg(x, y, one(4.0), left_out); }, "Data matrix or ncc are not conformable"},
        {[&] { pls_reg(x, y, one(0.5), left_out); }, ncc},
        {[&] { pls_reg(x, y, one(-1.0), left_out); }, ncc},
        {[&] { pls_reg(x, y, one("two"), left_out); }, ncc},
        {[&] { pls_reg(x, y, left_out, left_out); }, ncc},
        // The data are checked before ncc.
        {[&] { pls_reg(x, short_y, one(0.5), left_out); }, mismatch},
        {[&] { pls_reg(x, short_y, one("two"), left_out); }, mismatch},
        {[&] { pls_reg(table({{"a"}, {"z"}}), table({{"y"}, {1.0}}), one("two"), left_out); },
         "Number of non-missing records in input data is 0"},
        {[&] { pls_reg(named_table({"a", "k"}, {{1, 7}, {2, 7}, {4, 7}}), named_column("y", {1, 2, 2}), one(1.0),
                       left_out); },
         "x variable k has no spread: partial least squares needs variation in every x variable"},
        // Uncorrelated x: the first component leaves no covariance for a second.
        {[&] {
             std::vector<double> b;
             double r2;
             // With R the identity, the first component takes up r entirely, so the second has
             // nothing left.
             fit_pls({{1, 0}, {0, 1}}, {0.3, 0.4}, 2, b, r2);
         },
         "Component 2 of the partial least squares fit has no covariance with y left: use fewer components (ncc)"},
    };
    // Each case must throw velquor::error, and its message must match exactly.
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no failure for " << c.message;
        } catch (const velquor::error& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    // ncc 2.9 fits two components.
    const CellMatrix two = pls_reg(x, y, one(2.0), left_out), truncated = pls_reg(x, y, one(2.9), left_out);
    // ncc 2.9 is cut to 2, so the slope of a in row 22 must be identical.
    EXPECT_EQ(number(two, 22, 2), number(truncated, 22, 2));
}
