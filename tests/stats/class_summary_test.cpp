// Grouped statistics against sums worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "core/error.h"
#include "stats/class_summary.h"

using namespace velquor;

namespace {

// The tolerance is 1e-15 scaled by 1 + |expected|. The size assertions end the helper at the first
// shape mismatch, so no row is indexed past its end.
void expect_rows_near(const row_matrix& actual, const row_matrix& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        ASSERT_EQ(actual[i].size(), expected[i].size()) << "row " << i;
        for (std::size_t j = 0; j < actual[i].size(); ++j)
            EXPECT_NEAR(actual[i][j], expected[i][j], 1e-15 * (1 + std::fabs(expected[i][j])))
                << "row " << i << " column " << j;
    }
}

}  // namespace

// Each result row holds one key per class column (0 where the class is not part of the type), then
// the type, row count, weight sum, weighted sum, min, max, weighted mean and standard deviation.
// The variance is the weighted mean of squares less the squared mean, times n / (n - 1), where n
// is the row count. A single row gives 0.
TEST(SummarizeByClass, OneClassWeightedWithAllTypesOrOnlyTheCrossing) {
    // Columns: class, x, weight.
    const row_matrix table{{1, 2, 1}, {1, 4, 1}, {2, 10, 2}};
    row_matrix result;
    summarize_by_class(table, {1}, {2}, 3, 0, result);
    // Type 0: mean 26 / 4; (220 / 4 - 6.5^2) * 3 / 2 = 19.125. Key 1: (20 / 2 - 9) * 2 = 2.
    const row_matrix all{{0, 0, 3, 4, 26, 2, 10, 6.5, std::sqrt(19.125)},
                         {1, 1, 2, 2, 6, 2, 4, 3, std::sqrt(2.0)},
                         {2, 1, 1, 2, 20, 10, 10, 10, 0}};
    expect_rows_near(result, all);
    // groupKeyTypes is read as a global after the call; one numeric class column leaves it "N".
    EXPECT_EQ(groupKeyTypes, "N");
    summarize_by_class(table, {1}, {2}, 3, 1, result);
    expect_rows_near(result, {all[1], all[2]});
    // Selector -1, like 0, gives all three rows, while 1 keeps only the type-1 rows.
    summarize_by_class(table, {1}, {2}, 3, -1, result);
    EXPECT_EQ(result.size(), 3u);
}

// With classes {A, B}, type 1 holds B alone, type 2 A alone and type 3 both. Rows go by type, then
// by keys compared as numbers, so type 3 runs (1,20), (2,10), (2,20), (10,10).
TEST(SummarizeByClass, TwoClassesGiveEveryTypeInKeyOrder) {
    // Columns: A, B, x, weight 1. B's 10 orders before 20 and A's 2 before 10 as numbers.
    const row_matrix table{{1, 20, 1, 1}, {10, 10, 2, 1}, {2, 20, 3, 1}, {2, 20, 4, 1}, {2, 10, 5, 1}};
    row_matrix result;
    summarize_by_class(table, {1, 2}, {3}, 4, 2, result);
    const double s3 = std::sqrt(7.0 / 3.0), h = std::sqrt(0.5);
    // Type 2 (A alone), key 2: 3, 4, 5 with divisor n - 1 gives 1. Type 1, key 20: 1, 3, 4, mean 8/3.
    expect_rows_near(result, {{0, 0, 0, 5, 5, 15, 1, 5, 3, std::sqrt(2.5)},
                              {0, 10, 1, 2, 2, 7, 2, 5, 3.5, std::sqrt(4.5)},
                              {0, 20, 1, 3, 3, 8, 1, 4, 8.0 / 3.0, s3},
                              {1, 0, 2, 1, 1, 1, 1, 1, 1, 0},
                              {2, 0, 2, 3, 3, 12, 3, 5, 4, 1},
                              {10, 0, 2, 1, 1, 2, 2, 2, 2, 0},
                              {1, 20, 3, 1, 1, 1, 1, 1, 1, 0},
                              {2, 10, 3, 1, 1, 5, 5, 5, 5, 0},
                              {2, 20, 3, 2, 2, 7, 3, 4, 3.5, h},
                              {10, 10, 3, 1, 1, 2, 2, 2, 2, 0}});
}

