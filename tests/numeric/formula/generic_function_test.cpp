// Formula objects: input checks in their order, slot mapping without regard to case, and the
// weighted sums over data rows.
#include <gtest/gtest.h>

#include <cmath>

#include "numeric/formula/generic_function.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {
using names = std::vector<std::string>;
// The same three statements as the joined row-0 text in the function_eval tests.
const char* const k_example = "z1 := x*x + y*y; z2 := x*x - y*y; sin(z1) + cos(z2)";
}  // namespace

TEST(GenericFunction, EvaluatesWithInputsMatchedWithoutRegardToCase) {
    // Values are passed in the order of the names. Y = 3 and x = 2 give z1 = 13 and z2 = -5, and
    // the extra input is accepted because strict is false.
    GenericFunction f(k_example, {"Y", "unused", "x"}, false, "x");
    EXPECT_DOUBLE_EQ(f.value({3, 99, 2}), std::sin(13.0) + std::cos(-5.0));
    // Here y = 0.5 and x = -1, so z1 = 1 + 0.25 = 1.25 and z2 = 1 - 0.25 = 0.75.
    EXPECT_DOUBLE_EQ(f.value({0.5, 1, -1}), std::sin(1.25) + std::cos(0.75));

    GenericFunction g("a ^ x + b", {"Foo", "A", "B", "X"}, false, "p");  // Foo unused, not strict
    // A = 2, X = 3 and B = 1 give 2^3 + 1 = 9, and Foo's 7 is ignored.
    EXPECT_DOUBLE_EQ(g.value({7, 2, 1, 3}), 9.0);

    // x is assigned before it is read, so strict mode with no inputs accepts the formula; the
    // second call repeats the first result.
    GenericFunction constant("x := 1; x + 1", {}, true, "x");
    EXPECT_EQ(constant.value({}), 2.0);
    EXPECT_EQ(constant.value({}), 2.0);
}

TEST(GenericFunction, AssignedVariablesKeepTheirValueBetweenEvaluations) {
    // n's first occurrence is its assignment, so it is not an input although the assignment reads it.
    GenericFunction counter("n := n + 1", {}, true, "x");
    // The first result of 1 shows that n starts at 0; each later call adds 1 to the kept value.
    EXPECT_EQ(counter.value({}), 1.0);
    EXPECT_EQ(counter.value({}), 2.0);
    EXPECT_EQ(counter.value({}), 3.0);
}

TEST(GenericFunction, ConstructionChecksRunInOrder) {
    struct test_case {
        const char* formula;
        names inputs;
        bool strict;
        std::string message;
    };
    // Where a case could fail at two checks, the message shows which check runs first: empty text
    // before duplicate names, and duplicates before unknown names, where foo counts as a name.
    // Strict mode then refuses an unused input, and X matches x without regard to case.
    const test_case cases[] = {
        {"", {"x", "X"}, true, "Empty expression!"},
        {"x + y", {"x", "X"}, false, "There are duplicated variables in 'data'"},
        {"a ^ x + b", {"a", "b"}, false, "The variable 'x' in the expression is not in the input 'data'"},
        {"foo(x)", {"x"}, false, "The variable 'foo' in the expression is not in the input 'data'"},
        {"X + 1", {"x", "Extra"}, true,
         "The variable 'Extra' from the input 'data' is not in the expression of the function"},
        {"x + ", {"x"}, false, ""},  // the compiler's own diagnostic
    };
    for (const test_case& c : cases) {
        const std::string got = failure_of([&] { GenericFunction f(c.formula, c.inputs, c.strict, "data"); });
        // An empty expected message stands for a syntax error, where only the ERR prefix of the
        // diagnostic is fixed.
        if (c.message.empty())
            EXPECT_EQ(got.rfind("ERR", 0), 0u) << c.formula << ": " << got;
        else
            EXPECT_EQ(got, c.message) << c.formula;
    }
}

TEST(GenericFunction2, SumsWeightedSquaredResiduals) {
    const std::vector<std::vector<double>> x{{1}, {2}, {3}};
    const std::vector<double> y{3, 5, 8};
    // The sum is each weight times the squared difference between y and f; B matches b and T
    // matches t without regard to case.
    GenericFunction2 f("a * t + B", {"a", "b"}, {"T"}, x, y, {1, 2, 0.5}, true, "x");
    // Residuals for a = 2, b = 1: 0, 0, 1.
    EXPECT_DOUBLE_EQ(f.value({2, 1}), 0.5);
    // a = 1, b = 0: residuals 2, 3, 5.
    EXPECT_DOUBLE_EQ(f.value({1, 0}), 4 + 2 * 9 + 0.5 * 25);

    // With no data rows the sum is 0.
    GenericFunction2 none("a * t", {"a"}, {"t"}, {}, {}, {}, true, "x");
    EXPECT_EQ(none.value({3}), 0.0);

    // Strict mode names the unused parameter c and the name given for the input.
    EXPECT_EQ(failure_of([&] { GenericFunction2 g("a * t", {"a", "c"}, {"t"}, x, y, y, true, "params"); }),
              "The variable 'c' from the input 'params' is not in the expression of the function");
}

TEST(GenericFunctionSum, SumsWeightedValuesAndAZeroWeightDoesNotHideNaN) {
    const std::vector<std::vector<double>> x{{1}, {4}, {-1}};
    GenericFunction_Sum f("c * sqrt(t)", {"c"}, {"t"}, x, {1, 0.25, 0}, true, "x");
    EXPECT_TRUE(std::isnan(f.value({2})));  // 0 * NaN
    GenericFunction_Sum g("c * t", {"c"}, {"t"}, x, {1, 0.25, 0}, true, "x");
    // c = 2 gives 1 * 2 + 0.25 * 8 + 0 * -2 = 4; the sum is each weight times f.
    EXPECT_DOUBLE_EQ(g.value({2}), 2 + 0.25 * 8);
    GenericFunction_Sum none("c * t", {"c"}, {"t"}, {}, {}, true, "x");
    EXPECT_EQ(none.value({1}), 0.0);
}

TEST(EvalFormulaPerRecord, GivesTheFormulaPerRowWithoutWeightOrY) {
    const std::vector<std::vector<double>> x{{1}, {2}, {3}};
    GenericFunction2 f("a * t + b", {"a", "b"}, {"t"}, x, {100, 100, 100}, {0, 2, 0.5}, true, "x");
    // The rows give 2t + 1 = 3, 5, 7, with y = 100 and the weights left out.
    EXPECT_EQ(eval_formula_per_record(f, {2, 1}), (std::vector<double>{3, 5, 7}));
    GenericFunction_Sum g("z := c * t; z * z", {"c"}, {"t"}, x, {0, 0, 0}, true, "x");
    // z := c * t is recomputed for each row, so c = -1 gives z * z = 1, 4, 9 even though the sum's
    // weights are all 0.
    EXPECT_EQ(eval_formula_per_record(g, {-1}), (std::vector<double>{1, 4, 9}));
    // The sum still sees its own weights afterwards.
    EXPECT_EQ(g.value({1}), 0.0);
}
