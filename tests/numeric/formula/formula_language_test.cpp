// The six probability functions of the formula language: values, arities, the NaN rule and
// their failures at evaluation and, for constant calls, at compilation. Reference values from
// the distributions' definitions evaluated at 30 digits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numeric/formula/compiled_formula.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {

// The formula's value with x, df, nc, p bound to the given values.
double eval(const std::string& formula, double x = 0, double df = 0, double nc = 0, double p = 0) {
    // Slots are indexed in the order of the names given here: x, df, nc, p.
    compiled_formula f(formula, {"x", "df", "nc", "p"});
    f.slots()[0] = x;
    f.slots()[1] = df;
    f.slots()[2] = nc;
    f.slots()[3] = p;
    return f.value();
}

// Only construction is run, so this catches failures raised while compiling, including those from
// constant calls that get folded. "(no failure)" is what comes back when nothing throws.
std::string compile_failure(const std::string& formula) {
    return failure_of([&] { compiled_formula f(formula, {"x", "df", "nc", "p"}); });
}

// The p slot is not set here.
std::string eval_failure(const std::string& formula, double x, double df, double nc = 0) {
    compiled_formula f(formula, {"x", "df", "nc", "p"});
    f.slots()[0] = x;
    f.slots()[1] = df;
    f.slots()[2] = nc;
    return failure_of([&] { f.value(); });
}

// ±26√2 is what the normal inverse returns at 0 and at 1, and beyond them, as with 1.5 in the
// cases.
const double k_26_root_2 = 36.76955262170048;

}  // namespace

TEST(FormulaLanguage, ProbabilityFunctionsGiveTheDistributionValues) {
    struct test_case {
        const char* formula;
        double x, df, nc, p;
        double expected;
        double tolerance;
    };
    // Zero tolerances require exact results. For 4 degrees of freedom the t cdf is 1/2 +
    // (3/8)(t/s)(1 - t²/(12s²)) with s = sqrt(1 + t²/4). At t = 1.5, s = 1.25, so this is 0.5 +
    // 0.375 · 1.2 · 0.88 = 0.896.
    const test_case cases[] = {
        {"prob_normal(0)", 0, 0, 0, 0, 0.5, 0},
        {"PROB_NORMAL(x)", 0, 0, 0, 0, 0.5, 0},
        {"prob_normal_inv(p)", 0, 0, 0, 0.975, 1.95996398454005423, 1e-14},
        {"prob_normal_inv(0)", 0, 0, 0, 0, -k_26_root_2, 0},
        {"Prob_Normal_Inv(p)", 0, 0, 0, 1.5, k_26_root_2, 0},
        {"prob_t(x, df)", 1.5, 4, 0, 0, 0.896, 1e-14},
        {"prob_t_inv(p, df)", 0, 7, 0, 0.9, 1.41492392765050848, 1e-12},
        {"prob_t_inv(0.5, df)", 0, 7, 0, 0, 0.0, 0},
        {"probchi(3.84, 1)", 0, 0, 0, 0, 0.94995647875129490, 1e-14},
        {"probchi(x, df)", 3.84, 1, 0, 0, 0.94995647875129490, 1e-14},
        {"probchi(x, df, nc)", 3, 2, 1.5, 0, 0.55131414139378512, 1e-12},
        {"cinv(0.95, 1)", 0, 0, 0, 0, 3.84145882069412596, 1e-12},
        {"cinv(p, df)", 0, 1, 0, 0.95, 3.84145882069412596, 1e-12},
        {"CInv(p, df, nc)", 0, 2, 1.5, 0.5, 2.62558774194316253, 1e-10},
    };
    for (const test_case& c : cases)
        EXPECT_NEAR(eval(c.formula, c.x, c.df, c.nc, c.p), c.expected, c.tolerance) << c.formula;

    // A three-argument call with nc = 0 equals the two-argument call exactly.
    EXPECT_EQ(eval("probchi(x, df, 0) - probchi(x, df)", 2.5, 3), 0.0);
    EXPECT_EQ(eval("cinv(1, 2)"), std::numeric_limits<double>::infinity());
}

TEST(FormulaLanguage, ChiSquareFunctionsTakeTwoOrThreeArgumentsElseNaN) {
    // With fewer than two or more than three arguments, the chi-square functions evaluate to NaN
    // instead of failing to compile.
    for (const char* formula : {"probchi(x)", "probchi(x, df, nc, 1)", "cinv(p)", "cinv(p, df, nc, 1, 2)", "probchi(1)"})
        EXPECT_TRUE(std::isnan(eval(formula, 1, 2, 0, 0.5))) << formula;
}

