// The variable scan: which names are variables, which are free, and the scan's failures.
#include <gtest/gtest.h>

#include <algorithm>

#include "numeric/formula/expression_variables.h"

using namespace velquor;

namespace {
using names = std::vector<std::string>;
}

TEST(ExpressionVariables, ListsVariablesInByteOrderAndTheFreeOnes) {
    struct test_case {
        const char* formula;
        names variables;
        names free;
    };
    // Variables are sorted by byte order, so "x10" comes before "x2" because '1' < '2', and "a_b"
    // comes before "ab" because '_' < 'b'. A name is free when it is read before any assignment:
    // in "a := 1; b := a + c; b" only c is free.
    const test_case cases[] = {
        {"z1 := x*x + y*y; z2 := x*x - y*y; sin(z1) + cos(z2)", {"x", "y", "z1", "z2"}, {"x", "y"}},
        {"X + Sin(PI)", {"x"}, {"x"}},                // reserved and constant names fold to lower case first
        {"a + a ^ b", {"a", "b"}, {"a", "b"}},
        {"x := x + 1; x", {"x"}, {}},                 // the first occurrence is the assignment
        {"y ^ 2; y := 3", {"y"}, {"y"}},
        {"foo(x)", {"foo", "x"}, {"foo", "x"}},       // an unknown function counts as a variable
        {"1 + 2", {}, {}},
        {"x10 + x2 + ab + a_b", {"a_b", "ab", "x10", "x2"}, {"a_b", "ab", "x10", "x2"}},
        {"epsilon * inf + Epsilon", {}, {}},
        {"probchi(x, df) + CINV(p, 2) + prob_normal(z) + prob_t_inv(q, 3)", {"df", "p", "q", "x", "z"},
         {"df", "p", "q", "x", "z"}},
        {"2x + true", {"x"}, {"x"}},                  // 2x reads as 2 * x; true is the number 1
        {"a := 1; b := a + c; b", {"a", "b", "c"}, {"c"}},
    };
    for (const test_case& c : cases) {
        // Both lists start with "stale" to show the scan replaces their contents instead of
        // appending.
        names variables{"stale"}, free{"stale"};
        std::string error;
        ASSERT_TRUE(collect_expression_variables(c.formula, variables, free, error)) << c.formula << ": " << error;
        EXPECT_EQ(variables, c.variables) << c.formula;
        EXPECT_EQ(free, c.free) << c.formula;
    }
}

TEST(ExpressionVariables, AFormulaThatDoesNotScanListsNothing) {
    struct test_case {
        const char* formula;
        const char* error_start;
    };
    const test_case cases[] = {
        {"", "Empty expression!"},
        {"   \t ", "Empty expression!"},
        {"(x + 1", "ERR005 - Mismatched brackets"},
        {"x + )", "ERR005 - Mismatched brackets"},
        {"x $ y", "ERR004 - "},
    };
    for (const test_case& c : cases) {
        names variables{"stale"}, free{"stale"};
        std::string error;
        EXPECT_FALSE(collect_expression_variables(c.formula, variables, free, error)) << c.formula;
        // rfind with position 0 is a prefix test. For ERR004 only the code is checked, not the
        // rest of the text.
        EXPECT_EQ(error.rfind(c.error_start, 0), 0u) << c.formula << " gave " << error;
        // A failed scan leaves both lists empty.
        EXPECT_TRUE(variables.empty());
        EXPECT_TRUE(free.empty());
    }
}

TEST(ExpressionVariables, TheSixProbabilityFunctionsAreReserved) {
    const names reserved = formula_reserved_symbols();
    // The six probability functions sit right after "trunc" in this order, and "until" comes after
    // them.
    const auto trunc = std::find(reserved.begin(), reserved.end(), "trunc");
    // This assertion makes sure the entries up to trunc[7] exist before they are read.
    ASSERT_LT(trunc + 7, reserved.end());
    EXPECT_EQ(names(trunc + 1, trunc + 7), (names{"prob_normal", "prob_normal_inv", "prob_t", "prob_t_inv", "probchi", "cinv"}));
    EXPECT_EQ(trunc[7], "until");
    for (const char* name : {"sin", "while", "ncdf"})
        EXPECT_NE(std::find(reserved.begin(), reserved.end(), name), reserved.end()) << name;
    names variables, free;
    std::string error;
    // Reserved names written bare, in any case, are not counted as variables.
    ASSERT_TRUE(collect_expression_variables("probchi + Cinv + prob_t", variables, free, error));
    EXPECT_TRUE(variables.empty());
}
