// linear_reg, linear_reg_nz, poly_reg and linear_reg_from_file: argument checks, the report
// layout, the relation table and the model caches.
#include <gtest/gtest.h>

#include <cmath>

#include "models/regression/regression_functions.h"
#include "models/regression/regression_models.h"
#include "regression_cells.h"

using namespace velquor;

namespace {

// Six complete records over three columns, so n = 6 is more than p = 3. The tests expect this
// shape to give a 27-row report, two rows more than a single variable gives.
const CellMatrix x3 = named_table({"a", "b", "c"}, {{1, 2, 0}, {2, 1, 1}, {4, 3, 0}, {5, 7, 1}, {7, 4, 3}, {8, 9, 2}});
const CellMatrix y6 = named_column("y", {3, 2, 6, 12, 8, 15});
// Column b repeats column a exactly, so the two columns are linearly dependent. Tests use this to
// reach the relation table, the ridge path and the singular sweep.
const CellMatrix twins = named_table({"a", "b"}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}});
const CellMatrix y4 = named_column("y", {1, 3, 2, 4});

// Builds a 1 x n matrix, which lays several lambda values out along one row.
CellMatrix row_of(const std::vector<CellValue>& cells) {
    CellMatrix m(1, cells.size());
    for (std::size_t j = 0; j < cells.size(); ++j) m(0, j) = cells[j];
    return m;
}

}  // namespace

TEST(LinearRegFunctions, ArgumentFailures) {
    struct failing_case {
        const char* what;
        std::function<void()> call;
        std::string message;
    };
    // A two-value lambda against three x columns must fail on its size, even when one of its
    // values is negative.
    const std::string lambda_size = "The size of ridge constants lambda must be either 1 or the same size as x";
    const std::string degree = "Input numDegree must be a positive integer";
    const std::string too_few = "Cannot perform linear regression when the number of data points is less than or "
                                "equal to the number of variables";
    // Four points with one predictor. This is enough records for a linear fit, but degree 4 equals
    // the point count and is refused.
    const CellMatrix t = named_column("t", {1, 2, 3, 4}), yt = named_column("y", {1, 4, 9, 17});
    // The first case shows that the size of lambda is checked before its sign. In the nz case, y
    // values 0, 1e-17 and -1e-17 are dropped, leaving one record for one variable. Poly degree
    // must be a whole number from 1 to n - 1: here 0, -1, text, empty and 4 all fail.
    const std::vector<failing_case> cases{
        {"size before sign", [&] { linear_reg(x3, y6, left_out, row_of({0.5, -1.0})); }, lambda_size},
        {"negative", [&] { linear_reg(x3, y6, left_out, row_of({0.5, -1.0, 1.0})); },
         "The ridge constants lambda for ridge regression must be non-negative"},
        {"lambda text", [&] { linear_reg(x3, y6, left_out, one("big")); },
         "Input lambda must be a number or a vector of numbers"},
        {"lambda 2 x 2", [&] { linear_reg(x3, y6, left_out, table({{1.0, 1.0}, {1.0, 1.0}})); },
         "Data must be in 1 row or 1 column"},
        {"as many records as variables",
         [&] { linear_reg(named_table({"a", "b"}, {{1, 2}, {2, 1}}), named_column("y", {1, 2}), left_out, left_out); },
         too_few},
        {"nz leaves too few", [&] { linear_reg_nz(t, named_column("y", {0, 1e-17, -1e-17, 5}), left_out, left_out); },
         too_few},
        {"degree 0", [&] { poly_reg(t, yt, one(0.0), left_out, left_out); }, degree},
        {"degree -1", [&] { poly_reg(t, yt, one(-1.0), left_out, left_out); }, degree},
        {"degree text", [&] { poly_reg(t, yt, one("two"), left_out, left_out); }, degree},
        {"degree empty", [&] { poly_reg(t, yt, left_out, left_out, left_out); }, degree},
        {"degree n", [&] { poly_reg(t, yt, one(4.0), left_out, left_out); },
         "Input numDegree must be less than the number of data points"},
        {"poly lambda size", [&] { poly_reg(t, yt, one(2.0), left_out, row_of({1.0, 1.0, 1.0})); },
         "The size of ridge constants lambda must be either 1 or the same size as numDegree"},
        {"x two wide", [&] { poly_reg(twins, yt, one(1.0), left_out, left_out); }, "Input x must be in one column"},
        {"y two wide", [&] { poly_reg(t, twins, one(1.0), left_out, left_out); }, "Input y must be in one column"},
    };
    // Streams the case name into the failure message, so a mismatch shows which call produced it.
    for (const auto& c : cases) EXPECT_EQ(thrown_text(c.call), c.message) << c.what;
}

