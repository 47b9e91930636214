// The cost function under QuantLib's Levenberg-Marquardt: residuals, size checks, and a
// Jacobian that leaves the minimiser's iterates exactly as its built-in differences do.
#include <gtest/gtest.h>

#include <ql/math/optimization/endcriteria.hpp>
#include <ql/math/optimization/levenbergmarquardt.hpp>
#include <ql/math/optimization/problem.hpp>

#include <cmath>

#include "optim/nls/generic_cost_function.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

using QuantLib::Array;
using QuantLib::Matrix;

namespace {

// Copies the list into an Array of the same length, in order.
Array array_of(std::initializer_list<double> values) {
    Array a(values.size());
    std::copy(values.begin(), values.end(), a.begin());
    return a;
}

// The residuals alone, so that the minimiser differences them itself.
class residuals_only : public QuantLib::CostFunction {
public:
    // Keeps a reference, so f must outlive the wrapper; with only value and values overridden, the
    // minimiser never reaches f.jacobian through it.
    explicit residuals_only(const GenericCostFunction& f) : f_(f) {}
    QuantLib::Real value(const Array& p) const override { return f_.value(p); }
    Array values(const Array& p) const override { return f_.values(p); }

private:
    const GenericCostFunction& f_;
};

// Twelve points, x from 0 to 5.5 in steps of 0.5; the data of the reference exponential fit in
// nls_solver_test.
const std::vector<double> k_x{0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 5.5};
const std::vector<double> k_y{6.12, 5.0137, 4.4016, 3.5941, 3.3366, 2.8594, 2.3960, 2.3030, 1.9795, 1.9265, 1.6167, 1.5940};

row_matrix column(const std::vector<double>& v) {
    row_matrix m;
    for (double e : v) m.push_back({e});
    return m;
}

}  // namespace

TEST(GenericCostFunction, ResidualsValueAndPrediction) {
    // A name that is both a parameter and an x column takes the x value.
    GenericCostFunction f("a * t + b + 0 * c", {"t", "C"}, {"A", "b", "c"}, {{1.0, 10.0}, {2.0, 20.0}, {4.0, 40.0}},
                          {3.0, 4.0, 10.0}, {1.0, 4.0, 0.0});
    const Array p = array_of({2.0, -1.0, 99.0});
    const Array r = f.values(p);
    ASSERT_EQ(r.size(), 3u);
    // Each residual is sqrt(weight) times prediction minus y: row 2 gives sqrt(4) * (2*2 - 1 - 4)
    // = -2, and the zero weight clears row 3.
    EXPECT_EQ(r[0], 1.0 * (2.0 * 1 - 1 - 3.0));
    EXPECT_EQ(r[1], 2.0 * (2.0 * 2 - 1 - 4.0));
    EXPECT_EQ(r[2], 0.0);
    // value is the plain sum of squares, 4 + 4, with no factor of one half.
    EXPECT_EQ(f.value(p), 4.0 + 4.0);
    EXPECT_EQ(f.predict(p), (std::vector<double>{1.0, 3.0, 7.0}));
    // After values, value and predict the counter reads 2.
    EXPECT_EQ(f.residual_evaluations(), 2u);
}

TEST(GenericCostFunction, EveryOperationChecksTheParameterCount) {
    GenericCostFunction f("a * t", {"t"}, {"a"}, {{1.0}, {2.0}}, {1.0, 2.0}, {1.0, 1.0});
    Matrix jac(2, 1);
    // f takes one parameter, so both arrays are the wrong size for all four operations.
    for (const Array& wrong : {Array(), array_of({1.0, 2.0})}) {
        EXPECT_NE(failure_of([&] { f.values(wrong); }), "(no failure)");
        EXPECT_NE(failure_of([&] { f.value(wrong); }), "(no failure)");
        EXPECT_NE(failure_of([&] { f.predict(wrong); }), "(no failure)");
        EXPECT_NE(failure_of([&] { f.jacobian(jac, wrong); }), "(no failure)");
    }
    // The parameter count is right, but the 1 x 1 matrix has one row for two observations.
    Matrix small(1, 1);
    EXPECT_NE(failure_of([&] { f.jacobian(small, array_of({1.0})); }), "(no failure)");
}

