// logistic_reg: a fit known in closed form from a 2 x 2 table, weights, target coding, the
// report layout and the failures.
#include <gtest/gtest.h>

#include <cmath>

#include "models/regression/logistic_reg_functions.h"
#include "models/regression/regression_models.h"
#include "regression_cells.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

namespace {

// Counts of the 2 x 2 table: x = 1 with y = 1 (a), x = 1 with y = 0 (b), x = 0 with y = 1 (c),
// x = 0 with y = 0 (d).
const int a = 6, b = 2, c = 3, d = 5;

// Appends a + b + c + d = 16 records. The arguments one and zero choose how the target is coded.
void table_rows(std::vector<double>& xs, std::vector<double>& ys, double one = 1.0, double zero = 0.0) {
    auto add = [&](int count, double x, double y) {
        for (int i = 0; i < count; ++i) xs.push_back(x), ys.push_back(y);
    };
    add(a, 1, one);
    add(b, 1, zero);
    add(c, 0, one);
    add(d, 0, zero);
}

CellMatrix fit_table(double weight, double one = 1.0, double zero = 0.0) {
    std::vector<double> xs, ys;
    table_rows(xs, ys, one, zero);
    // A non-positive weight means no weight column is passed at all.
    const CellMatrix w = weight > 0 ? named_column("w", std::vector<double>(xs.size(), weight)) : left_out;
    return logistic_reg(named_column("x", xs), named_column("y", ys), w);
}

// Newton stops once |g·d| / |logL| < 1e-8, so estimates agree to about sqrt(1e-8 · |logL|).
const double tol = 1e-5;

}  // namespace

