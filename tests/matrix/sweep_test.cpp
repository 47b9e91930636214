/*
 * Checks sweep_operator, which returns a new matrix with the listed pivots swept and throws
 * velquor::error on bad input. Sweeping a pivot twice restores the matrix, sweeping every pivot
 * yields the inverse, single sweeps in any order compose to the same result, and rows below the
 * square block get the negated product. failure_of turns a thrown error into its text, or an empty
 * string when nothing is thrown.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/error.h"
#include "matrix/sweep.h"

using namespace velquor;

namespace {

std::string failure_of(const row_matrix& A, const std::vector<int>& pivots)
{
    try {
        sweep_operator(A, pivots);
    } catch (const velquor::error& e) {
        return e.what();
    }
    return "";
}

TEST(SweepOperator, SinglePivotAndItsInverse)
{
    const row_matrix A{{4, 2}, {2, 3}};
    const row_matrix once = sweep_operator(A, {0});
    // Pivot 4 becomes 1/4, its row entry 2/4 = 0.5, its column entry -2/4 = -0.5, and 3 - 2*2/4 =
    // 2.
    EXPECT_EQ(once, (row_matrix{{0.25, 0.5}, {-0.5, 2}}));
    const row_matrix twice = sweep_operator(once, {0});
    EXPECT_EQ(twice, A);
}

TEST(SweepOperator, FullSweepInvertsAndPartialSweepsCompose)
{
    const row_matrix A{{4, 2, 1}, {2, 3, 0.5}, {1, 0.5, 2}};
    const row_matrix all = sweep_operator(A, {0, 1, 2});
    // A times the swept matrix is the identity.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0;
            for (int m = 0; m < 3; ++m) s += A[i][m] * all[m][j];
            EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-14);
        }
    const row_matrix stepwise = sweep_operator(sweep_operator(sweep_operator(A, {1}), {0}), {2});
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(stepwise[i][j], all[i][j], 1e-14);
    // A repeated pivot acts once.
    EXPECT_EQ(sweep_operator(A, {1, 1}), sweep_operator(A, {1}));
}

TEST(SweepOperator, TallMatrixCarriesMinusSignBelowTheBlock)
{
    // A_PP = [[2, 0], [0, 4]], A_RP = [1, 2]: below the block comes -A_RP * A_PP^-1 = [-0.5, -0.5].
    const row_matrix A{{2, 0}, {0, 4}, {1, 2}};
    const row_matrix S = sweep_operator(A, {0, 1});
    EXPECT_EQ(S, (row_matrix{{0.5, 0}, {0, 0.25}, {-0.5, -0.5}}));
}

TEST(SweepOperator, Failures)
{
    EXPECT_EQ(failure_of({{0}}, {0}), "Pivot singular in matrix sweep function. Matrix is singular.");
    EXPECT_EQ(failure_of({{9e-11}}, {0}), "Pivot singular in matrix sweep function. Matrix is singular.");
    // The singular threshold lies between 9e-11 and 1e-10 in magnitude.
    EXPECT_EQ(failure_of({{1e-10}}, {0}), "");
    // The first pivot listed, index 1, meets a zero on the diagonal.
    EXPECT_EQ(failure_of({{0, 1}, {1, 0}}, {1, 0}), "Pivot singular in matrix sweep function. Matrix is singular.");
    // Pivot 2 names a column of this 2-by-3 matrix but not a row, and is refused.
    EXPECT_EQ(failure_of({{1, 2, 3}, {4, 5, 6}}, {2}), "pivot is beyond matrix indexes in matrix sweep function");
    EXPECT_EQ(failure_of({{1, 2}, {3}}, {0}), "Row-matrix operands are not conformable");
}

}  // namespace
