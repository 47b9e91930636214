// The weight-of-evidence transforms on models built here by hand: bin boundaries, missing and
// unknown values, the model checks and messages, and the file variant's output and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "models/woe/woe_transform_kernels.h"
#include "models/woe/woe_xcat_functions.h"
#include "models/woe/woe_models.h"
#include "tests/addin/range_builder.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

namespace velquor {
CellMatrix woe_transform(const std::string& woeModel, const CellMatrix& inputData);
CellMatrix woe_transform_from_file(const std::string& woeModel, const CellMatrix& xNames,
                                   const std::string& infilename, const std::string& outfilename,
                                   const CellMatrix& delimiter);
}  // namespace velquor

namespace {

// A 1x1 cell matrix passed wherever an optional argument is left empty.
const CellMatrix none(1, 1);

// Bins with upper bounds 1, 2 and 3: WOE 10, 20, 30 and means 1, 2, 3; missing value -1.
row_matrix xcont_table() {
    row_matrix t(4, std::vector<double>(12, 0.0));
    for (std::size_t k = 0; k < 3; ++k) {
        t[k][1] = static_cast<double>(k + 1);
        t[k][9] = 10.0 * static_cast<double>(k + 1);
        t[k][4] = static_cast<double>(k + 1);
    }
    // The fourth row is the total row. Only its mean in column 4 is set.
    t[3][4] = 2.5;
    return t;
}

// Levels a, b in bin 1 (WOE 1.5, mean 7) and A in bin 2 (WOE -2, mean 9); overall mean 8.
row_matrix xcat_table() {
    // Columns 0 and 1 hold the first and last level index of a bin, so row 0 covers a and b
    // (indexes 0 and 1) and row 1 covers A (index 2). The last row is the total row, whose mean 8
    // the continuous target gives to unknown levels.
    row_matrix t(3, std::vector<double>(12, 0.0));
    t[0][1] = 1, t[0][9] = 1.5, t[0][4] = 7;
    t[1][0] = 2, t[1][1] = 2, t[1][9] = -2, t[1][4] = 9;
    t[2][1] = 2, t[2][4] = 8;
    return t;
}

std::string xcont_handle(bool binary) {
    // The missing value is -1. The model becomes a text handle, which is the form woe_transform
    // takes.
    woeXcontResult r{{"x"}, {xcont_table()}, {-1.0}};
    if (binary) return std::string(woeXcontYbinModelHandle_to_string(handle_c<woeXcontYbinModel>(new woeXcontYbinModel(r))));
    return std::string(woeXcontYcontModelHandle_to_string(handle_c<woeXcontYcontModel>(new woeXcontYcontModel(r))));
}

std::string xcat_handle(bool binary) {
    woeXcatResult r{{"c"}, {{"a", "b", "A"}}, {xcat_table()}};
    if (binary) return std::string(woeXcatYbinModelHandle_to_string(handle_c<woeXcatYbinModel>(new woeXcatYbinModel(r))));
    return std::string(woeXcatYcontModelHandle_to_string(handle_c<woeXcatYcontModel>(new woeXcatYcontModel(r))));
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(WoeTransform, ValuesMapToTheirBins) {
    struct transform_case {
        const char* what;
        bool categorical, binary;
        CellValue value;
        double expected;
    };
    // Upper bounds are inclusive: 1.0 maps to 10, 2.0 to 20 and 2.0000001 to 30. Values past
    // either end fall into the end bin on that side, and empty or text cells count as missing and
    // get -1. Level matching is case-sensitive. An unknown level, an empty cell or a number cell
    // gets 0 with a binary target and the overall mean 8 with a continuous one.
    const std::vector<transform_case> cases = {
        {"equal to the first bound", false, true, 1.0, 10},
        {"between bounds", false, true, 1.5, 20},
        {"equal to a middle bound", false, true, 2.0, 20},
        {"just above it", false, true, 2.0000001, 30},
        {"above the last bound", false, true, 100.0, 30},
        {"below the first bin", false, true, -5.0, 10},
        {"empty cell", false, true, E, -1},
        {"text cell", false, true, "t", -1},
        {"continuous target", false, false, 1.5, 2},
        {"continuous target, missing", false, false, E, -1},
        {"level a", true, true, "a", 1.5},
        {"level b", true, true, "b", 1.5},
        {"level A is not a", true, true, "A", -2},
        {"unknown level", true, true, "B", 0},
        {"empty text unknown", true, true, E, 0},
        {"number as text", true, true, 5.0, 0},
        {"continuous level", true, false, "A", 9},
        {"continuous unknown gets the mean", true, false, "zz", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds a fresh handle and a two-row range: the variable name over one value.
        const std::string handle = c.categorical ? xcat_handle(c.binary) : xcont_handle(c.binary);
        const CellMatrix data = range_of({{c.categorical ? "c" : "x"}, {c.value}});
        const CellMatrix out = woe_transform(handle, data);
        ASSERT_EQ(out.RowsInStructure(), 2u);
        // The output column is named after the input with a w in front.
        EXPECT_EQ(out(0, 0).StringValue(), c.categorical ? "wc" : "wx");
        EXPECT_DOUBLE_EQ(out(1, 0).NumericValue(), c.expected);
    }
}

TEST(WoeTransform, ModelChecksAndMessages) {
    const CellMatrix data = range_of({{"c"}, {"a"}});
    // The type name in a handle must match exactly, including its case. A well-formed handle whose
    // number is unknown fails with a "could not find" message instead.
    EXPECT_EQ(failure_of([&] { woe_transform("linearRegModel->1", data); }), "Invalid WOE model");
    EXPECT_EQ(failure_of([&] { woe_transform("woexcatybinmodel->1", data); }), "Invalid WOE model");
    EXPECT_EQ(failure_of([&] { woe_transform("nothing", data); }), "Invalid WOE model");
    EXPECT_EQ(failure_of([&] { woe_transform("woeXcatYbinModel->999999", data); }).rfind("Error: could not find", 0), 0u);
    EXPECT_EQ(failure_of([&] { woe_transform(xcat_handle(true), range_of({{"c", "d"}, {"a", "b"}})); }),
              "Input variable d cannot be found in WOE transformation");
    // A table with a single level: one bin holds it, no other bin exists.
    row_matrix one(1, std::vector<double>(12, 0.0));
    // A table whose only row is a bin. Every present value gets its WOE 4 whatever its size, while
    // the value flagged absent gets the missing value -1.
    one[0][9] = 4.0;
    std::vector<double> out;
    woe_transform_xcont_ybin(one, -1, {-3, 0, 7}, {true, false, true}, out);
    EXPECT_EQ(out, (std::vector<double>{4, -1, 4}));
}

TEST(WoeTransform, TrainingRowsGetTheirOwnBinValue) {
    const CellMatrix x = range_of({{"c"}, {"r"}, {"g"}, {"b"}, {"r"}, {"g"}, {"b"}, {"r"}, {"w"}});
    const CellMatrix y = range_of({{"y"}, {1.0}, {0.0}, {1.0}, {0.0}, {0.0}, {0.0}, {1.0}, {1.0}});
    // maxNumBins 2 puts several levels in one bin.
    const CellMatrix report = woe_xcat_ybin(x, y, none, range_of({{2.0}}), none);
    const woeXcatResult model =
        string_to_woeXcatYbinModelHandle(string_c(report(0, 0).StringValue())).getBody().get_result();
    const CellMatrix out = woe_transform(report(0, 0).StringValue(), x);
    for (std::size_t r = 1; r < x.RowsInStructure(); ++r) {
        const std::string level = x(r, 0).StringValue();
        const auto& levels = model.levels[0];
        // A level's position in the model's level list is the index that bins cover through
        // columns 0 and 1.
        const double index = static_cast<double>(std::find(levels.begin(), levels.end(), level) - levels.begin());
        // The total row spans every index, but it comes last, so the break stops at the real bin
        // first.
        for (const auto& bin : model.binTables[0])
            if (bin[0] <= index && index <= bin[1]) {
                EXPECT_EQ(out(r, 0).NumericValue(), bin[9]) << level;
                break;
            }
    }
}

TEST(WoeTransform, FromFileAppendsAndNeverCostsTheInput) {
    scratch_folder folder;
    // A tab-separated file with a predictor c and an extra column k.
    const std::string bytes = "c\tk\na\t1\nA\t2\nq\t3\n";
    const std::string in = folder.write("in.txt", bytes);
    const std::string out = (folder / "out.txt").string();
    const std::string handle = xcat_handle(true);
    const CellMatrix tab = range_of({{"t"}});
    // Every variable of the file must be a predictor when xNames is empty.
    EXPECT_EQ(failure_of([&] { woe_transform_from_file(handle, none, in, out, tab); }),
              "Input variable k cannot be found in WOE transformation");
    // The refusal happens before the output file is created.
    EXPECT_FALSE(std::filesystem::exists(out));
    const CellMatrix done = woe_transform_from_file(handle, range_of({{"c"}}), in, out, tab);
    EXPECT_EQ(done(0, 0).StringValue(), "woe is sucessfully saved to " + out);
    // The input columns pass through and wc is appended last. The unknown level q gets 0, and no
    // newline follows the last row.
    EXPECT_EQ(read_file(out), "c\tk\twc\na\t1\t1.5\nA\t2\t-2\nq\t3\t0");

    const std::string only_c = folder.write("c.txt", "c\nb\nA\n");
    // Without xNames, every column of this file is c, so the call succeeds and overwrites the
    // earlier output.
    woe_transform_from_file(handle, none, only_c, out, tab);
    EXPECT_EQ(read_file(out), "c\twc\nb\t1.5\nA\t-2");

    // The same file under another spelling is refused, and the input stays as it was.
    const std::string other = (folder.path() / "." / "in.txt").string();
    for (const std::string& target : {in, other}) {
        EXPECT_EQ(failure_of([&] { woe_transform_from_file(handle, range_of({{"c"}}), in, target, tab); }),
                  "input file and output file must be different");
        EXPECT_EQ(read_file(in), bytes);
    }
    // A continuous model reads numbers with their present flags.
    const std::string numbers = folder.write("x.csv", "x\n2\n\nz\n9\n");
    // With no delimiter given, the .csv file is read and written with commas. 2 gets its bin mean
    // 2, the blank and the text z get the missing value -1, and 9 falls past the last bound into
    // the bin with mean 3.
    woe_transform_from_file(xcont_handle(false), none, numbers, out, none);
    EXPECT_EQ(read_file(out), "x,wx\n2,2\n,-1\nz,-1\n9,3");
}
