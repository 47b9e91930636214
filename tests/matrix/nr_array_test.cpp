// The nr_array work arrays: index ranges, layout, release, holders and failure texts.
#include "core/error.h"
#include "matrix/nr_array.h"

#include <gtest/gtest.h>

#include <string>

using namespace velquor;

namespace {

// Runs f and returns the text of the velquor::error it throws, or "(no failure)" when f returns
// normally; any other exception passes through. Only capture-less lambdas convert to this pointer
// type.
std::string failure_text(void (*f)()) {
    try {
        f();
    } catch (const velquor::error& e) {
        return e.what();
    }
    return "(no failure)";
}

// Each vector is indexed over its own inclusive range [low, high], so v[low] is the first element;
// ivector(-3, 3) holds seven ints reached with negative indexes.
TEST(NrArray, VectorsServeTheirIndexRanges) {
    const int n = 5;
    double* one = dvector(1, n);
    double* zero = dvector(0, n - 1);
    for (int i = 1; i <= n; ++i) one[i] = i;
    for (int i = 0; i < n; ++i) zero[i] = -i;
    for (int i = 1; i <= n; ++i) EXPECT_EQ(one[i], i);
    for (int i = 0; i < n; ++i) EXPECT_EQ(zero[i], -i);
    free_dvector(one, 1, n);
    free_dvector(zero, 0, n - 1);

    int* iv = ivector(-3, 3);
    for (int i = -3; i <= 3; ++i) iv[i] = i * i;
    EXPECT_EQ(iv[-3], 9);
    EXPECT_EQ(iv[3], 9);
    free_ivector(iv, -3, 3);
}

TEST(NrArray, EmptyRangeAllocatesTheSpare) {
    int* v = ivector(1, 0);
    ASSERT_NE(v, nullptr);
    v[0] = 7;  // the spare element sits just before index 1
    EXPECT_EQ(v[0], 7);
    // The free call takes the same bounds as the allocation, even for an empty range.
    free_ivector(v, 1, 0);
}

TEST(NrArray, MatrixRowsAreConsecutive) {
    const int n = 4;
    double** m = matrix(1, n, 1, n);
    // With n = 4 columns, row i+1 starts exactly four elements after row i, so all rows share one
    // block.
    for (int i = 1; i < n; ++i) EXPECT_EQ(m[i + 1], m[i] + n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) m[i][j] = 10 * i + j;
    EXPECT_EQ(m[3][2], 32);
    EXPECT_EQ(&m[2][1], &m[1][n] + 1);
    free_matrix(m, 1, n, 1, n);

    double** z = matrix(0, 2, 0, 1);
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 1; ++j) z[i][j] = i - j;
    EXPECT_EQ(z[2][0], 2);
    // For columns 0..1 the row stride is two.
    EXPECT_EQ(z[1], z[0] + 2);
    free_matrix(z, 0, 2, 0, 1);
}

TEST(NrArray, ByteMatrixHoldsOneTextPerRow) {
    char** m = cmatrix(1, 3, 0, 7);
    const char* words[] = {"alpha", "beta", "gamma"};
    for (int i = 1; i <= 3; ++i) {
        int j = 0;
        for (const char* c = words[i - 1]; *c; ++c) m[i][j++] = *c;
        m[i][j] = '\0';
    }
    EXPECT_STREQ(m[2], "beta");
    EXPECT_STREQ(m[3], "gamma");
    // Columns 0..7 give each row eight bytes, enough for "gamma" plus its terminator.
    EXPECT_EQ(m[2], m[1] + 8);
    free_cmatrix(m, 1, 3, 0, 7);
}

// A reversed range in either dimension (rows 1..0, or columns 1..0) still allocates and frees
// without throwing.
TEST(NrArray, EmptyRowRangeIsReleasable) {
    double** m = matrix(1, 0, 1, 3);
    free_matrix(m, 1, 0, 1, 3);
    char** c = cmatrix(1, 3, 1, 0);
    free_cmatrix(c, 1, 3, 1, 0);
}

TEST(NrArray, FailedRequestsThrowTheirTexts) {
    // Requests that cannot be met on any machine: a reversed range, or an element block whose
    // size overflows; the memory actually left is not what these depend on.
    EXPECT_EQ(failure_text([] { free_ivector(ivector(5, 1), 5, 1); }), "allocation failure in ivector()");
    EXPECT_EQ(failure_text([] { free_dvector(dvector(5, 1), 5, 1); }), "allocation failure in dvector()");
    // A reversed row range reports failure 1 and a reversed column range failure 2; the free calls
    // never run because the allocation throws while their arguments are evaluated.
    EXPECT_EQ(failure_text([] { free_matrix(matrix(5, 1, 1, 2), 5, 1, 1, 2); }), "allocation failure 1 in matrix()");
    EXPECT_EQ(failure_text([] { free_matrix(matrix(1, 2, 5, 1), 1, 2, 5, 1); }), "allocation failure 2 in matrix()");
    EXPECT_EQ(failure_text([] { free_cmatrix(cmatrix(5, 1, 1, 2), 5, 1, 1, 2); }), "allocation failure 1 in cmatrix()");
    EXPECT_EQ(failure_text([] { free_cmatrix(cmatrix(1, 2, 5, 1), 1, 2, 5, 1); }), "allocation failure 2 in cmatrix()");
    // The holders' constructors report the same texts as dvector and matrix.
    EXPECT_EQ(failure_text([] { nr_dvector v(3, 0); }), "allocation failure in dvector()");
    EXPECT_EQ(failure_text([] { nr_matrix m(1, 3, 2, 0); }), "allocation failure 2 in matrix()");
}

TEST(NrArray, HoldersReleaseOnTheWayOut) {
    // Under the sanitizer build a leak here fails the run.
    auto kernel = [](int n) {
        nr_dvector v(1, n);
        nr_ivector idx(0, n - 1);
        nr_matrix a(1, n, 1, n);
        nr_cmatrix text(1, n, 0, 15);
        for (int i = 1; i <= n; ++i) {
            v[i] = i;
            idx[i - 1] = i;
            a[i][i] = v[i];
            text[i][0] = 'x';
        }
        EXPECT_EQ(a.get()[n][n], n);
        EXPECT_EQ(v.low(), 1);
        EXPECT_EQ(a.row_high(), n);
        // Throwing after all four holders are filled checks that each one releases its block
        // during unwinding.
        throw "kernel failed";
    };
    EXPECT_THROW(kernel(6), const char*);
}

}  // namespace
