// LDA and QDA: iris against a reference computation of the same Gaussian model, the report
// layout, priors and their messages, label order, the singular-covariance shrink, classes never
// predicted, and the posteriors kernel at extreme scores.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <type_traits>
#include <string>
#include <vector>

#include "cell_tables.h"
#include "tests/support/thrown_text.h"
#include "iris_data.h"
#include "iris_reference.h"
#include "models/classifiers/discriminant_analysis.h"
#include "models/classifiers/classifier_models.h"
#include "models/classifiers/discriminant_posteriors.h"

using namespace velquor;

namespace {

// Builds a table with the names on row 0 and data row i on row i + 1, so 3 rows under 2 names give
// a 4 x 2 matrix; every row must hold at least names.size() values.
CellMatrix x_table(const std::vector<std::string>& names, const row_matrix& rows) {
    CellMatrix m(rows.size() + 1, names.size());
    for (std::size_t j = 0; j < names.size(); ++j) m(0, j) = names[j];
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < names.size(); ++j) m(i + 1, j) = rows[i][j];
    return m;
}

// One-column table with the header on row 0, so values.size() values give values.size() + 1 rows.
CellMatrix y_column(const std::string& name, const std::vector<CellValue>& values) {
    CellMatrix m(values.size() + 1, 1);
    m(0, 0) = name;
    for (std::size_t i = 0; i < values.size(); ++i) m(i + 1, 0) = values[i];
    return m;
}

CellMatrix iris_x() { return x_table({"SL", "SW", "PL", "PW"}, iris_measurements()); }
// Labels the 150 rows as 50 setosa, then 50 versicolor, then 50 virginica, row for row with
// iris_measurements.
CellMatrix iris_y() {
    std::vector<CellValue> y;
    for (const char* s : {"setosa", "versicolor", "virginica"})
        for (int i = 0; i < 50; ++i) y.emplace_back(s);
    return y_column("Species", y);
}

// A single unheaded row, the shape the tests pass priors in.
CellMatrix row_of(const std::vector<double>& values) {
    CellMatrix m(1, values.size());
    for (std::size_t j = 0; j < values.size(); ++j) m(0, j) = values[j];
    return m;
}