TEST(LogisticReg, TwoByTwoTableInClosedForm) {
    const CellMatrix r = fit_table(0);
    ASSERT_EQ(r.RowsInStructure(), 30u);
    ASSERT_EQ(r.ColumnsInStructure(), 6u);
    const double n = a + b + c + d;
    // The model is saturated, so the slope is the log odds ratio log(6·5 / (2·3)) = log 5 ≈ 1.609.
    // The intercept is log(3 / 5) ≈ -0.511.
    const double slope = std::log(double(a) * d / (double(b) * c)), intercept = std::log(double(c) / d);
    // The slope's standard error is sqrt(1/6 + 1/2 + 1/3 + 1/5) = sqrt(1.2) ≈ 1.095.
    const double se_slope = std::sqrt(1.0 / a + 1.0 / b + 1.0 / c + 1.0 / d), se_int = std::sqrt(1.0 / c + 1.0 / d);
    EXPECT_EQ(text(r, 26, 1), "Intercept");
    EXPECT_EQ(text(r, 27, 1), "x");
    EXPECT_NEAR(number(r, 26, 2), intercept, tol);
    EXPECT_NEAR(number(r, 27, 2), slope, tol);
    EXPECT_NEAR(number(r, 26, 3), se_int, tol);
    EXPECT_NEAR(number(r, 27, 3), se_slope, tol);
    // The Wald chi-square is log(5)² / 1.2 ≈ 2.16.
    const double chi = (slope / se_slope) * (slope / se_slope);
    EXPECT_NEAR(number(r, 27, 4), chi, 1e-5);
    EXPECT_NEAR(number(r, 27, 5), std::erfc(std::sqrt(chi / 2)), 1e-6);

    // The fitted probabilities equal the cell rates: 6/8 = 0.75 where x = 1 and 3/8 where x = 0.
    const double ll = a * std::log(0.75) + b * std::log(0.25) + c * std::log(3.0 / 8) + d * std::log(5.0 / 8);
    // The null model predicts the overall rate 9/16 for every record.
    const double ll0 = 9 * std::log(9.0 / 16) + 7 * std::log(7.0 / 16);
    EXPECT_NEAR(number(r, 14, 1), -2 * ll0, 1e-10);
    EXPECT_NEAR(number(r, 14, 2), -2 * ll, 1e-8);
    // Row 12 adds 2 per parameter to -2 log L, and row 13 adds log n per parameter. Column 1 is
    // for the intercept-only model (one parameter) and column 2 for the fitted model (two
    // parameters).
    EXPECT_NEAR(number(r, 12, 1), 2 - 2 * ll0, 1e-10);
    EXPECT_NEAR(number(r, 12, 2), 4 - 2 * ll, 1e-8);
    EXPECT_NEAR(number(r, 13, 1), std::log(n) - 2 * ll0, 1e-10);
    EXPECT_NEAR(number(r, 13, 2), 2 * std::log(n) - 2 * ll, 1e-8);
    // Row 15 holds 1 - exp(2(ll0 - ll) / n), and row 16 divides it by its largest possible value,
    // 1 - exp(2·ll0 / n).
    const double r2 = 1 - std::exp(2 * (ll0 - ll) / n);
    EXPECT_NEAR(number(r, 15, 2), r2, 1e-8);
    EXPECT_NEAR(number(r, 16, 2), r2 / (1 - std::exp(2 * ll0 / n)), 1e-8);

    // Scores 0.75 where x = 1 and 0.375 where x = 0: 9 x 7 pairs, a·d concordant, c·b discordant.
    const double pairs = 63, conc = a * d, disc = c * b;
    // The tie count is 63 - 30 - 6 = 27. Column 3 gives 24/63, then 24/36, then 24/120 (n(n - 1)/2
    // = 120), then (30 + 13.5)/63.
    EXPECT_EQ(number(r, 21, 1), pairs);
    EXPECT_NEAR(number(r, 18, 1), conc / pairs, 1e-12);
    EXPECT_NEAR(number(r, 19, 1), disc / pairs, 1e-12);
    EXPECT_NEAR(number(r, 20, 1), (pairs - conc - disc) / pairs, 1e-12);
    EXPECT_NEAR(number(r, 18, 3), (conc - disc) / pairs, 1e-12);
    EXPECT_NEAR(number(r, 19, 3), (conc - disc) / (conc + disc), 1e-12);
    EXPECT_NEAR(number(r, 20, 3), (conc - disc) / (0.5 * n * (n - 1)), 1e-12);
    EXPECT_NEAR(number(r, 21, 3), (conc + 0.5 * (pairs - conc - disc)) / pairs, 1e-12);

    // Response profile without weights, then the labels and the end row.
    EXPECT_EQ(text(r, 2, 0), "Model Performance");
    // Header row of the response profile, padded to the report's six columns.
    EXPECT_EQ(cells(r)[4], padded({{"y", "Freq", "Percent"}}, 6)[0]);
    EXPECT_EQ(number(r, 5, 1), n);
    EXPECT_EQ(number(r, 6, 1), 9.0);
    EXPECT_EQ(number(r, 7, 1), 7.0);
    EXPECT_NEAR(number(r, 7, 2), 7.0 / 16, 1e-15);
    // Without a weight column, the weight and weight-percent cells stay empty.
    EXPECT_TRUE(r(5, 3).IsEmpty());
    EXPECT_EQ(text(r, 8, 0), "Probability Modeled is for y");
    EXPECT_EQ(number(r, 9, 1), 2.0);
    EXPECT_EQ(text(r, 25, 0), "#");
    EXPECT_EQ(text(r, 29, 0), "End of output: logistic_reg");
    EXPECT_EQ(text(r, 0, 0).rfind("logisticRegModel-", 0), 0u) << text(r, 0, 0);
}

TEST(LogisticReg, WeightOfTwoDoublesTheLikelihoodOnly) {
    // Here one is a local report.
    const CellMatrix one = fit_table(0), two = fit_table(2.0);
    for (int row : {26, 27}) {
        EXPECT_NEAR(number(two, row, 2), number(one, row, 2), tol);
        // Doubling every weight doubles the information, so each standard error shrinks by a
        // factor of sqrt(2).
        EXPECT_NEAR(number(two, row, 3), number(one, row, 3) / std::sqrt(2.0), tol);
    }
    EXPECT_NEAR(number(two, 14, 2), 2 * number(one, 14, 2), 1e-8);
    // The concordance rows compare scores only, and those are unchanged by uniform weights.
    for (int row = 18; row <= 21; ++row) EXPECT_EQ(number(two, row, 1), number(one, row, 1));
    EXPECT_EQ(number(two, 5, 1), 16.0);
    EXPECT_EQ(text(two, 4, 3), "Weight");
    EXPECT_EQ(text(two, 4, 4), "Weight Percent");
    // The weight total is 16·2 = 32. The 9 events weigh 18, and the 7 non-events are 14/32 of the
    // weight.
    EXPECT_EQ(number(two, 5, 3), 32.0);
    EXPECT_EQ(number(two, 6, 3), 18.0);
    EXPECT_NEAR(number(two, 7, 4), 14.0 / 32, 1e-15);
}

