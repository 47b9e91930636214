// The file variants of forward selection, partial least squares and piecewise regression: the
// same reports as the sheet variants, and a file without complete records refused by message.
#include <gtest/gtest.h>

#include "models/regression/regression_functions.h"
#include "regression_cells.h"

using namespace velquor;

class RegressionFileVariants : public TempFolder {};

TEST_F(RegressionFileVariants, ReportsAndEmptyFiles) {
    const std::string data = write("d.csv", "a,b,y\n1,7,1\n2,6,2\n3,5,3\n5,3,7\n6,2,10\n7,1,13\n4,x,5\n");
    const CellMatrix names = table({{"a", "b"}}), y = one("y");
    const CellMatrix select =
        linear_reg_forward_select_from_file(data, names, y, one(1.0), one(1.0), left_out, left_out, left_out);
    EXPECT_EQ(text(select, 5, 1), "a");  // a and b tie exactly in r: the lower column enters
    EXPECT_EQ(text(select, select.RowsInStructure() - 1, 0), "End of output: linear_reg_forward_select");
    const CellMatrix pls = pls_reg_from_file(data, names, y, one(1.0), left_out, left_out);
    EXPECT_EQ(number(pls, 4, 1), 6);  // the line with "x" is left out
    EXPECT_EQ(text(pls, pls.RowsInStructure() - 1, 0), "End of output: pls_reg");
    const CellMatrix piecewise = linear_reg_piecewise_from_file(data, names, y, left_out, left_out);
    EXPECT_EQ(number(piecewise, 5, 2) + number(piecewise, 5, 3), 7);  // every line kept, "x" read as 0
    EXPECT_EQ(text(piecewise, 8, 0), "End of output: Piecewise Linear Reg");

    const std::string header_only = write("h.csv", "a,b,y\n");
    const std::string none = "Number of non-missing records in input data is 0";
    EXPECT_EQ(thrown_text([&] {
                  linear_reg_forward_select_from_file(header_only, names, y, one(1.0), one(1.0), left_out, left_out,
                                                      left_out);
              }),
              none);
    EXPECT_EQ(thrown_text([&] { pls_reg_from_file(header_only, names, y, one(1.0), left_out, left_out); }), none);
    EXPECT_EQ(thrown_text([&] { linear_reg_piecewise_from_file(header_only, names, y, left_out, left_out); }), none);
}
