// Scoring from coefficient vectors and from typed coefficient tables.
#include <gtest/gtest.h>

#include <cmath>

#include "models/regression/coefficient_scoring.h"
#include "models/regression/regression_functions.h"
#include "regression_cells.h"

using namespace velquor;

namespace {

// The second row has a blank z and the third an x of "2.5abc". The expected scores below read that
// x as 2.5 (1.5 + 2 × 2.5 = 6.5) and the blank z as 0.
const CellMatrix data_xz = table({{"x", "z"}, {3.0, 7.0}, {1.0, blank}, {"2.5abc", 1.0}});

}  // namespace

// Coefficients run in column order with the intercept last. For {2, 0, 1.5} and the row (3, 7): 2
// × 3 + 0 × 7 + 1.5 = 7.5. The prior contents {42} are replaced, and empty data leaves scores
// empty.
TEST(CoefficientScoring, KernelsAndTheirEdges) {
    std::vector<double> scores{42};
    score_linear_reg({{3, 7}, {1, 0}}, {2, 0, 1.5}, scores);
    EXPECT_EQ(scores, (std::vector<double>{7.5, 3.5}));
    score_logistic_reg({{3, 7}}, {2, 0, 1.5}, scores);
    EXPECT_DOUBLE_EQ(scores[0], 1 / (1 + std::exp(-7.5)));
    score_linear_reg({}, {1.0}, scores);
    EXPECT_TRUE(scores.empty());
    // Scores are reset so the next check shows that a size mismatch throws before touching them.
    scores = {42};
    EXPECT_EQ(thrown_text([&] { score_logistic_reg({{1, 2}}, {1, 2}, scores); }),
              "Data matrix and coefficients not match");
    EXPECT_EQ(scores, std::vector<double>{42});
}

// Names are matched exactly. Only "Intercept" is the intercept, and neither lower case nor a
// trailing blank is trimmed. Each coefficient cell must be a number, so a header row fails. A data
// table with only its header row is refused as empty.
TEST(CoefficientScoring, TablesByName) {
    const CellMatrix coefs = table({{"Intercept", 1.5}, {"x", 2.0}});
    EXPECT_EQ(cells(linear_reg_score_from_coefs(coefs, data_xz)), (cell_rows{{"yhat"}, {7.5}, {3.5}, {6.5}}));
    const CellMatrix p = logistic_reg_score_from_coefs(coefs, data_xz);
    EXPECT_DOUBLE_EQ(p(1, 0).NumericValue(), 1 / (1 + std::exp(-7.5)));
    // A name given twice keeps its last value; columns not named weigh nothing; no intercept is 0.
    EXPECT_EQ(cells(linear_reg_score_from_coefs(table({{"x", 5.0}, {"z", 1.0}, {"x", 2.0}}), data_xz)),
              (cell_rows{{"yhat"}, {13.0}, {2.0}, {6.0}}));

    struct failing_case {
        const char* what;
        CellMatrix coefs;
        std::string message;
    };
    const std::vector<failing_case> cases{
        {"header row", table({{"Variable", "Estimate"}, {"x", 2.0}}), "non number cell asked to be a number"},
        {"lower-case intercept", table({{"intercept", 1.0}}),
         "The variable in coefficients, intercept, cannot be found in data matrix"},
        {"trailing blank", table({{"x ", 1.0}}), "The variable in coefficients, x , cannot be found in data matrix"},
        {"number as name", table({{1.0, 1.0}}), "non string cell asked to be a string"},
        {"one column", table({{"x"}, {"z"}}),
         "Input coefs must have two columns: variable names in the 1st column and coefficients in the 2nd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(thrown_text([&] { linear_reg_score_from_coefs(c.coefs, data_xz); }), c.message) << c.what;
    EXPECT_EQ(thrown_text([&] { linear_reg_score_from_coefs(coefs, table({{"x"}})); }), "Input data table is empty");
}

// Rows 21 to 23, columns 1 and 2, of the linear_reg report are copied as name and estimate pairs.
// Scoring them on the same data must give back y, which shows the report's estimate rows work as
// scoring input.
TEST(CoefficientScoring, ReportColumnsReproduceTheFittedValues) {
    // y = 1 + 2a - b exactly: the fitted values are y.
    const row_matrix rows{{1, 2}, {2, 1}, {3, 5}, {4, 4}, {6, 1}};
    std::vector<double> y;
    // For the row (3, 5): 1 + 6 - 5 = 2.
    for (const auto& r : rows) y.push_back(1 + 2 * r[0] - r[1]);
    const CellMatrix data = named_table({"a", "b"}, rows);
    const CellMatrix report = linear_reg(data, named_column("y", y), left_out, left_out);
    CellMatrix coefs(3, 2);
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 2; ++c) coefs(r, c) = report(21 + r, 1 + c);
    const CellMatrix scores = linear_reg_score_from_coefs(coefs, data);
    // The score table has a header row above one row per record.
    ASSERT_EQ(scores.RowsInStructure(), rows.size() + 1);
    for (std::size_t i = 0; i < y.size(); ++i) EXPECT_NEAR(scores(i + 1, 0).NumericValue(), y[i], 1e-12) << i;
}
