// PCA against an eigen decomposition computed once with R (covariance with divisor n, and
// correlation) for a four-record, three-variable table; layouts and the message table.
#include "multivariate/pca/pca.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {

// Four records of three variables under a header row of names. Column a is 1, 2, 4, 3, with mean
// 2.5 and squared deviations summing to 5, so its variance with divisor n is 5/4 = 1.25, the first
// diagonal entry of cov_reference.
const CellMatrix data_with_header =
    range_of({{"a", "b", "c"}, {1.0, 2.0, 3.0}, {2.0, 1.0, 5.0}, {4.0, 4.0, 4.0}, {3.0, 0.0, 1.0}});
// These are the same records with no header row, so PCA has to label the variables itself.
const CellMatrix data_without_header =
    range_of({{1.0, 2.0, 3.0}, {2.0, 1.0, 5.0}, {4.0, 4.0, 4.0}, {3.0, 0.0, 1.0}});

// This is what one report should contain: matrix holds the rows of the covariance or correlation
// block, values holds the eigenvalues in falling order, and column k of vectors is the eigenvector
// of values[k].
struct reference {
    double matrix[3][3];
    double values[3];
    double vectors[3][3];  // columns, sign free
};
// The eigenvalues add up to the trace, 1.25 + 2.1875 + 2.1875 = 5.625, which is the total that the
// proportions in the report are divided by.
const reference cov_reference = {
    {{1.25, 0.625, -0.125}, {0.625, 2.1875, 1.0625}, {-0.125, 1.0625, 2.1875}},
    {3.31456237890374394, 1.67854482550796669, 0.63189279558828926},
    {{0.17946958197165702, 0.71274184478445324, 0.67807796885031801},
     {0.72568367672636047, 0.36945949652410182, -0.58041612810213050},
     {0.66420920686168594, -0.59623715342253836, 0.45091838108327154}}};
// The correlation of a and b is 0.625 / sqrt(1.25 * 2.1875) = 0.37796. The unit diagonal gives a
// trace of 3, and the three eigenvalues sum to it.
const reference corr_reference = {
    {{1.0, 0.37796447300922725, -0.075592894601845442},
     {0.37796447300922725, 1.0, 0.48571428571428577},
     {-0.075592894601845442, 0.48571428571428577, 1.0}},
    {1.58021913524890656, 1.07320725312105747, 0.34657361163003575},
    {{0.40131724737446528, 0.79108706310086851, 0.46165541863409842},
     {0.72739505149481642, 0.03104112486811067, -0.68551651156465632},
     {0.55663354733669768, -0.61091546646108474, 0.56297547621366195}}};

// Reads a zero-based cell of the report as a number.
double num(const CellMatrix& m, std::size_t r, std::size_t c) { return m(r, c).NumericValue(); }