TEST(LinearRegFunctions, ReportLayoutAndCachedModel) {
    // x has mean 3.2 and y has mean 4.2. The deviations give Sxx = 4.84 + 1.44 + 0.04 + 0.64 +
    // 7.84 = 14.8, and Sxy and Syy are worked the same way.
    const CellMatrix report = linear_reg(named_column("x", {1, 2, 3, 4, 6}), named_column("y", {2, 3, 5, 4, 7}),
                                         left_out, left_out);
    // A single variable gives 25 rows by 6 columns. The coefficients start at row 21 with the
    // intercept, and the end marker is the last row.
    ASSERT_EQ(report.RowsInStructure(), 25u);
    ASSERT_EQ(report.ColumnsInStructure(), 6u);
    EXPECT_EQ(text(report, 24, 0), "End of output: linear_reg");
    EXPECT_EQ(text(report, 21, 1), "Intercept");
    EXPECT_EQ(text(report, 22, 1), "x");
    // Column 0 of a coefficient row numbers the variable, starting from 1.
    EXPECT_EQ(number(report, 22, 0), 1.0);
    // The ANOVA degrees of freedom use n = 5 and p = 1: model 1, error n - p - 1 = 3, total n - 1
    // = 4.
    EXPECT_EQ(number(report, 10, 1), 1.0);  // SSR degrees of freedom
    EXPECT_EQ(number(report, 11, 1), 3.0);
    EXPECT_EQ(number(report, 12, 1), 4.0);
    // By hand: Sxx = 14.8, Sxy = 13.8, Syy = 14.8; slope 13.8 / 14.8.
    const double slope = 13.8 / 14.8, sse = 14.8 - slope * 13.8;
    // Slope 13.8 / 14.8 ≈ 0.932.
    EXPECT_NEAR(number(report, 22, 2), slope, 1e-14);
    // The intercept is ȳ minus the slope times x̄, so the fitted line passes through the means
    // (3.2, 4.2).
    EXPECT_NEAR(number(report, 21, 2), 4.2 - slope * 3.2, 1e-14);
    // SSE = Syy - slope·Sxy = 14.8 - 190.44 / 14.8 ≈ 1.932.
    EXPECT_NEAR(number(report, 11, 2), sse, 1e-13);
    EXPECT_NEAR(number(report, 11, 3), sse / 3, 1e-13);
    // The total mean square is Syy / (n - 1) = 14.8 / 4 = 3.7.
    EXPECT_NEAR(number(report, 12, 3), 14.8 / 4, 1e-13);
    // R-squared is 1 - 1.932 / 14.8 ≈ 0.869.
    EXPECT_NEAR(number(report, 6, 1), 1 - sse / 14.8, 1e-14);
    // Row 16 holds the root mean square error divided by the mean of y, as a plain ratio:
    // sqrt(0.644) / 4.2 ≈ 0.191.
    EXPECT_NEAR(number(report, 16, 1), std::sqrt(sse / 3) / 4.2, 1e-14);

    // Cell (0, 0) of every report holds the model handle. It is looked up in the model cache
    // below.
    const std::string handle = text(report, 0, 0);
    EXPECT_EQ(handle.rfind("linearRegModel->", 0), 0u);
    // The result is held in a local value, so the edit two lines down must not show up when the
    // handle is looked up again.
    linearRegResult model = string_to_linearRegModelHandle(string_c(handle))->get_result();
    EXPECT_EQ(model.x_names, std::vector<std::string>{"x"});
    EXPECT_NEAR(model.estimates[0], slope, 1e-14);
    model.estimates[0] = 99;
    EXPECT_NEAR(string_to_linearRegModelHandle(string_c(handle))->get_result().estimates[0], slope, 1e-14);
    // Each model type has its own cache size. Linear models keep 16384 entries and polynomial
    // models keep 100.
    EXPECT_EQ(model_cache<linearRegModel>().capacity(), 16384);
    EXPECT_EQ(model_cache<polyRegModel>().capacity(), 100);

    const CellMatrix again = linear_reg(named_column("x", {1, 2, 3, 4, 6}), named_column("y", {2, 3, 5, 4, 7}),
                                        left_out, left_out);
    // The same inputs produce a new handle, so each call stores another entry instead of reusing
    // the earlier model.
    EXPECT_NE(text(again, 0, 0), handle);
    EXPECT_EQ(linear_reg(x3, y6, left_out, left_out).RowsInStructure(), 27u);
}

