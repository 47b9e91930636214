/*
 * Tests reading regression inputs X, Y and an optional weight from ranges with headers. read_xyw
 * and read_xw fill a weight of ones named "weight" when the weight is left out, and they check
 * counts and non-negative weights. read_xyw_complete_rows drops each observation where X, Y or the
 * weight holds a non-number.
 */
#include "addin/xyw_readers.h"

#include <gtest/gtest.h>

#include "range_builder.h"

using namespace velquor;

namespace {

using V = std::vector<double>;
using S = std::vector<std::string>;

// A single empty cell stands for a weight left out.
const CellMatrix left_out = range_of({{E}});
// Two variables, a and b, with three observations each, matching y3.
const CellMatrix x3 = range_of({{"a", "b"}, {1, 2}, {3, 4}, {5, 6}});
const CellMatrix y3 = range_of({{"y"}, {0}, {1}, {0}});

TEST(ReadXyw, DefaultWeightAndChecks) {
    xyw_table r = read_xyw(x3, y3, left_out);
    EXPECT_EQ(r.w_name, "weight");
    EXPECT_EQ(r.w, (V{1, 1, 1}));
    EXPECT_FALSE(r.has_weight);
    EXPECT_EQ(r.y, (V{0, 1, 0}));
    // A given weight keeps its values as read, and 0 passes the non-negative check.
    r = read_xyw(x3, y3, range_of({{"w"}, {0}, {2}, {1}}));
    EXPECT_TRUE(r.has_weight);
    EXPECT_EQ(r.w, (V{0, 2, 1}));

    struct Case {
        CellMatrix x, y, w;
        const char* failure;
    } cases[] = {
        {range_of({{"a"}}), range_of({{"y"}}), left_out, "No input data for X"},
        {x3, range_of({{"y"}}), left_out, "No input data for Y"},
        {x3, y3, range_of({{"w"}, {1}, {-0.5}, {1}}), "The input weight must be non-negative"},
        {x3, range_of({{"y"}, {0}, {1}}), left_out,
         "The numbers of observations in input data X, Y, and weight must be the same"},
        {x3, y3, range_of({{"w"}, {1}, {1}}),
         "The numbers of observations in input data X, Y, and weight must be the same"},
        {x3, range_of({{"y"}, {0}, {E}, {1}}), left_out, "non number cell asked to be a number"},
        {x3, range_of({{1}, {0}, {1}, {1}}), left_out, "non string cell asked to be a string"},
    };
    // The cases fail on an X or Y with only a header, a negative weight, a Y or weight one
    // observation short, an empty Y cell read strictly, and a Y header that is a number.
    for (const auto& c : cases)
        EXPECT_EQ(failure_of([&] { read_xyw(c.x, c.y, c.w); }), c.failure);
}

TEST(ReadXw, WeightPerXRow) {
    xyw_table r;
    // read_xw fills separate outputs, here the fields of one xyw_table.
    read_xw(x3, left_out, r.x_names, r.x, r.w_name, r.w, r.has_weight);
    EXPECT_EQ(r.w, (V{1, 1, 1}));
    EXPECT_EQ(failure_of([&] { read_xw(range_of({{"a"}}), left_out, r.x_names, r.x, r.w_name, r.w, r.has_weight); }),
              "No input data for X");
    EXPECT_EQ(failure_of([&] {
                  read_xw(x3, range_of({{"w"}, {1}}), r.x_names, r.x, r.w_name, r.w, r.has_weight);
              }),
              "The numbers of observations in input data X and weight must be the same");
}

TEST(ReadXywCompleteRows, DropsIncompleteObservations) {
    CellMatrix x = range_of({{"a"}, {1}, {2}, {E}, {4}, {5}, {6}, {7}});
    CellMatrix y = range_of({{"y"}, {10}, {20}, {30}, {40}, {"w"}, {60}, {70}});
    CellMatrix w = range_of({{"wt"}, {1}, {2}, {3}, {4}, {5}, {6}, {E}});
    // Observations 3 (empty X), 5 (text Y) and 7 (empty weight) are dropped, leaving observations
    // 1, 2, 4 and 6 in all three outputs.
    xyw_table r = read_xyw_complete_rows(x, y, w);
    EXPECT_EQ(r.x, (row_matrix{{1}, {2}, {4}, {6}}));
    EXPECT_EQ(r.y, (V{10, 20, 40, 60}));
    EXPECT_EQ(r.w, (V{1, 2, 4, 6}));
    EXPECT_TRUE(r.has_weight);

    // Variables in rows, Y laid out in one row, weight left out.
    r = read_xyw_complete_rows(range_of({{"a", 1, 2}, {"b", 3, 4}}), range_of({{"y", 5, 6}}), left_out);
    EXPECT_EQ(r.x_names, (S{"a", "b"}));
    EXPECT_EQ(r.x, (row_matrix{{1, 3}, {2, 4}}));
    EXPECT_EQ(r.y, (V{5, 6}));
    EXPECT_EQ(r.w, (V{1, 1}));
    EXPECT_FALSE(r.has_weight);

    // Dropping every observation is no failure: all three outputs come back empty.
    r = read_xyw_complete_rows(range_of({{"a"}, {E}}), range_of({{"y"}, {1}}), left_out);
    EXPECT_TRUE(r.x.empty() && r.y.empty() && r.w.empty());
    // Counts are compared before rows are dropped, so a Y of one observation against seven in X
    // fails.
    EXPECT_EQ(failure_of([&] { read_xyw_complete_rows(x, range_of({{"y"}, {1}}), left_out); }),
              "The numbers of observations in input data X, Y, and weight must be the same");
}

}  // namespace
