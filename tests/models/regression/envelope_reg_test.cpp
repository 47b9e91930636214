// Envelope regression: the windows, the sheet function on the envelope, and the series file
// written byte for byte, with the refusals that keep the input safe.
#include <gtest/gtest.h>

#include <filesystem>

#include "models/regression/envelope_reg.h"
#include "models/regression/regression_functions.h"
#include "regression_cells.h"

using namespace velquor;

TEST(EnvelopeReg, Windows) {
    std::vector<double> e;
    envelope_values({1, 2, 3, 4}, 3, 2.0, e);  // means 2 and 3, sample deviations 1 and 1
    ASSERT_EQ(e.size(), 2u);
    EXPECT_NEAR(e[0], 4.0, 1e-15);
    EXPECT_NEAR(e[1], 5.0, 1e-15);
    envelope_values({1, 2, 3, 4}, 1, 5.0, e);
    EXPECT_EQ(e, (std::vector<double>{1, 2, 3, 4}));
    envelope_values({1, 2}, 3, 1.0, e);
    EXPECT_TRUE(e.empty());
    std::vector<double> line;
    fit_line({}, {}, line);
    EXPECT_EQ(line, (std::vector<double>{0, 0}));
    fit_line({3}, {7}, line);
    EXPECT_EQ(line, (std::vector<double>{7, 0}));
    fit_line({1, 2, 3}, {1, 3, 5}, line);
    EXPECT_NEAR(line[0], -1, 1e-14);
    EXPECT_NEAR(line[1], 2, 1e-14);
}

TEST(EnvelopeReg, SheetFunctionFitsTheEnvelope) {
    // The zero at x = 2 leaves before the windows: windows (1, 3), (3, 5), (5, 7) at x = 3, 4, 5
    // with means 2, 4, 6 and sample deviations sqrt(2): envelope 2 + sqrt(2), ... , a slope of 2.
    const CellMatrix x = named_table({"x"}, {{1}, {2}, {3}, {4}, {5}});
    const CellMatrix y = named_column("y", {1, 0, 3, 5, 7});
    const CellMatrix report = linear_reg_envelope(x, y, one(2.0), one(1.0), left_out, left_out);
    EXPECT_EQ(number(report, 4, 1), 3);  // Number of Records
    EXPECT_NEAR(number(report, 22, 2), 2.0, 1e-12);
    EXPECT_NEAR(number(report, 21, 2), -4.0 + std::sqrt(2.0), 1e-12);
    EXPECT_EQ(text(report, report.RowsInStructure() - 1, 0), "End of output: linear_reg_envelope");

    EXPECT_EQ(thrown_text([&] { linear_reg_envelope(x, y, one(2.0), one(1.0), left_out, one("big")); }),
              "Input lambda must be a number or a vector of numbers");
    EXPECT_EQ(thrown_text([&] { linear_reg_envelope(x, y, one(0.5), one(1.0), left_out, left_out); }),
              "Input numPoints must be a positive integer");
    EXPECT_EQ(thrown_text([&] { linear_reg_envelope(x, y, one(2.0), one("s"), left_out, left_out); }),
              "Input numStdev must be a number");
    EXPECT_EQ(thrown_text([&] { linear_reg_envelope(x, y, one(4.0), one(1.0), left_out, left_out); }),
              "Cannot perform linear regression when the number of data points is less than or equal to the "
              "number of variables");
}

class EnvelopeFile : public TempFolder {};

TEST_F(EnvelopeFile, WritesFittedValuesAndForecasts) {
    // a: windows of 2 give 1.5 .. 4.5 at x 2 .. 5, the line x - 0.5. b: one non-zero value, fewer
    // than numPoints: zeros. c: the zero leaves; 3, 5, 7 at x 3, 4, 5, the line 2x - 3.
    const std::string in = write("series.csv", "t,1,2,3,4,5\na,1,2,3,4,5\nb,0,0,0,0,7\nc,2,0,4,6,8\n");
    const std::string out = path("fitted.csv");
    const CellMatrix done =
        linear_reg_envelope_from_file(in, one(2.0), one(0.0), one(2.7), one(0.0), out, left_out, left_out);
    EXPECT_EQ(text(done, 0, 0), "Linear_reg_envelope_from_file is sucessfully reading a file from " + in +
                                    " and writing the results to a file  " + out);
    EXPECT_EQ(read(out), "t,1.00,2.00,3.00,4.00,5.00\n"
                         "a,0.50,1.50,2.50,3.50,4.50\n"
                         "b,0.00,0.00,0.00,0.00,0.00\n"
                         "c,-1.00,1.00,3.00,5.00,7.00\n");
    // No decimals: halves round to even as in fixed notation; three forecasts 2 apart.
    linear_reg_envelope_from_file(in, one(2.0), one(0.0), one(2.7), one(3.0), out, left_out, one(0.0));
    EXPECT_EQ(read(out), "t,1,2,3,4,5,7,9,11\n"
                         "a,0,2,2,4,4,6,8,10\n"
                         "b,0,0,0,0,0,0,0,0\n"
                         "c,-1,1,3,5,7,11,15,19\n");
}

TEST_F(EnvelopeFile, RefusesUnsafeOrMalformedInput) {
    const std::string in = write("series.csv", "t,1,2,3\na,1,2,3\n");
    const std::string out = path("out.csv");
    auto run = [&](const std::string& input, const std::string& output, double forecasts) {
        return thrown_text([&] {
            linear_reg_envelope_from_file(input, one(2.0), one(1.0), one(1.0), one(forecasts), output, left_out,
                                          left_out);
        });
    };
    // Another spelling of the same file is the same file; the input stays as it was.
    EXPECT_EQ(run(in, (folder_ / "." / "series.csv").string(), 0), "Input file and output file must be different");
    EXPECT_EQ(read(in), "t,1,2,3\na,1,2,3\n");
    const std::string empty = write("empty.csv", "");
    EXPECT_EQ(run(empty, out, 0), "Error: input file " + empty + " has no lines");
    const std::string bare = write("bare.csv", "t\na\n");
    EXPECT_EQ(run(bare, out, 2), "Error: the first (x) line of input file " + bare + " has no values to forecast from");
    const std::string gap = write("gap.csv", "t,1,2,3\n\na,1,2,3\n");
    EXPECT_EQ(run(gap, out, 0), "Error: line 2 of input file " + gap + " is empty");
    const std::string shorter = write("short.csv", "t,1,2,3\na,1,2\n");
    EXPECT_EQ(run(shorter, out, 0), "Error: line 2 of input file " + shorter + " has fewer values than the first (x) line");
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(thrown_text([&] {
                  linear_reg_envelope_from_file(in, one(2.0), one(1.0), one(0.5), one(0.0), out, left_out, left_out);
              }),
              "Input stepSize must be a positive integer");
}