TEST(LinearRegFunctions, DependentColumnsGiveTheRelationTableOrARidgeFit) {
    // Remembering the cache size proves that the relation table path stores no model.
    const std::size_t cached = model_cache<linearRegModel>().size();
    // With dependent columns and no lambda, the report shrinks to a single column of text. It
    // holds a heading, a relation that ends in " = 0" and a blank row.
    const CellMatrix relation = linear_reg(twins, y4, left_out, left_out);
    ASSERT_EQ(relation.RowsInStructure(), 4u);
    ASSERT_EQ(relation.ColumnsInStructure(), 1u);
    EXPECT_EQ(text(relation, 0, 0).rfind("linear_reg: input data matrix is not full rank.", 0), 0u);
    EXPECT_EQ(text(relation, 1, 0).substr(text(relation, 1, 0).size() - 4), " = 0");
    EXPECT_TRUE(relation(2, 0).IsEmpty() || text(relation, 2, 0).empty());
    EXPECT_EQ(model_cache<linearRegModel>().size(), cached);

    // Ridge keeps both columns. With r = 4 / sqrt(5·5) = 0.8, each coefficient solves (1 + 1 +
    // 0.1)b = 0.8. Sxx = Syy = 5, so b needs no rescaling, and both coefficients come out equal.
    const CellMatrix ridge = linear_reg(twins, y4, left_out, one(0.1));
    ASSERT_EQ(ridge.RowsInStructure(), 26u);
    EXPECT_NEAR(number(ridge, 22, 2), 0.8 / 2.1, 1e-14);
    EXPECT_NEAR(number(ridge, 23, 2), number(ridge, 22, 2), 1e-15);
    // Lambda 0 still counts as ridge constants: the sweep fails instead of the relation table.
    EXPECT_EQ(thrown_text([] { linear_reg(twins, y4, left_out, one(0.0)); }),
              "Pivot singular in matrix sweep function. Matrix is singular.");
    // One value widens to every column.
    const CellMatrix widened = linear_reg(x3, y6, left_out, one(0.5));
    const CellMatrix vector = linear_reg(x3, y6, left_out, row_of({0.5, 0.5, 0.5}));
    // Rows 21 to 24 are the intercept and the three slopes.
    for (std::size_t r = 21; r < 25; ++r) EXPECT_EQ(number(widened, r, 2), number(vector, r, 2));
}

TEST(LinearRegFunctions, RecordCountsWeightsAndZeroY) {
    // n = p + 1: no error degrees of freedom in the analysis of variance.
    const CellMatrix exact = linear_reg(named_table({"a", "b"}, {{1, 1}, {2, 4}, {3, 2}}), named_column("y", {1, 5, 2}),
                                        left_out, left_out);
    // Two variables give 26 rows. With three records, the error degrees of freedom are 3 - 2 - 1 =
    // 0.
    ASSERT_EQ(exact.RowsInStructure(), 26u);
    EXPECT_EQ(number(exact, 11, 1), 0.0);
    EXPECT_EQ(number(exact, 11, 3), 0.0);
    EXPECT_EQ(number(exact, 14, 1), 0.0);
    // With no error degrees of freedom, the F statistic is reported as 0 and its p value as 1.
    EXPECT_EQ(number(exact, 10, 4), 0.0);
    EXPECT_EQ(number(exact, 10, 5), 1.0);
    // The value in row 7 equals the R-squared in row 6 when there are no error degrees of freedom.
    EXPECT_EQ(number(exact, 7, 1), number(exact, 6, 1));

    // A zero weight still counts as a record; an incomplete row does not.
    const CellMatrix weighted =
        linear_reg(table({{"x"}, {1.0}, {2.0}, {3.0}, {4.0}, {blank}}), named_column("y", {1, 3, 2, 9, 4}),
                   table({{"w"}, {1.0}, {1.0}, {1.0}, {0.0}, {1.0}}), left_out);
    // Row 4 counts the records used. The blank x drops the fifth row, while the zero-weighted
    // fourth row is still counted, giving 4 records.
    EXPECT_EQ(number(weighted, 4, 1), 4.0);
    // The error degrees of freedom are 4 - 1 - 1 = 2, because the zero-weighted row still counts.
    EXPECT_EQ(number(weighted, 11, 1), 2.0);
    // On (1,1), (2,3) and (3,2): x̄ = 2, Sxy = 1 and Sxx = 2, so the slope is 0.5. The point (4,
    // 9) has no weight and does not move it.
    EXPECT_NEAR(number(weighted, 22, 2), 0.5, 1e-14);  // the fit of the first three rows

    // linear_reg_nz: 0 and +-1e-17 leave, 1e-15 stays.
    const CellMatrix nz = linear_reg_nz(named_column("x", {1, 2, 3, 4, 5, 6}),
                                        named_column("y", {0, 1e-17, -1e-17, 1e-15, 2, 3}), left_out, left_out);
    // Of the six records, 1e-15, 2 and 3 remain, giving 3 records.
    EXPECT_EQ(number(nz, 4, 1), 3.0);
    EXPECT_EQ(text(nz, 24, 0), "End of output: linear_reg_nz");
}