TEST(FormulaLanguage, FixedArityFunctionsRefuseOtherArgumentCounts) {
    // The other functions have a fixed argument count, and a wrong count is refused at compile
    // time.
    for (const char* formula : {"prob_t(x)", "prob_normal(x, df)", "prob_t_inv(p, df, nc)"})
        EXPECT_NE(compile_failure(formula), "(no failure)") << formula;
}

TEST(FormulaLanguage, InvalidArgumentsThrowAtEvaluationOrWhileCompilingConstantCalls) {
    const std::string chi_x = "x must be larger than or equal to 0 in chi-squared distribution";
    EXPECT_EQ(eval_failure("probchi(x, df)", -1, 2), chi_x);
    // When every argument is constant, the call is evaluated at compile time, so an invalid
    // argument fails then with the same message.
    EXPECT_EQ(compile_failure("probchi(-1, 2)"), chi_x);
    EXPECT_EQ(compile_failure("1 + probchi(-1, 2) + "), chi_x);  // a folded failure comes before a later parse error
    EXPECT_EQ(eval_failure("probchi(x, df, nc)", 1, 0, 1), "df must be positive in non-central chi-squared distribution");
    EXPECT_EQ(eval_failure("cinv(x, df)", -0.1, 2), "p must be larger than or equal to 0 in chi-squared distribution");

    // Failures raised inside the library pass through with its own text, which begins with "Error
    // in function".
    EXPECT_EQ(eval_failure("prob_t(x, df)", 1, 0).rfind("Error in function", 0), 0u);
    EXPECT_EQ(eval_failure("prob_t_inv(x, df)", 0, 5).rfind("Error in function", 0), 0u);
    // With nc = 0 and p = 1 the call fails, while cinv(1, 2) gives infinity, as checked above.
    EXPECT_EQ(compile_failure("cinv(1, 2, 0)").rfind("Error in function", 0), 0u);
}

TEST(FormulaLanguage, AVariableCannotTakeAFunctionName) {
    // Using a function's name as a plain variable is refused. The same name is accepted in the
    // list, though, when the formula only calls it as a function.
    EXPECT_NE(failure_of([&] { compiled_formula g("cinv + 1", {"cinv"}); }), "(no failure)");
    compiled_formula h("probchi(x, 2)", {"probchi", "x"});
    h.slots()[0] = 7;  // the refused name's slot is not read
    h.slots()[1] = 0;
    // This evaluates probchi(0, 2), the chi-square cdf at 0, which is 0.
    EXPECT_EQ(h.value(), 0.0);
}

TEST(FormulaLanguage, AnEndlessLoopStopsTheEvaluationWithAMessage) {
    const std::string stopped = "The formula was stopped: a loop ran more than 100000000 iterations";
    // Each formula contains a loop that never ends. The last one shows that a nested loop is
    // stopped as well.
    for (const char* formula : {
             "while (x == x) { p += 1 }; x",
             "for (p := 0; p >= 0; p += 1) {}; x",
             "repeat p += 1 until (p < 0); x",
             "for (p := 0; p < 2; p += 1) { while (x == x) { nc += 1 } }; x",  // the inner loop never ends
         })
        EXPECT_EQ(eval_failure(formula, 1, 0), stopped) << formula;
}

TEST(FormulaLanguage, EachRunOfALoopMayMakeOneHundredMillionPasses) {
    // Counts nc up to x, so the result equals x as long as the loop is allowed to finish.
    compiled_formula f("nc := 0; while (nc < x) { nc += 1 }; nc", {"x", "df", "nc", "p"});
    const double limit = 1e8;
    f.slots()[0] = limit;
    EXPECT_EQ(f.value(), limit);
    // One pass over the limit stops the evaluation, while exactly 1e8 passes are allowed.
    f.slots()[0] = limit + 1;
    EXPECT_EQ(failure_of([&] { f.value(); }), "The formula was stopped: a loop ran more than 100000000 iterations");
    f.slots()[0] = limit;
    EXPECT_EQ(f.value(), limit);  // the stopped evaluation leaves no count behind

    // An inner loop counts afresh each time the outer one starts it.
    EXPECT_EQ(eval("nc := 0; for (p := 0; p < 2; p += 1) { df := 0; while (df < 6e7) { df += 1; nc += 1 } }; nc"),
              1.2e8);
}
