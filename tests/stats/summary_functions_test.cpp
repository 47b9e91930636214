// summary and summary_from_file: report layout, statistic selection and messages.
#include <gtest/gtest.h>

#include <cmath>

#include "cell_tables.h"
#include "stats/stats_functions.h"
#include "tests/data/temp_folder.h"

using namespace velquor;

class SummaryFunctions : public TempFolder {};

TEST_F(SummaryFunctions, TextClassAllTypes) {
    // Class b comes first in the data but is reported after a, because class rows follow the
    // sorted class values, under the Type 0 row over all records that nway 0 adds.
    const CellMatrix g = table({{"g"}, {"b"}, {"a"}, {"b"}}), v = table({{"v"}, {1.0}, {2.0}, {3.0}});
    // Group "All": 1, 2, 3 with divisor n - 1 gives 1; group b: 1, 3 gives sqrt(2).
    expect_cells_near(cells(summary(g, v, left_out, one(0.0), left_out)),
                      padded({{"Summary"},
                              {blank, blank, blank, blank, "v"},
                              {"Type", "g", "Freq", "Sumwgt", "Sum", "Avg", "Stdev", "Min", "Max"},
                              {0.0, "All", 3.0, 3.0, 6.0, 2.0, 1.0, 1.0, 3.0},
                              {1.0, "a", 1.0, 1.0, 2.0, 2.0, 0.0, 2.0, 2.0},
                              {1.0, "b", 2.0, 2.0, 4.0, 2.0, std::sqrt(2.0), 1.0, 3.0}},
                             9));
    // With nway left out, only the rows crossing every class variable remain. That gives the
    // title, two header rows and the rows for a and b: five in all.
    EXPECT_EQ(cells(summary(g, v, left_out, left_out, one("Stdev"))).size(), 5u);
}

// " avg " and "mean" both name Avg and give a single column, "SUM" is matched without case, and
// the columns keep the order Sum, Avg whatever order is asked.
TEST_F(SummaryFunctions, TwoClassesWeightsAndChosenStatistics) {
    // Type reads as a bit mask over the class variables, with the last one as the low bit. Type 1
    // is B alone with A shown as "All", 2 is A alone and 3 is both, with numeric class values
    // sorted 1 before 2.
    const CellMatrix classes = table({{"A", "B"}, {2.0, "x"}, {1.0, "x"}, {2.0, "y"}, {2.0, "x"}});
    const CellMatrix x = table({{"u", "w"}, {1.0, 10.0}, {2.0, 20.0}, {3.0, 30.0}, {5.0, 40.0}});
    // Weights scale Sum and Sumwgt while Freq still counts records. For B = x, the weights 1, 2, 1
    // give Sumwgt 4 and Sum 1 + 4 + 5 = 10, so Avg is 2.5.
    const CellMatrix weight = table({{"wt"}, {1.0}, {2.0}, {3.0}, {1.0}});
    // Weighted means of u: all (1 + 4 + 9 + 5) / 7; (A 2, B x): (1 + 5) / 2.
    expect_cells_near(cells(summary(classes, x, weight, one(0.0), table({{" avg ", "mean", "SUM"}}))),
                      padded({{"Summary"},
                              {blank, blank, blank, blank, blank, "u", blank, "w"},
                              {"Type", "A", "B", "Freq", "Sumwgt", "Sum", "Avg", "Sum", "Avg"},
                              {0.0, "All", "All", 4.0, 7.0, 19.0, 19.0 / 7, 180.0, 180.0 / 7},
                              {1.0, "All", "x", 3.0, 4.0, 10.0, 2.5, 90.0, 22.5},
                              {1.0, "All", "y", 1.0, 3.0, 9.0, 3.0, 90.0, 30.0},
                              {2.0, 1.0, "All", 1.0, 2.0, 4.0, 2.0, 40.0, 20.0},
                              {2.0, 2.0, "All", 3.0, 5.0, 15.0, 3.0, 140.0, 28.0},
                              {3.0, 1.0, "x", 1.0, 2.0, 4.0, 2.0, 40.0, 20.0},
                              {3.0, 2.0, "x", 2.0, 2.0, 6.0, 3.0, 50.0, 25.0},
                              {3.0, 2.0, "y", 1.0, 3.0, 9.0, 3.0, 90.0, 30.0}},
                             9));
}

TEST_F(SummaryFunctions, Messages) {
    const CellMatrix g = table({{"g"}, {"b"}, {"a"}}), v = table({{"v"}, {1.0}, {2.0}});
    struct Case {
        CellMatrix weight, nway, output;
        std::string message;
    };
    // A single cell holding "Sum, Avg" is not split at the comma, and nway accepts only the
    // numbers 0 and 1. A weight column must also have as many records as the class and x columns.
    const Case cases[] = {
        {left_out, left_out, table({{"Sum", "Avg"}, {"Min", "Max"}}), "Error: output must be in one row or one column"},
        {left_out, left_out, one("Sum, Avg"), "Error: output must be Sum, Avg, Stdev, Min, Max"},
        {left_out, one(2.0), left_out, "Input nway must be 1 or 0"},
        {left_out, one("1"), left_out, "Input nway must be 1 or 0"},
        {table({{"w"}, {1.0}}), left_out, left_out, "The numbers of records in classVars, x, and weight must be the same"},
    };
    for (const Case& c : cases) EXPECT_EQ(thrown_text([&] { summary(g, v, c.weight, c.nway, c.output); }), c.message);
    // Seventeen class columns, one over the limit, each with a header and one numeric record.
    CellMatrix many(2, 17);
    for (std::size_t j = 0; j < 17; ++j) many(0, j) = "c" + std::to_string(j), many(1, j) = 1.0;
    EXPECT_EQ(thrown_text([&] { summary(many, table({{"v"}, {1.0}}), left_out, one(0.0), left_out); }),
              "Too many class variables: at most 16 are allowed");
}

TEST_F(SummaryFunctions, FileTwinAndHeaderOnlyFile) {
    const std::string file = write("d.csv", "g,v,w\nb,1,1\na,2,1\nb,3,2\n");
    // Lower-case "max" selects Max alone. Class b sums weights 1 and 2 to Sumwgt 3, and with nway
    // left out no Type 0 row is printed.
    EXPECT_EQ(cells(summary_from_file(file, one("g"), one("v"), one("w"), left_out, left_out, one("max"))),
              padded({{"Summary"}, {blank, blank, blank, blank, "v"}, {"Type", "g", "Freq", "Sumwgt", "Max"},
                      {1.0, "a", 1.0, 1.0, 2.0}, {1.0, "b", 2.0, 3.0, 3.0}},
                     5));
    const std::string empty = write("e.csv", "g,v\n");
    EXPECT_EQ(thrown_text([&] { summary_from_file(empty, one("g"), one("v"), left_out, left_out, left_out, left_out); }),
              "Input data table is empty");
    EXPECT_EQ(thrown_text([&] { summary_from_file(file, left_out, one("v"), left_out, left_out, left_out, left_out); }),
              "Error: independent variable names (x_names) are missing");
}