// Recomputes the posteriors from the fitted record through the shared kernel and compares them
// with the reference, then checks fixed cells of the report layout that LDA and QDA share.
template <typename Model, typename Record>
void check_iris(const CellMatrix& report, const Record& fit, bool quadratic, const double (&reference)[6][3]) {
    std::vector<row_matrix> no_matrices;
    const std::vector<row_matrix>* Q = &no_matrices;
    // Only qdaResult has quadratic_matrices; for LDA the empty vector goes to the kernel, which
    // ignores it when quadratic is false.
    if constexpr (std::is_same_v<Record, qdaResult>) Q = &fit.quadratic_matrices;
    row_matrix posteriors;
    std::vector<int> predicted;
    // Columns {0, 1, 2, 3} take the four measurements in their own order.
    discriminant_posteriors(quadratic, fit.coefficients, fit.constants, *Q, fit.priors, iris_measurements(),
                            {0, 1, 2, 3}, posteriors, predicted);
    for (std::size_t r = 0; r < 6; ++r)
        for (std::size_t k = 0; k < 3; ++k) {
            const double want = reference[r][k], got = posteriors[reference_rows[r]][k];
            // Large posteriors get an absolute bound of 1e-9; tiny ones get a relative bound of
            // 1e-5, plus 1e-300 so that a reference of exactly 0 still has a positive bound.
            EXPECT_NEAR(got, want, want > 1e-6 ? 1e-9 : want * 1e-5 + 1e-300) << "row " << r << " class " << k;
        }
    // Sums of squares less n·mean² lose some digits. p = 4, K = 3: 63 rows; the pooled block starts at p + 10 + K (p + 2) = 32.
    ASSERT_EQ(report.RowsInStructure(), 63u);
    EXPECT_EQ(report(2, 0).StringValue(),
              quadratic ? "Quadratic Discriminant Analysis" : "Linear Discriminant Analysis");
    EXPECT_EQ(report(32, 0).StringValue(), "Pooled Within-class Covariance Matrix");
    // The 1e-12 bound leaves room for the digits lost in the sums of squares.
    EXPECT_NEAR(report(33, 1).NumericValue(), 0.26500816326530613, 1e-12);
    EXPECT_NEAR(report(33, 2).NumericValue(), 0.09272108843537416, 1e-12);
    EXPECT_EQ(report(38, 0).StringValue(), quadratic ? "Quadratic Discriminat Function" : "Linear Discriminat Function");
    // Both fits misclassify two versicolor and one virginica (reference run).
    const std::size_t D = 54;
    EXPECT_EQ(report(D + 3, 0).StringValue(), "Misclassified Error Rates");
    EXPECT_EQ(report(D + 4, 0).StringValue(), "Species");
    // Rates by class: setosa 0, versicolor 2 of 50, virginica 1 of 50.
    EXPECT_DOUBLE_EQ(report(D + 5, 1).NumericValue(), 0.0);
    EXPECT_DOUBLE_EQ(report(D + 5, 2).NumericValue(), 2.0 / 50);
    EXPECT_DOUBLE_EQ(report(D + 5, 3).NumericValue(), 1.0 / 50);
    // The total is weighted by the priors: (0 + 0.04 + 0.02) / 3 = 0.02 = 3/150, and it is
    // compared within 1e-15 because it is not an exact sum.
    EXPECT_NEAR(report(D + 5, 4).NumericValue(), 3.0 / 150, 1e-15);
    // Predicted counts per class: setosa keeps its 50, so both versicolor errors go to virginica
    // and the virginica error goes to versicolor, giving 50 - 2 + 1 = 49 and 50 - 1 + 2 = 51.
    EXPECT_EQ(report(D, 1).NumericValue(), 50);
    EXPECT_EQ(report(D, 2).NumericValue(), 49);
    EXPECT_EQ(report(D, 3).NumericValue(), 51);
    // Row 62 is the last of the 63 rows.
    EXPECT_EQ(report(62, 0).StringValue(), quadratic ? "End of output: QDA" : "End of output: LDA");
}

}  // namespace

TEST(DiscriminantAnalysis, IrisAgainstReferencePosteriors) {
    const CellMatrix lda = LDA(iris_x(), iris_y(), left_out);
    // The report's top-left cell holds the model handle as text, and this resolves it to the
    // stored fit.
    const ldaResult l = string_to_ldaModelHandle(lda(0, 0).StringValue().c_str())->get_result();
    EXPECT_EQ(l.class_labels, (std::vector<std::string>{"setosa", "versicolor", "virginica"}));
    // With priors left out and 50 rows in each class, every prior comes out at 1/3.
    for (double prior : l.priors) EXPECT_NEAR(prior, 1.0 / 3, 1e-15);
    check_iris<ldaModel>(lda, l, false, lda_reference);

    const CellMatrix qda = QDA(iris_x(), iris_y(), left_out);
    const qdaResult q = string_to_qdaModelHandle(qda(0, 0).StringValue().c_str())->get_result();
    // QDA keeps one quadratic matrix for each of the three classes.
    ASSERT_EQ(q.quadratic_matrices.size(), 3u);
    check_iris<qdaModel>(qda, q, true, qda_reference);
}

// Every case has two priors against the three iris classes, so the count message only shows for
// 0.3 and 0.7, which are numbers, sum to 1 and are not negative. The other cases show their own
// checks running before the count check; -0.1 and 1.1 sum to 1, so only the sign check fails.
TEST(DiscriminantAnalysis, PriorsMessagesInOrder) {
    const struct {
        std::vector<CellValue> priors;
        std::string message;
    } cases[] = {
        {{0.3, 0.7}, "The number of input priors (2) is not the same as the number of classes of y (3)"},
        {{0.5, 0.6}, "Sum of input priors must be 1"},
        {{-0.1, 1.1}, "The input priors cannot be negative"},
        {{CellValue("a"), 1.0}, "The input priors must be numbers"},
    };
    for (const auto& c : cases) {
        CellMatrix priors(1, c.priors.size());
        for (std::size_t j = 0; j < c.priors.size(); ++j) priors(0, j) = c.priors[j];
        // Both fits go through discriminant_analysis and differ only in the quadratic flag, so
        // each message must come from both.
        for (bool quadratic : {false, true}) {
            CellMatrix out;
            EXPECT_EQ(thrown_text([&] { discriminant_analysis(iris_x(), iris_y(), priors, quadratic, out); }),
                      c.message);
        }
    }
}