// Checks the fixed report layout. Row 0 is the title, row 2 is the matrix title with the names,
// rows 3 to 5 are the matrix, row 7 is the eigenvalue header, and rows 8 to 10 give number,
// eigenvalue, proportion and cumulative proportion. Row 12 is the eigenvector header, with PC1 to
// PC3 in columns 1 to 3, and rows 13 to 15 are the eigenvectors.
void expect_report(const CellMatrix& r, const reference& ref, const char* title) {
    // With p variables the report has 3p + 7 rows, which gives 16 here, 10 for one variable and 13
    // for two.
    ASSERT_EQ(r.RowsInStructure(), 16u);
    ASSERT_EQ(r.ColumnsInStructure(), 4u);
    EXPECT_EQ(r(0, 0), CellValue("Principal Component Analysis"));
    EXPECT_EQ(r(2, 0), CellValue(title));
    EXPECT_EQ(r(7, 3), CellValue("Cumulative Proportion"));
    EXPECT_EQ(r(12, 0), CellValue("Eigenvectors"));
    EXPECT_EQ(r(12, 3), CellValue("PC3"));
    // The proportions divide by the sum of the eigenvalues. For covariance the first is 3.3146 /
    // 5.625 ≈ 0.589.
    const double total = ref.values[0] + ref.values[1] + ref.values[2];
    double running = 0.0;
    for (int k = 0; k < 3; ++k) {
        // Matrix entries must match to 1e-15, eigenvalues and proportions to 1e-13, and
        // eigenvectors to 1e-12.
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(num(r, 3 + k, 1 + j), ref.matrix[k][j], 1e-15);
        running += ref.values[k];
        EXPECT_EQ(num(r, 8 + k, 0), k + 1.0);
        EXPECT_NEAR(num(r, 8 + k, 1), ref.values[k], 1e-13);
        EXPECT_NEAR(num(r, 8 + k, 2), ref.values[k] / total, 1e-13);
        // The running total makes the last cumulative proportion equal to 1.
        EXPECT_NEAR(num(r, 8 + k, 3), running / total, 1e-13);
        // Eigenvectors up to sign: the sign is fixed by the first component.
        const double sign = num(r, 13, 1 + k) * ref.vectors[0][k] < 0 ? -1.0 : 1.0;
        // The same sign multiplies every entry of a column, so a column that is flipped as a whole
        // still passes, while a column with only some entries flipped fails.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(sign * num(r, 13 + i, 1 + k), ref.vectors[i][k], 1e-12);
    }
    // Rows 1 and 11 are empty separator rows.
    EXPECT_EQ(r(1, 0), CellValue());
    EXPECT_EQ(r(11, 0), CellValue());
}

TEST(PCA, CovarianceAndCorrelationMatchTheReference) {
    // A blank one-cell choice is read as covariance.
    expect_report(PCA(data_with_header, CellMatrix(1, 1)), cov_reference, "Covariance matrix");
    // The choice is accepted in any letter case: "Corr" here, and "cov" and "CORR" in later tests.
    const CellMatrix corr = PCA(data_with_header, range_of({{"Corr"}}));
    expect_report(corr, corr_reference, "Correlation matrix");
    // Under correlation the trace is 3, so each proportion is the eigenvalue over 3. For the first
    // this is 1.5802 / 3 ≈ 0.527.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(num(corr, 8 + k, 2), corr_reference.values[k] / 3.0, 1e-13);
    // The header names label the matrix columns in row 2 and the eigenvector rows in column 0, so
    // row 15 carries the third name.
    EXPECT_EQ(corr(2, 1), CellValue("a"));
    EXPECT_EQ(corr(15, 0), CellValue("c"));
}

TEST(PCA, NoHeaderAndMatrixForms) {
    const CellMatrix plain = PCA(data_without_header, range_of({{"cov"}}));
    expect_report(plain, cov_reference, "Covariance matrix");
    // Labels are the numbers 1 ... p.
    for (int j = 0; j < 3; ++j) {
        // Without a header the labels are numbers, in the matrix header, the matrix rows and the
        // eigenvector rows.
        EXPECT_EQ(plain(2, 1 + j), CellValue(j + 1.0));
        EXPECT_EQ(plain(3 + j, 0), CellValue(j + 1.0));
        EXPECT_EQ(plain(13 + j, 0), CellValue(j + 1.0));
    }
    // A square matrix given with the choice "matrix" is analysed as it stands. Since it is the
    // covariance matrix, the result matches cov_reference under the title "Input matrix".
    CellMatrix given(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) given(i, j) = cov_reference.matrix[i][j];
    expect_report(PCA(given, range_of({{"matrix"}})), cov_reference, "Input matrix");
}

