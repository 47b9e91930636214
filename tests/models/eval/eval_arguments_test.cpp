// The scalar options of the evaluation functions on shapes the host cannot send: a range
// without any cell takes its argument's own message, never a read outside the range.
#include "models/eval/eval_arguments.h"

#include <gtest/gtest.h>

#include "tests/addin/range_builder.h"

using namespace velquor;

TEST(EvalArguments, ScalarOptionsRefuseRangesWithoutCellsAndValuesOutsideInt) {
    struct test_case {
        int (*read)(const CellMatrix&);
        CellMatrix range;
        std::string message;
    };
    const std::vector<test_case> cases = {
        {first_cell_bins, CellMatrix(0, 0), "Groups must be a positive integer"},
        {first_cell_bins, CellMatrix(0, 3), "Groups must be a positive integer"},
        {first_cell_bins, range_of({{-3e9}}), "Groups must be a positive integer"},
        {single_cell_bins, CellMatrix(0, 0), "groups must be a positive integer"},
        {single_cell_bins, range_of({{4e9}}), "groups must be a positive integer"},
        {parameter_count, CellMatrix(0, 0), "num_vars must be larger than or equal to 2"},
        {parameter_count, range_of({{-1e300}}), "num_vars must be larger than or equal to 2"},
    };
    for (const test_case& c : cases) EXPECT_EQ(failure_of([&] { c.read(c.range); }), c.message);
    // The first cell of a larger range counts for the binary functions only.
    EXPECT_EQ(first_cell_bins(range_of({{3.7, "x"}})), 3);
    EXPECT_EQ(failure_of([] { single_cell_bins(range_of({{3.0, 4.0}})); }), "groups must be a positive integer");
}
