// Forward selection for logistic regression: the first score against n·r², the entry rule at
// the p value, forced and degenerate columns, the report sizes and the argument checks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "models/regression/logistic_reg_functions.h"
#include "models/regression/regression_models.h"
#include "regression_cells.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

namespace {

// Six non-events followed by six events, so the intercept-only rate is one half.
const std::vector<double> y = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
// Both target groups sum to 12, so noise has no association with y either, and its score is 0.
const std::vector<double> noise = {2, 1, 3, 1, 2, 3, 1, 2, 3, 3, 1, 2};
// The groups sum to 15 and 25, giving Sxy = 5, Sxx ≈ 24.67 and Syy = 3. So n·r² = 12·25 / 74 ≈
// 4.05.
const std::vector<double> a = {1, 2, 3, 2, 4, 3, 3, 5, 4, 6, 2, 5};
const std::vector<double> c = {2, 1, 2, 3, 1, 2, 2, 3, 1, 3, 2, 3};
// Equal sums under both target values: no association with y at the intercept-only fit.
const std::vector<double> orth = {1, 2, 1, 2, 1, 2, 2, 1, 2, 1, 2, 1};
// A constant column has no spread, so it cannot enter the model.
const std::vector<double> zero(12, 0.0);

// Turns a list of columns into records, giving cols[j][i] at row i, column j, under a header of
// names.
CellMatrix columns(const std::vector<std::string>& names, const std::vector<std::vector<double>>& cols) {
    row_matrix rows(cols[0].size(), std::vector<double>(cols.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < cols.size(); ++j) rows[i][j] = cols[j][i];
    return named_table(names, rows);
}

const CellMatrix Y = named_column("y", y);

// n·r², r the Pearson correlation of x with the 0/1 target.
double n_r_squared(const std::vector<double>& x) {
    const double n = static_cast<double>(x.size());
    double mx = 0, my = 0;
    for (std::size_t i = 0; i < x.size(); ++i) mx += x[i] / n, my += y[i] / n;
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    // Equivalent to n·Sxy² / (Sxx·Syy). For the variable a, that is 12·25 / (24.67·3) ≈ 4.05.
    return n * sxy * sxy / (sxx * syy);
}

}  // namespace

TEST(LogisticForwardSelect, FirstScoreIsNTimesRSquaredAndEntryAtThePValue) {
    const CellMatrix x = columns({"noise", "a", "orth", "zero"}, {noise, a, orth, zero});
    // The p value limit is 1 and the step limit is 1, so exactly one variable enters. The report
    // has 35 rows.
    const CellMatrix r = logistic_reg_forward_select(x, Y, one(1.0), one(1.0), left_out, left_out);
    ASSERT_EQ(r.RowsInStructure(), 35u);
    EXPECT_EQ(text(r, 2, 0), "Summary of Logistic Regression Forward Selection");
    // Each row from row 5 on describes one step: the step number, the variable, its score and its
    // p value.
    EXPECT_EQ(number(r, 5, 0), 1.0);
    EXPECT_EQ(text(r, 5, 1), "a");
    ASSERT_GT(n_r_squared(a), n_r_squared(noise));
    EXPECT_NEAR(number(r, 5, 2), n_r_squared(a), 1e-10);
    const double p = number(r, 5, 3);
    // For one degree of freedom, the chi-square upper tail equals erfc(sqrt(score / 2)). A score
    // of about 4.05 gives a p value near 0.04.
    EXPECT_NEAR(p, std::erfc(std::sqrt(n_r_squared(a) / 2)), 1e-6 * p);  // gammp's own accuracy
    EXPECT_EQ(text(r, 34, 0), "End of output: logistic_reg_forward_select");

    // A threshold equal to the p value still lets a enter. The next double below it does not,
    // which leaves the 33-row report with nothing entered.
    EXPECT_EQ(logistic_reg_forward_select(x, Y, one(p), one(1.0), left_out, left_out).RowsInStructure(), 35u);
    EXPECT_EQ(logistic_reg_forward_select(x, Y, one(std::nextafter(p, 0.0)), one(1.0), left_out, left_out)
                  .RowsInStructure(),
              33u);
}

TEST(LogisticForwardSelect, NothingEnteredGivesTheInterceptOnlyModel) {
    const CellMatrix r =
        logistic_reg_forward_select(columns({"noise", "a"}, {noise, a}), Y, one(0.0), one(2.0), left_out, left_out);
    ASSERT_EQ(r.RowsInStructure(), 33u);
    ASSERT_EQ(r.ColumnsInStructure(), 6u);
    EXPECT_TRUE(r(5, 0).IsEmpty());
    EXPECT_EQ(text(r, 8, 1), "Total Frequency");
    EXPECT_TRUE(r(8, 2).IsEmpty());  // no weight given
    EXPECT_EQ(text(r, 13, 0), "Number of Parameters");
    EXPECT_EQ(number(r, 13, 1), 1.0);
    EXPECT_EQ(text(r, 30, 1), "Intercept");
    // 6 events against 6 non-events give log odds of 0.
    EXPECT_NEAR(number(r, 30, 2), 0.0, 1e-15);               // log(6 / 6)
    // The standard error is 1 / sqrt(n·p·(1 - p)) = 1 / sqrt(12·0.25).
    EXPECT_NEAR(number(r, 30, 3), 1 / std::sqrt(3.0), 1e-12);  // 1 / sqrt(12 · 0.25)
    EXPECT_EQ(text(r, 32, 0), "End of output: logistic_reg_forward_select");
    // The cached model for a report with nothing entered has no variables and only the intercept
    // estimate.
    const auto model = model_cache<logisticRegModel>().find(string_c(text(r, 0, 0).c_str()), false)->get_result();
    EXPECT_TRUE(model.x_names.empty());
    EXPECT_EQ(model.estimates.size(), 1u);
}

TEST(LogisticForwardSelect, ForcedDegenerateAndTiedColumns) {
    // A forced column enters first even with score 0 and p value 1.
    const CellMatrix forced = logistic_reg_forward_select(columns({"a", "orth"}, {a, orth}), Y, one(0.05),
                                                          one(1.0), one("orth"), left_out);
    EXPECT_EQ(text(forced, 5, 1), "orth");
    EXPECT_EQ(number(forced, 5, 2), 0.0);
    EXPECT_EQ(number(forced, 5, 3), 1.0);

    // Equal scores: the lower column wins; a column of zeros never enters.
    const CellMatrix r = logistic_reg_forward_select(columns({"noise", "a", "a2", "zero"}, {noise, a, a, zero}), Y,
                                                     one(1.0), one(10.0), left_out, left_out);
    EXPECT_EQ(text(r, 5, 1), "a");
    // Each entered variable adds two rows to the 33-row base report: one step row and one
    // coefficient row. So this counts the entries.
    const std::size_t m = (r.RowsInStructure() - 33) / 2;
    ASSERT_GE(m, 1u);
    for (std::size_t i = 0; i < m; ++i) EXPECT_NE(text(r, 5 + i, 1), "zero");
}

TEST(LogisticForwardSelect, ThreeEnteredGiveThirtyNineRows) {
    const CellMatrix x = columns({"noise", "a", "c"}, {noise, a, c});
    const std::vector<double> w = {1, 2, 1, 1, 2, 1, 1, 1, 2, 1, 1, 2};
    // Three entries give 33 + 2·3 = 39 rows.
    const CellMatrix r = logistic_reg_forward_select(x, Y, one(1.0), one(3.0), left_out, named_column("w", w));
    ASSERT_EQ(r.RowsInStructure(), 39u);
    EXPECT_EQ(text(r, 38, 0), "End of output: logistic_reg_forward_select");
    EXPECT_EQ(text(r, 11, 2), "Total Weight");
    // The weights add to 16 while the record count stays 12.
    EXPECT_EQ(number(r, 12, 2), 16.0);
    EXPECT_EQ(number(r, 12, 1), 12.0);
    EXPECT_EQ(text(r, 33, 1), "Intercept");
    // steps 1.7 lets one free variable in.
    EXPECT_EQ(logistic_reg_forward_select(x, Y, one(1.0), one(1.7), left_out, left_out).RowsInStructure(), 35u);
}

TEST(LogisticForwardSelect, Arguments) {
    const CellMatrix x = columns({"noise", "a"}, {noise, a});
    const std::string pvalue = "pvalue must be between 0 and 1", steps = "steps must be a positive integer";
    struct arg_case {
        const char* what;
        CellMatrix p, s, starts;
        std::string message;
    };
    // Both names are a, which makes the forced set dependent.
    CellMatrix both(1, 2);
    both(0, 0) = "a";
    both(0, 1) = "a";
    // The p value limits 0 and 1 are themselves accepted, as the loop below confirms. Steps must
    // be a whole number that fits in an int. startsWith names must match exactly, including case
    // and leading blanks.
    const std::vector<arg_case> cases{
        {"pvalue -0.01", one(-0.01), one(1.0), left_out, pvalue},
        {"pvalue 1.01", one(1.01), one(1.0), left_out, pvalue},
        {"pvalue empty", left_out, one(1.0), left_out, pvalue},
        {"pvalue text", one("x"), one(1.0), left_out, pvalue},
        {"steps 0", one(0.5), one(0.0), left_out, steps},
        {"steps empty", one(0.5), left_out, left_out, steps},
        {"steps 0.5", one(0.5), one(0.5), left_out, steps},
        {"steps beyond int", one(0.5), one(3e9), left_out, steps},
        {"startsWith case", one(0.5), one(1.0), one("A"), "startsWith variable A not in data set"},
        {"startsWith blank", one(0.5), one(1.0), one(" a"), "startsWith variable  a not in data set"},
        {"startsWith 2 x 2", one(0.5), one(1.0), table({{"a", "a"}, {"a", "a"}}),
         "startsWith variable names must be in 1 row or 1 column"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(thrown_text([&] { logistic_reg_forward_select(x, Y, k.p, k.s, k.starts, left_out); }), k.message)
            << k.what;
    for (double p : {0.0, 1.0})
        EXPECT_GE(logistic_reg_forward_select(x, Y, one(p), one(1.0), left_out, left_out).RowsInStructure(), 33u);

    // A dependent forced set returns a one-cell report and stores no model.
    const std::size_t cached = model_cache<logisticRegModel>().size();
    const CellMatrix repeated = logistic_reg_forward_select(x, Y, one(0.5), one(1.0), both, left_out);
    ASSERT_EQ(repeated.RowsInStructure(), 1u);
    EXPECT_EQ(text(repeated, 0, 0),
              "logistic_reg_forward_select: Some variables are linear combinations of other variables among "
              "startsWith variables. Run matrix_corr() and matrix_sym_eign() to find linear relationships");
    EXPECT_EQ(model_cache<logisticRegModel>().size(), cached);

    // Builds a header row and two data rows. Their x values are then replaced with text and an
    // empty cell, so no record is complete.
    CellMatrix gaps = columns({"a"}, {{1, 2}});
    gaps(1, 0) = "n";
    gaps(2, 0) = CellValue();
    EXPECT_EQ(thrown_text([&] {
                  logistic_reg_forward_select(gaps, named_column("y", {0, 1}), one(0.5), one(1.0), left_out, left_out);
              }),
              "Number of non-missing records in input data is 0");
}

TEST(LogisticForwardSelect, FromFileUsesTheSheetVariantsName) {
    scratch_folder folder;
    // Every b is exactly 2·a, so forcing both columns in makes them dependent.
    const std::string path = folder.write("d.csv", "a,b,y\n1,2,0\n2,4,0\n3,6,1\n2,4,0\n4,8,1\n5,10,1\n3,6,0\n4,8,1\n");
    const CellMatrix r =
        logistic_reg_forward_select_from_file(path, table({{"a", "b"}}), one("y"), one(1.0), one(1.0), left_out,
                                              left_out, left_out);
    EXPECT_EQ(text(r, r.RowsInStructure() - 1, 0), "End of output: logistic_reg_forward_select");
    const CellMatrix dependent = logistic_reg_forward_select_from_file(
        path, table({{"a", "b"}}), one("y"), one(1.0), one(1.0), table({{"a", "b"}}), left_out, left_out);
    EXPECT_EQ(text(dependent, 0, 0).rfind("logistic_reg_forward_select: Some variables are linear", 0), 0u);
}