TEST(LogisticReg, LargerTargetValueIsModelled) {
    // The b + d = 7 records coded 5 become the modelled value, because 5 is the larger code.
    const CellMatrix r = fit_table(0, 2.0, 5.0);  // "events" coded 2, so 5 is modelled
    EXPECT_EQ(number(r, 6, 0), 5.0);
    EXPECT_EQ(number(r, 8, 1), 5.0);
    EXPECT_EQ(number(r, 7, 0), 2.0);
    EXPECT_EQ(number(r, 6, 1), 7.0);
    // The modelled value flips the odds: the slope changes sign.
    EXPECT_NEAR(number(r, 27, 2), -std::log(double(a) * d / (double(b) * c)), tol);
    const auto model = model_cache<logisticRegModel>().find(string_c(text(r, 0, 0).c_str()), false)->get_result();
    // The cached model lists both target values with the smaller first.
    EXPECT_EQ(model.target_values, (std::vector<double>{2.0, 5.0}));
}

TEST(LogisticReg, Failures) {
    const CellMatrix x4 = named_column("x", {1, 2, 3, 4});
    EXPECT_EQ(thrown_text([&] { logistic_reg(x4, named_column("y", {0, 1, 2, 1}), left_out); }),
              "Variable have 3 categories. It must be binary");
    // Records 1 and 2 lose x and records 3 and 4 lose y, so no record is complete.
    CellMatrix gaps = named_column("x", {1, 2, 3, 4});
    gaps(1, 0) = "a";
    gaps(2, 0) = CellValue();
    CellMatrix ys = named_column("y", {0, 1, 0, 1});
    ys(3, 0) = "b";
    ys(4, 0) = CellValue();
    EXPECT_EQ(thrown_text([&] { logistic_reg(gaps, ys, left_out); }),
              "Number of non-missing records in input data is 0");

    // Column b is exactly 2·a. The result is a one-cell report and nothing is added to the cache.
    const std::size_t cached = model_cache<logisticRegModel>().size();
    const CellMatrix r = logistic_reg(named_table({"a", "b"}, {{1, 2}, {2, 4}, {3, 6}, {4, 8}}),
                                      named_column("y", {0, 1, 0, 1}), left_out);
    ASSERT_EQ(r.RowsInStructure(), 1u);
    ASSERT_EQ(r.ColumnsInStructure(), 1u);
    EXPECT_EQ(text(r, 0, 0),
              "logistic_reg: input data matrix is not full rank. Some variables are linear combinations of other "
              "variables. Run matrix_corr() and matrix_sym_eign() to find linear relationships");
    EXPECT_EQ(model_cache<logisticRegModel>().size(), cached);
}

TEST(LogisticReg, FromFileEndsLikeTheSheetVariant) {
    scratch_folder folder;
    // For x = 1 there are 2 events and 1 non-event, and for x = 0 there is 1 event and 2
    // non-events. The odds ratio is 2·2 / (1·1) = 4. Column w is present but no weight is passed.
    const std::string path = folder.write("d.csv", "x,y,w\n1,1,1\n1,1,1\n1,0,1\n0,1,1\n0,0,1\n0,0,1\n");
    const CellMatrix r = logistic_reg_from_file(path, one("x"), one("y"), left_out, left_out);
    ASSERT_EQ(r.RowsInStructure(), 30u);
    EXPECT_EQ(text(r, 29, 0), "End of output: logistic_reg");
    EXPECT_NEAR(number(r, 27, 2), std::log(2.0 * 2.0 / (1.0 * 1.0)), tol);
}
