// function_eval: the joined formula in row 0, one value per data row, and its failures.
#include <gtest/gtest.h>

#include <cmath>

#include "numeric/formula/formula_functions.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {

// Reads column 0 of every row, the formula text in row 0 included, so a whole result can be
// compared in one EXPECT_EQ.
std::vector<CellValue> column_of(const CellMatrix& m) {
    std::vector<CellValue> cells;
    for (std::size_t i = 0; i < m.RowsInStructure(); ++i) cells.push_back(m(i, 0));
    return cells;
}

}  // namespace

TEST(FunctionEval, EvaluatesEachRowAfterTheJoinedFormula) {
    // The cells are trimmed and joined with one space each, so the leading spaces and the trailing
    // tab are gone from row 0.
    const CellMatrix func = range_of({{"  z1 := x*x + y*y;"}, {"z2 := x*x - y*y;\t"}, {"sin(z1) + cos(z2)"}});
    // Header Y matches the formula's y without regard to case, and the unused column may hold
    // text. Row 1 gives z1 = 4 + 9 = 13 and z2 = 4 - 9 = -5; row 2 gives z1 = 0.25 + 1 = 1.25 and
    // z2 = -0.75.
    const CellMatrix x = range_of({{"Y", "x", "unused", "pi"}, {3.0, 2.0, "a", 5.0}, {-1.0, 0.5, E, 5.0}});
    CellMatrix result = function_eval(func, x);
    ASSERT_EQ(result.ColumnsInStructure(), 1u);
    EXPECT_EQ(column_of(result),
              (std::vector<CellValue>{"z1 := x*x + y*y; z2 := x*x - y*y; sin(z1) + cos(z2)",
                                      std::sin(13.0) + std::cos(-5.0), std::sin(1.25) + std::cos(-0.75)}));

    // Text and empty data cells arrive as the numbers the table reader makes of them; a column named
    // pi is ignored and pi stays the constant.
    CellMatrix lenient = function_eval(range_of({{"a + b + pi"}}),
                                       range_of({{"a", " b ", "pi", ""}, {"2.5x", E, 100.0, 1.0}, {true, 1.0, 100.0, 2.0}}));
    // The text 2.5x reads as 2.5, the empty cell as 0 and true as 1, so the rows are 2.5 + 0 + pi
    // and 1 + 1 + pi. The header " b " matches b after trimming.
    EXPECT_EQ(column_of(lenient), (std::vector<CellValue>{"a + b + pi", 2.5 + 3.141592653589793, 2 + 3.141592653589793}));

    // A formula with no variables still gives one value per data row, and the unreferenced column
    // q is not an error.
    CellMatrix constant = function_eval(range_of({{"1 + 2"}}), range_of({{"q"}, {7.0}, {8.0}}));
    EXPECT_EQ(column_of(constant), (std::vector<CellValue>{"1 + 2", 3.0, 3.0}));

    // The empty middle cell adds an empty piece, hence the two spaces in the joined text; x = 3
    // gives 9 + 1 = 10.
    CellMatrix joined = function_eval(range_of({{"a := x ^ 2;"}, {E}, {"a + 1"}}), range_of({{"x"}, {3.0}}));
    EXPECT_EQ(column_of(joined), (std::vector<CellValue>{"a := x ^ 2;  a + 1", 10.0}));
}

TEST(FunctionEval, WritesNonFiniteValuesAsNumbers) {
    // log(-1) is NaN and log(0) is minus infinity, and both come back as number cells. NaN is
    // tested with isnan because it compares equal to nothing.
    CellMatrix result = function_eval(range_of({{"log(x)"}}), range_of({{"x"}, {-1.0}, {0.0}}));
    EXPECT_TRUE(std::isnan(result(1, 0).NumericValue()));
    EXPECT_EQ(result(2, 0), CellValue(-HUGE_VAL));
}

TEST(FunctionEval, Failures) {
    struct test_case {
        CellMatrix func, x;
        std::string message;
    };
    const CellMatrix xy = range_of({{"x", "y"}, {1.0, 2.0}});
    // The checks run in this order: func's shape, a func of blank cells, a table without data
    // rows, headers equal after case folding or trimming (even when the formula uses none of
    // them), a formula variable missing from the headers, and the loop limit.
    const test_case cases[] = {
        {range_of({{E}}), xy, "Input func is empty"},
        {range_of({{"x", "y"}}), xy, "Input func must be in one column"},
        {range_of({{E}, {" "}}), xy, "Empty expression!"},
        {range_of({{"x + y"}}), range_of({{"x", "y"}}), "Input data table is empty"},
        {range_of({{"x + y"}}), range_of({{"X", "x", "y"}, {1.0, 2.0, 3.0}}), "There are duplicated variables in 'x'"},
        {range_of({{"1"}}), range_of({{E, " ", "y"}, {1.0, 2.0, 3.0}}), "There are duplicated variables in 'x'"},
        {range_of({{"x + z"}}), xy, "The variable 'z' in the expression is not in the input 'x'"},
        {range_of({{"while (x < 2) { y += 1 }; y"}}), xy,
         "The formula was stopped: a loop ran more than 100000000 iterations"},
    };
    for (const test_case& c : cases) EXPECT_EQ(failure_of([&] { function_eval(c.func, c.x); }), c.message);
    // One empty header is allowed; its column is ignored.
    EXPECT_EQ(function_eval(range_of({{"y"}}), range_of({{E, "y"}, {1.0, 2.0}}))(1, 0), CellValue(2.0));
}

TEST(FunctionEval, LongAndDeeplyNestedFormulasEvaluateOrFailWithAMessage) {
    std::string sum = "x";
    for (int i = 1; i < 5000; ++i) sum += "+x";
    EXPECT_EQ(function_eval(range_of({{sum}}), range_of({{"x"}, {2.0}}))(1, 0), CellValue(10000.0));

    // Nesting 5000 deep and a sum of 15000 terms must each end in a diagnostic beginning with ERR0
    // rather than in a value.
    std::string nested = std::string(5000, '(') + "x" + std::string(5000, ')');
    std::string too_long = sum;
    for (int i = 0; i < 10000; ++i) too_long += "+x";
    for (const std::string& formula : {nested, too_long}) {
        const std::string message = failure_of([&] { function_eval(range_of({{formula}}), range_of({{"x"}, {2.0}})); });
        EXPECT_EQ(message.rfind("ERR0", 0), 0u) << message;
    }
}