TEST(PCA, OneAndTwoVariablesKeepFourColumns) {
    // With one variable, every block shrinks to one row: the matrix is in row 3, the eigenvalue in
    // row 6 and the eigenvector in row 9. The report still keeps four columns.
    const CellMatrix one = PCA(range_of({{"x"}, {1.0}, {3.0}}), CellMatrix(1, 1));
    ASSERT_EQ(one.RowsInStructure(), 10u);
    ASSERT_EQ(one.ColumnsInStructure(), 4u);
    EXPECT_EQ(num(one, 3, 1), 1.0);  // variance of 1 and 3 with divisor n
    EXPECT_EQ(num(one, 6, 1), 1.0);
    EXPECT_EQ(num(one, 6, 3), 1.0);
    EXPECT_EQ(std::fabs(num(one, 9, 1)), 1.0);
    // Column 2 of the one-cell matrix row stays empty because the width of four comes from the
    // eigenvalue table.
    EXPECT_EQ(one(3, 2), CellValue());

    // Here y = 3 - x, so the correlation matrix is [1 -1; -1 1], with eigenvalues 2 and 0 and
    // eigenvectors (1, ±1)/√2.
    const CellMatrix two = PCA(range_of({{"x", "y"}, {1.0, 2.0}, {3.0, 0.0}}), range_of({{"CORR"}}));
    ASSERT_EQ(two.RowsInStructure(), 13u);
    ASSERT_EQ(two.ColumnsInStructure(), 4u);
    EXPECT_NEAR(num(two, 7, 1), 2.0, 1e-15);  // correlation -1: eigenvalues 2 and 0
    EXPECT_NEAR(num(two, 8, 1), 0.0, 1e-15);
    EXPECT_NEAR(std::fabs(num(two, 11, 1)), std::sqrt(0.5), 1e-15);
}

// Column k is constant, so its correlations cannot be computed from the data. The run still goes
// on, giving k's row 0, 1, 0 with unit diagonal and zero off-diagonals.
TEST(PCA, ConstantColumnUnderCorrelationGoesOn) {
    const CellMatrix r = PCA(range_of({{"a", "k", "b"}, {1.0, 5.0, 2.0}, {2.0, 5.0, 1.0}, {4.0, 5.0, 7.0}}),
                             range_of({{"CORR"}}));
    ASSERT_EQ(r.RowsInStructure(), 16u);
    EXPECT_EQ(num(r, 4, 1), 0.0);
    EXPECT_EQ(num(r, 4, 2), 1.0);
    EXPECT_EQ(num(r, 4, 3), 0.0);
    double sum = 0.0;
    for (int k = 0; k < 3; ++k) sum += num(r, 8 + k, 1);
    // The matrix still has a unit diagonal, so the eigenvalues sum to a trace of 3.
    EXPECT_NEAR(sum, 3.0, 1e-14);
    // The last cumulative proportion is in row 10, column 3.
    EXPECT_NEAR(num(r, 10, 3), 1.0, 1e-15);
}

TEST(PCA, Messages) {
    CellMatrix asymmetric(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) asymmetric(i, j) = cov_reference.matrix[i][j];
    // A difference of 1e-12 in one off-diagonal entry is already refused as asymmetric.
    asymmetric(1, 2) = cov_reference.matrix[1][2] + 1e-12;
    const CellMatrix left_out(1, 1);
    const struct {
        CellMatrix data, choice;
        std::string message;
    } cases[] = {
        {CellMatrix(), left_out, "Input data is empty"},
        {range_of({{"a", "b"}}), left_out, "Input data table is empty"},
        {range_of({{"a", 1.0}, {1.0, 2.0}}), left_out, "The first row must be all numbers or all strings"},
        {range_of({{"a", E}, {1.0, 2.0}}), left_out, "The first row must be all numbers or all strings"},
        {range_of({{1.0, 2.0}, {"x", 2.0}}), left_out, "non number cell asked to be a number"},
        {data_with_header, range_of({{"COVX"}}), "Valid input of covOrCorr is COV, CORR, or MATRIX"},
        {data_with_header, range_of({{1.0}}), "Valid input of covOrCorr is COV, CORR, or MATRIX"},
        {data_with_header, range_of({{"COV", "CORR"}}), "Valid input of covOrCorr is COV, CORR, or MATRIX"},
        {data_without_header, range_of({{"MATRIX"}}), "Input matrix must be a square matrix"},
        {asymmetric, range_of({{"MATRIX"}}), "The matrix must be symmetric"},
    };
    // Streaming the expected message names the case that failed.
    for (const auto& c : cases) EXPECT_EQ(failure_of([&] { PCA(c.data, c.choice); }), c.message) << c.message;
}

}  // namespace
