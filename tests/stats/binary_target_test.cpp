// The binary-target gate: recoding to 0 and 1 and the message for anything not binary.
#include <gtest/gtest.h>

#include "core/error.h"
#include "stats/binary_target.h"

using namespace velquor;

// Recoding goes by value, not by first appearance: in {1, -1} the -1 becomes 0, and levels come
// back as the original values in ascending order.
TEST(CheckBinaryTarget, RecodesSmallerToZeroAndKeepsTheOriginalLevels) {
    struct Case {
        std::vector<double> target, recoded, levels;
    };
    const Case cases[] = {
        {{1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1}},
        {{2, 1, 2}, {1, 0, 1}, {1, 2}},
        {{1, -1}, {1, 0}, {-1, 1}},
        {{0, 2, 2}, {0, 1, 1}, {0, 2}},
    };
    for (const Case& c : cases) {
        std::vector<double> target = c.target, levels;
        // The table starts with one row of 9s. Afterwards exactly two rows are required, and the
        // second must hold 1.0 in its fourth column.
        row_matrix table{{9, 9}};
        check_binary_target(target, levels, table);
        EXPECT_EQ(target, c.recoded);
        EXPECT_EQ(levels, c.levels);
        ASSERT_EQ(table.size(), 2u);
        EXPECT_EQ(table[1][3], 1.0);
    }
}

// The message counts distinct values, so an empty target reports 0 categories. A failed check must
// also leave the target unchanged.
TEST(CheckBinaryTarget, NotTwoLevelsThrowsTheCountAndLeavesTheTarget) {
    struct Case {
        std::vector<double> target;
        std::string message;
    };
    const Case cases[] = {
        {{}, "Variable have 0 categories. It must be binary"},
        {{4, 4}, "Variable have 1 categories. It must be binary"},
        {{1, 2, 3}, "Variable have 3 categories. It must be binary"},
    };
    for (const Case& c : cases) {
        std::vector<double> target = c.target, levels;
        row_matrix table;
        // This stays as the message if no velquor::error is thrown, so a missing throw fails the
        // comparison.
        std::string message = "(nothing thrown)";
        try {
            check_binary_target(target, levels, table);
        } catch (const velquor::error& e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(target, c.target);
        EXPECT_EQ(levels.size(), table.size());
    }
}