TEST(DiscriminantAnalysis, UnequalRowsOfXAndYFail) {
    // 149 labels against the 150 iris rows.
    std::vector<CellValue> y(149, CellValue("a"));
    EXPECT_EQ(thrown_text([&] { LDA(iris_x(), y_column("c", y), left_out); }),
              "The numbers of observations in x and y must be the same");
}

// Labels are ordered by their text: "10" < "9" < "a" byte by byte, even though 9 < 10 as numbers.
TEST(DiscriminantAnalysis, LabelsInByteOrderAndZeroPriorNeverPredicted) {
    // Three well separated groups labelled 10, 9 and a; the prior of 9 is 0.
    row_matrix rows;
    std::vector<CellValue> y;
    const double centres[] = {0.0, 10.0, 20.0};
    const CellValue labels[] = {CellValue(10.0), CellValue(9.0), CellValue("a")};
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < 4; ++i) {
            // Group g has four points: (c - 0.5, c), (c + 0.5, c), (c - 0.5, c + 0.5) and (c +
            // 0.5, c + 0.5), from i % 2 and i / 2.
            rows.push_back({centres[g] + (i % 2) - 0.5, centres[g] + (i / 2) * 0.5});
            y.push_back(labels[g]);
        }
    // The priors follow the label order 10, 9, a, so the 0 lands on class 9.
    const CellMatrix report = LDA(x_table({"u", "v"}, rows), y_column("g", y), row_of({0.5, 0.0, 0.5}));
    // p = 2, K = 3: T = p + 10 + K (p + 2) + p + 2 = 28.
    EXPECT_EQ(report(4, 1).StringValue(), "10");
    EXPECT_EQ(report(4, 2).StringValue(), "9");
    EXPECT_EQ(report(4, 3).StringValue(), "a");
    // The zero prior makes class 9's entry here minus infinity, which the report writes as text,
    // while class 10's entry stays a number.
    EXPECT_EQ(report(30, 2).StringValue(), "Negative infinity");
    EXPECT_TRUE(report(30, 1).IsANumber());
    // Class 9 has no column in the confusion matrix (R = 34): its rows are misclassified.
    EXPECT_EQ(report(35, 1).StringValue(), "10");
    EXPECT_EQ(report(35, 2).StringValue(), "a");
    EXPECT_EQ(report(35, 3).StringValue(), "Total");
    const std::size_t D = 34 + 2 + 6;
    // Class 9's error rate is 1 because none of its four rows is predicted as 9.
    EXPECT_DOUBLE_EQ(report(D + 5, 2).NumericValue(), 1.0);
    // Weighted total: 0.5 · 0 + 0 · 1 + 0.5 · 0 = 0.
    EXPECT_DOUBLE_EQ(report(D + 5, 4).NumericValue(), 0.0);  // total rate: the 9s carry prior 0
    // (2 + 4) · 4 + 4 + 23 = 51 rows.
    EXPECT_EQ(report.RowsInStructure(), static_cast<std::size_t>((2 + 4) * 4 + 4 + 23));
}