// An empty class list gives a single type-0 row whose columns start at the type: count at 1, mean
// at 6, standard deviation at 7. The mean must be exact, and the spread of 1e9 + 1 to 1e9 + 4 must
// be within 1e-15 of sqrt(5/3).
TEST(SummarizeByClass, LargeMeanKeepsTheSpreadAndNoClassIsOneGroup) {
    const row_matrix table{{1e9 + 1, 1}, {1e9 + 2, 1}, {1e9 + 3, 1}, {1e9 + 4, 1}};
    row_matrix result;
    summarize_by_class(table, {}, {1}, 2, 1, result);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0][0], 0);  // type 0
    EXPECT_EQ(result[0][1], 4);
    EXPECT_NEAR(result[0][6], 1e9 + 2.5, 0.0);
    EXPECT_NEAR(result[0][7], std::sqrt(5.0 / 3.0), 1e-15);
}

TEST(SummarizeByClass, TooManyClassColumnsGiveAMessage) {
    row_matrix result;
    // Seventeen class columns, one more than the limit in the message.
    const std::vector<int> classes(17, 1);
    EXPECT_EQ([&]() -> std::string {
        try {
            summarize_by_class({{1, 1}}, classes, {1}, 2, 1, result);
        } catch (const velquor::error& e) {
            return e.what();
        }
        return "(nothing thrown)";
    }(), "Too many class variables: at most 16 are allowed");
}

// The earlier index and levels are replaced, not merged. Levels sort by bytes, so "B" precedes
// "a", and each text maps to its position in that order.
TEST(UniqueLevels, SortedTextsWithIndexes) {
    std::map<std::string, int> index{{"old", 7}};
    std::vector<std::string> levels{"old"};
    unique_levels({"b", "a", "b", "B"}, index, levels);
    EXPECT_EQ(levels, (std::vector<std::string>{"B", "a", "b"}));
    EXPECT_EQ(index, (std::map<std::string, int>{{"B", 0}, {"a", 1}, {"b", 2}}));
    // The empty text sorts first, and "10" comes before "9" because they compare as texts.
    unique_levels({"10", "9", ""}, index, levels);
    EXPECT_EQ(levels, (std::vector<std::string>{"", "10", "9"}));
}

// Both routes must produce exactly equal rows, despite gaps and disorder in the group numbers and
// a zero weight in the last row.
TEST(SummarizeByGroupNumber, SameRowsAsTheTableRoad) {
    // Columns of the table road: x, y, weight, group. Group numbers skip 2 and come unordered.
    const std::vector<int> groups{3, 0, 1, 3, 0, 5, 1, 3};
    const std::vector<double> x{1.5, 2, 7, 4, 4, 9, 0.25, 3}, y{1, 0, 1, 1, 0, 2, 5, 8},
        w{1, 2, 0.5, 1, 3, 1, 1, 0};
    row_matrix table;
    // The group number goes in as the fourth column, which the table route names as class column
    // 4; x and y are columns 1 and 2, and the weight is column 3.
    for (std::size_t i = 0; i < groups.size(); ++i) table.push_back({x[i], y[i], w[i], double(groups[i])});
    row_matrix by_table, by_number;
    summarize_by_class(table, {4}, {1, 2}, 3, 1, by_table);
    summarize_by_group_number(groups, {&x, &y}, w, by_number);
    EXPECT_EQ(by_number, by_table);
    // Group numbers far beyond the row count are compressed first; the rows stay the same.
    std::vector<int> spread = groups;
    for (int& g : spread) g *= 100000;
    for (auto& row : table) row[3] *= 100000;
    summarize_by_class(table, {4}, {1, 2}, 3, 1, by_table);
    summarize_by_group_number(spread, {&x, &y}, w, by_number);
    EXPECT_EQ(by_number, by_table);
}