TEST(GenericCostFunction, JacobianTakesMinpackForwardSteps) {
    // f = a^2 x: (f(a + h) - f(a)) / h = x (2a + h), h = sqrt(1e-8) |a|, or sqrt(1e-8) at a = 0.
    GenericCostFunction f("a * a * x", {"x"}, {"a"}, {{1.0}, {3.0}}, {0.0, 0.0}, {1.0, 4.0});
    for (double a : {3.0, 0.0, -2.0}) {
        Matrix jac(2, 1);
        f.jacobian(jac, array_of({a}));
        // h = 1e-4 |a| is always positive: at a = 3 row 2 expects sqrt(4) * 3 * (6 + 3e-4) =
        // 36.0018, and at a = -2 the step still goes up, giving 2a + h = -3.9998.
        const double h = a == 0.0 ? 1e-4 : 1e-4 * std::fabs(a);
        EXPECT_NEAR(jac[0][0], 1.0 * (2 * a + h), 1e-7) << a;
        EXPECT_NEAR(jac[1][0], 2.0 * 3.0 * (2 * a + h), 1e-7) << a;
        ASSERT_EQ(f.last_jacobian().rows(), 2u);
        EXPECT_EQ(f.last_jacobian()[1][0], jac[1][0]);
    }

    // A step that leaves the constraint takes the start point's residuals, as the minimiser does;
    // the kept matrix holds the true difference.
    QuantLib::NonhomogeneousBoundaryConstraint box(array_of({0.0}), array_of({1.0}));
    f.follow_constraint(box, array_of({0.5}));
    Matrix jac(2, 1);
    f.jacobian(jac, array_of({1.0}));
    // a + h = 1.0001 leaves [0, 1], so the step uses the residuals at 0.5, where a^2 = 0.25: row 1
    // gives (0.25 - 1) / 1e-4 = -7500.
    const double h = 1e-4;
    EXPECT_NEAR(jac[0][0], (0.25 - 1.0) / h, 1e-6);
    EXPECT_NEAR(jac[1][0], 2.0 * 3.0 * (0.25 - 1.0) / h, 1e-6);
    EXPECT_NEAR(f.last_jacobian()[0][0], 2 + h, 1e-7);
    EXPECT_NEAR(f.last_jacobian()[1][0], 2.0 * 3.0 * (2 + h), 1e-7);
}

TEST(GenericCostFunction, MinimiserTakesTheSameStepsAsWithItsOwnDifferences) {
    struct test_case {
        const char* name;
        Array start;
        bool bounded;
        Array lower, upper;
    };
    // The reference fit of this data has b near 0.429 and c near 1.125, outside b <= 0.4 and c >=
    // 1.2, so the third optimum lies on a bound.
    const std::vector<test_case> cases{
        {"free", array_of({1.0, 1.0, 0.0}), false, {}, {}},
        {"start on a bound", array_of({6.0, 1.0, 0.0}), true, array_of({0.0, 0.0, -5.0}), array_of({6.0, 2.0, 5.0})},
        {"optimum on a bound", array_of({4.0, 0.3, 2.0}), true, array_of({0.0, 0.0, 1.2}), array_of({10.0, 0.4, 5.0})},
    };
    for (const test_case& c : cases) {
        // Each run builds its own cost function, so the kept Jacobian starts empty; kept_jacobian
        // picks f or the wrapper and sets QuantLib's flag to use the cost function's Jacobian.
        const auto fit = [&](bool kept_jacobian, std::size_t& jacobian_rows) {
            GenericCostFunction f("a * exp(-b * x) + c", {"x"}, {"a", "b", "c"}, column(k_x), k_y,
                                  std::vector<double>(k_x.size(), 1.0));
            residuals_only plain(f);
            QuantLib::Constraint constraint = c.bounded ? QuantLib::Constraint(
                                                              QuantLib::NonhomogeneousBoundaryConstraint(c.lower, c.upper))
                                                        : QuantLib::Constraint(QuantLib::NoConstraint());
            // f gets the same constraint and start point as the Problem, since a step outside the
            // constraint falls back to that start's residuals.
            f.follow_constraint(constraint, c.start);
            QuantLib::Problem problem(kept_jacobian ? static_cast<QuantLib::CostFunction&>(f) : plain, constraint,
                                      c.start);
            QuantLib::LevenbergMarquardt lm(1e-8, 1e-8, 1e-8, kept_jacobian);
            lm.minimize(problem, QuantLib::EndCriteria(1000, 100, 1e-8, 1e-8, 1e-8));
            jacobian_rows = f.last_jacobian().rows();
            return problem.currentValue();
        };
        std::size_t rows_plain = 0, rows_kept = 0;
        const Array plain = fit(false, rows_plain);
        const Array kept = fit(true, rows_kept);
        // The plain run never calls f.jacobian, so its kept matrix has no rows.
        EXPECT_EQ(rows_plain, 0u);
        EXPECT_EQ(rows_kept, k_x.size());
        ASSERT_EQ(kept.size(), 3u);
        // Exact equality: the two runs must take identical steps.
        for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(kept[k], plain[k]) << c.name << " " << k;
        if (c.bounded)
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_GE(kept[k], c.lower[k]) << c.name;
                EXPECT_LE(kept[k], c.upper[k]) << c.name;
            }
    }
}

TEST(GenericCostFunction, ConstructionMessages) {
    const row_matrix x{{1.0}, {2.0}};
    const std::vector<double> y{1.0, 2.0}, w{1.0, 1.0};
    // T is accepted for the x name t, so only q is reported.
    EXPECT_EQ(failure_of([&] { GenericCostFunction("a * T + q", {"t"}, {"a"}, x, y, w); }),
              "The variable 'q' in the expression is not in the inputs 'x' or 'params'");
    EXPECT_EQ(failure_of([&] { GenericCostFunction("a * t", {"t"}, {"a", "Bee"}, x, y, w); }),
              "The variable 'Bee' from the input 'params' is not in the expression of the function");
    // Assigned names need no input; an unused x column is fine.
    EXPECT_EQ(failure_of([&] { GenericCostFunction("z := a * t; z + 1", {"t", "u"}, {"a"}, {{1.0, 0.0}, {2.0, 0.0}}, y, w); }),
              "(no failure)");
    // Only the failure is checked, not its text.
    EXPECT_NE(failure_of([&] { GenericCostFunction("a * (t", {"t"}, {"a"}, x, y, w); }), "(no failure)");
}