TEST(DiscriminantAnalysis, CollinearPredictorsShrinkTheClassCovariance) {
    // v = 2u in each class: the class covariance [[s, 2s], [2s, 4s]] is singular, its
    // off-diagonals become 2s · 0.999999 and the pooled matrix is built from them.
    row_matrix rows;
    std::vector<CellValue> y;
    for (int g = 0; g < 2; ++g)
        for (double u : {1.0, 2.0, 3.0, 4.0}) {
            // Class p gets rows (u, 2u) and class q gets (u + 10, 2u + 20), so both classes have
            // the same covariance.
            rows.push_back({u + 10 * g, 2 * (u + 10 * g)});
            y.emplace_back(g == 0 ? "p" : "q");
        }
    const CellMatrix report = QDA(x_table({"u", "v"}, rows), y_column("g", y), left_out);
    const double s = 5.0 / 3.0;  // variance of 1, 2, 3, 4
    const std::size_t W = 2 + 9;
    // The diagonal keeps its value s; only the off-diagonals are scaled.
    EXPECT_NEAR(report(W + 2, 1).NumericValue(), s, 1e-12);
    EXPECT_NEAR(report(W + 2, 2).NumericValue(), 2 * s * 0.999999, 1e-12);
    EXPECT_NEAR(report(W + 3, 1).NumericValue(), 2 * s * 0.999999, 1e-12);
    EXPECT_NEAR(report(W + 3, 2).NumericValue(), 4 * s, 1e-12);
    const std::size_t P = 2 + 10 + 2 * 4;  // pooled: (3 S_p + 3 S_q) / (8 - 2) = S
    // The pooled matrix carries the 0.999999 factor, so it is pooled from the shrunk class
    // matrices.
    EXPECT_NEAR(report(P + 1, 2).NumericValue(), 2 * s * 0.999999, 1e-12);
    EXPECT_NEAR(report(P + 2, 2).NumericValue(), 4 * s, 1e-12);
}

TEST(DiscriminantPosteriors, TiesColumnsAndExtremeScores) {
    // With identity coefficients and zero constants, the score of class k is the value of variable
    // k.
    const row_matrix coefficients = {{1.0, 0.0}, {0.0, 1.0}};
    std::vector<double> constants = {0.0, 0.0};
    const std::vector<double> priors = {0.5, 0.5};
    row_matrix posteriors;
    std::vector<int> predicted;
    // Column 2 holds variable 0 and column 0 variable 1: scores 3 and 3 tie, then 1 against 3.
    discriminant_posteriors(false, coefficients, constants, {}, priors, {{3.0, 9.0, 3.0}, {3.0, 0.0, 1.0}}, {2, 0},
                            posteriors, predicted);
    // Row 0 scores 3 and 3: the posteriors split 0.5 each and the tie goes to the lower index, 0.
    EXPECT_DOUBLE_EQ(posteriors[0][0], 0.5);
    EXPECT_EQ(predicted[0], 0);
    // Row 1 scores 1 and 3: the posterior of class 1 is 1 / (1 + e^(1 - 3)).
    EXPECT_NEAR(posteriors[1][1], 1.0 / (1.0 + std::exp(-2.0)), 1e-15);
    EXPECT_EQ(predicted[1], 1);

    // Scores near +1000 (e^s overflows) and -1000 (e^s underflows) still give the logistic
    // of the difference.
    for (double shift : {1000.0, -1000.0}) {
        // Equal constants shift both scores alike; x = (1, 0) scores 1 + shift and shift, a
        // difference of 1.
        constants = {shift, shift};
        discriminant_posteriors(false, coefficients, constants, {}, priors, {{1.0, 0.0}}, {0, 1}, posteriors,
                                predicted);
        EXPECT_NEAR(posteriors[0][0], 1.0 / (1.0 + std::exp(-1.0)), 1e-15) << shift;
        EXPECT_NEAR(posteriors[0][1], 1.0 / (1.0 + std::exp(1.0)), 1e-15) << shift;
        EXPECT_EQ(predicted[0], 0);
    }

    // Quadratic: s_k = -0.5 x'Q_k x with Q_0 = I, Q_1 = 4I on x = (1, 0): scores -0.5 and -2.
    const row_matrix zero = {{0.0, 0.0}, {0.0, 0.0}};
    discriminant_posteriors(true, zero, {0.0, 0.0}, {{{1, 0}, {0, 1}}, {{4, 0}, {0, 4}}}, {0.5, 0.5}, {{1.0, 0.0}},
                            {0, 1}, posteriors, predicted);
    // Scores -0.5 and -2 differ by 1.5, so class 0 gets the logistic of 1.5.
    EXPECT_NEAR(posteriors[0][0], 1.0 / (1.0 + std::exp(-1.5)), 1e-15);
}
