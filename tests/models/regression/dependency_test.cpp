// Relations among x columns found on the correlation matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "models/regression/linear_dependency.h"

using namespace velquor;

namespace {

// Every relation must hold on every row, relative to the size of its terms.
void expect_relations_hold(const row_matrix& x, const row_matrix& rel) {
    // rel has p + 1 rows: one coefficient for each x column, then the constant in row p. Each
    // column j of rel is one relation. The tolerance grows with the absolute size of the terms, so
    // a relation's overall scale does not affect the check.
    const std::size_t p = x[0].size();
    for (std::size_t j = 0; j < rel[0].size(); ++j)
        for (const auto& row : x) {
            double sum = rel[p][j], size = std::fabs(rel[p][j]);
            for (std::size_t v = 0; v < p; ++v) {
                sum += rel[v][j] * row[v];
                size += std::fabs(rel[v][j] * row[v]);
            }
            EXPECT_NEAR(sum, 0.0, 1e-12 * size) << "relation " << j;
        }
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // The search restarts one character past each hit, so overlapping occurrences are counted too.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

// Here b = 2a in every row, so the one relation has the form -2a + b = 0 up to scale.
TEST(LinearDependency, ProportionalColumnsGiveOneRelationInRatioTwoToMinusOne) {
    const row_matrix x{{1, 2}, {2, 4}, {3, 6}, {5, 10}};
    row_matrix rel;
    find_linear_dependencies(x, rel);
    // Three rows: the coefficients of a and b and the constant.
    ASSERT_EQ(rel.size(), 3u);
    ASSERT_EQ(rel[0].size(), 1u);
    EXPECT_NEAR(rel[0][0] / rel[1][0], -2.0, 1e-12);
    expect_relations_hold(x, rel);
    const std::string text = linear_relation_text(rel, 0, {"a", "b"});
    // Each term is written as a sign, a number, " * " and the name. An optional constant follows,
    // then "= 0".
    EXPECT_TRUE(std::regex_match(text, std::regex(R"( [+-] [0-9.e+-]+ \* a [+-] [0-9.e+-]+ \* b( [+-] [0-9.e+-]+)? = 0)")))
        << text;
}

TEST(LinearDependency, SumWithConstantGivesThreeTermsAndAConstant) {
    // c = a + b + 5 in every row, e.g. 1 + 4 + 5 = 10.
    const row_matrix x{{1, 4, 10}, {2, 1, 8}, {3, 3, 11}, {5, 2, 12}, {4, 7, 16}};
    row_matrix rel;
    find_linear_dependencies(x, rel);
    ASSERT_EQ(rel[0].size(), 1u);
    expect_relations_hold(x, rel);
    const std::string text = linear_relation_text(rel, 0, {"a", "b", "c"});
    EXPECT_EQ(count(text, " * "), 3u) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(\* c [+-] [0-9.e+-]+ = 0$)"))) << text;
    // a + b - c + 5 = 0: the constant is -5 times the coefficient of c.
    EXPECT_NEAR(rel[3][0] / rel[2][0], -5.0, 1e-12);
}

TEST(LinearDependency, TwoRelationsIndependentColumnsAndAConstantColumn) {
    // Column 1 is twice column 0 and column 3 equals column 2: two relations, so rel has 4 + 1
    // rows and 2 columns.
    const row_matrix two{{1, 2, 3, 3}, {2, 4, 1, 1}, {3, 6, 4, 4}, {4, 8, 1, 1}, {6, 12, 5, 5}};
    row_matrix rel;
    find_linear_dependencies(two, rel);
    ASSERT_EQ(rel.size(), 5u);
    EXPECT_EQ(rel[0].size(), 2u);
    expect_relations_hold(two, rel);

    // rel is reused, and independent columns must leave it empty.
    find_linear_dependencies({{1, 2}, {2, 1}, {3, 5}}, rel);
    EXPECT_TRUE(rel.empty());

    // A constant column reads as "k = 5" (the scale 1 it was standardised with), not as an
    // infinite coefficient that the tolerance would then wipe out.
    find_linear_dependencies({{1, 5}, {2, 5}, {3, 5}}, rel);
    ASSERT_EQ(rel[0].size(), 1u);
    const std::string text = linear_relation_text(rel, 0, {"x", "k"});
    EXPECT_TRUE(text == " + 1 * k - 5 = 0" || text == " - 1 * k + 5 = 0") << text;
}

TEST(LinearDependency, CorrelationMatrixUsesDivisorN) {
    int n = 0;
    row_matrix corr;
    std::vector<double> means, stds;
    // Column 0 has deviations -2, 0, 2, so its variance is 8 / 3. Column 1 (mean 4) has deviations
    // -2, -2, 4, so its variance is 24 / 3 = 8.
    compute_corr_matrix({{1, 2}, {3, 2}, {5, 8}}, n, corr, means, stds);
    EXPECT_EQ(n, 3);
    EXPECT_DOUBLE_EQ(means[0], 3.0);
    EXPECT_DOUBLE_EQ(stds[0], std::sqrt(8.0 / 3));
    EXPECT_DOUBLE_EQ(stds[1], std::sqrt(8.0));
    // Covariance (divisor n) 12 / 3 = 4 over sqrt(8/3) sqrt(8).
    EXPECT_NEAR(corr[0][1], 4.0 / std::sqrt(8.0 / 3) / std::sqrt(8.0), 1e-15);
    // The matrix is filled symmetrically, so the two entries are exactly equal.
    EXPECT_EQ(corr[1][0], corr[0][1]);
}

TEST(LinearDependency, NotFullRankMessage) {
    EXPECT_EQ(not_full_rank_message("linear_reg"),
              "linear_reg: input data matrix is not full rank. Some variables are linear combinations of other "
              "variables. Run matrix_corr() and matrix_sym_eign() to find linear relationships");
}