TEST(LinearRegFunctions, PolynomialTermsAndTruncatedDegree) {
    // A degree of 2.9 is cut to 2, so the terms are t_1 and t_2. Because y = t², t_2 gets 1 and
    // t_1 gets 0.
    const CellMatrix report = poly_reg(named_column("t", {1, 2, 3, 4, 5}), named_column("y", {1, 4, 9, 16, 25}),
                                       one(2.9), left_out, left_out);
    ASSERT_EQ(report.RowsInStructure(), 26u);
    EXPECT_EQ(text(report, 22, 1), "t_1");
    EXPECT_EQ(text(report, 23, 1), "t_2");
    EXPECT_NEAR(number(report, 23, 2), 1.0, 1e-12);
    EXPECT_NEAR(number(report, 22, 2), 0.0, 1e-12);
    EXPECT_EQ(text(report, 0, 0).rfind("polyRegModel->", 0), 0u);
    EXPECT_EQ(text(report, 25, 0), "End of output: poly_reg");
    // The cached polynomial model keeps the generated term names, not the column name t.
    EXPECT_EQ(string_to_polyRegModelHandle(string_c(text(report, 0, 0)))->get_result().x_names,
              (std::vector<std::string>{"t_1", "t_2"}));
}

// The fixture supplies write(), which puts a file in a temporary folder and returns its path.
class LinearRegFromFile : public TempFolder {};

TEST_F(LinearRegFromFile, ReadsByNameAndRefusesAFileWithoutCompleteRecords) {
    // The last record has the text x in the x column and is dropped, leaving 5 records. The record
    // (3, 5) has weight 2.
    const std::string file = write("d.csv", "y,x,w\n2,1,1\n3,2,1\n5,3,2\n4,4,1\n7,6,1\n9,x,1\n");
    const CellMatrix report = linear_reg_from_file(file, one("x"), one("y"), one("w"), left_out, left_out);
    ASSERT_EQ(report.RowsInStructure(), 25u);
    // The record count stays 5 even though one weight is 2, so weights do not add to the count of
    // records.
    EXPECT_EQ(number(report, 4, 1), 5.0);
    EXPECT_EQ(text(report, 24, 0), "End of output: linear_reg_from_file");
    // The weight 2 on (3, 5) is the same as that row twice.
    const CellMatrix twice = linear_reg(named_column("x", {1, 2, 3, 3, 4, 6}), named_column("y", {2, 3, 5, 5, 4, 7}),
                                        left_out, left_out);
    EXPECT_NEAR(number(report, 22, 2), number(twice, 22, 2), 1e-14);

    // Both data rows lack a number in x or y, so nothing is left to fit.
    const std::string empty = write("e.csv", "y,x\n1,a\n,2\n");
    EXPECT_EQ(thrown_text([&] { linear_reg_from_file(empty, one("x"), one("y"), left_out, left_out, left_out); }),
              "Number of non-missing records in input data is 0");
    // No more records than variables: the dependency check answers.
    const std::string one_row = write("o.csv", "y,x\n1,2\n");
    // One record for one variable gives the not-full-rank table here, whereas in-sheet linear_reg
    // with as many records as variables throws the too-few message.
    const CellMatrix relation = linear_reg_from_file(one_row, one("x"), one("y"), left_out, left_out, left_out);
    EXPECT_EQ(text(relation, 0, 0).rfind("linear_reg_from_file: input data matrix is not full rank.", 0), 0u);
}
