// The front ends of the _from_file functions: argument checks in order, trimming, and the
// default weight.
#include "data/file_arguments.h"
#include "temp_folder.h"

using namespace velquor;

namespace {

// A single default cell that the cases treat as an argument the caller left out: missing for the
// name arguments, and no weight for the weight argument.
const CellMatrix left_out(1, 1);

// Builds a one-row matrix with one cell per value, in order; an empty vector would give a 1 by 0
// matrix.
CellMatrix row_of(const std::vector<CellValue>& cells) {
    CellMatrix m(1, cells.size());
    for (std::size_t j = 0; j < cells.size(); ++j) m(0, j) = cells[j];
    return m;
}

CellMatrix one(const CellValue& value) { return CellMatrix(value); }

}  // namespace

class FileArguments : public TempFolder {
protected:
    // Header plus two data rows; the column literally named weight is an ordinary column, while w
    // holds 5 and 10 for the explicit weight case.
    std::string data() { return write("d.csv", "x1,x2,y,weight,w\n1,2,3,4,5\n6,7,8,9,10\n"); }
};

TEST_F(FileArguments, ChecksInOrder) {
    const std::string file = data();
    // Returns the message that load_xyw_from_file throws; the call is wrapped in a lambda so that
    // thrown_text runs it.
    auto load = [&](const CellMatrix& xr, const CellMatrix& yr, const CellMatrix& wr) {
        return thrown_text([&] { load_xyw_from_file(file, ',', xr, yr, wr); });
    };
    CellMatrix square(2, 2);
    struct Case {
        CellMatrix x, y, w;
        std::string message;
    };
    // Each case passes every earlier check and fails the next one: x names, then the y name, then
    // the weight name, then the lookup in the file. row_of({"x1", 5.0}) has a valid shape, so it
    // fails only when 5.0 is turned into a string, and it gets that plain cell message rather than
    // an "Error:" one.
    const std::vector<Case> cases = {
        {left_out, left_out, left_out, "Error: independent variable names (x_names) are missing"},
        {square, one("y"), left_out, "Error: independent variable names must be in one row or one column"},
        {row_of({"x1", 5.0}), one("y"), left_out, "non string cell asked to be a string"},
        {one("x1"), left_out, left_out, "Error: dependent variable name (y_name) is missing"},
        {one("x1"), row_of({"y", "y"}), left_out, "Error: only one dependent variable name (y_name) is allowed"},
        {one("x1"), one(5.0), left_out, "Error: dependent variable name (y_name) is not a string"},
        {one("x1"), one("y"), CellMatrix(1, 2), "Error: only one weight variable name (w_name) is allowed"},
        {one("x1"), one("y"), one(1.0), "Error: weight variable name (w_name) is not a string"},
        {one("x1"), one("Y"), left_out, "Error: cannot find the variable (Y) in data file"},
    };
    for (const Case& c : cases) EXPECT_EQ(load(c.x, c.y, c.w), c.message);
}

TEST_F(FileArguments, TrimmedNamesAndDefaultWeight) {
    const std::string file = data();
    // The names are trimmed before they are looked up, and the x columns follow the order the
    // names are given in, so x2 comes first: {2, 1} and {7, 6}.
    xyw_table t = load_xyw_from_file(file, ',', row_of({"x2 ", " x1"}), one("y"), left_out);
    EXPECT_EQ(t.x_names, (std::vector<std::string>{"x2", "x1"}));
    EXPECT_EQ(t.x, (row_matrix{{2, 1}, {7, 6}}));
    // When the weight is left out, w_name still reads "weight", w holds one 1 per data row, and
    // has_weight is false.
    EXPECT_EQ(t.w_name, "weight");
    EXPECT_EQ(t.w, (std::vector<double>{1, 1}));  // not the column named weight
    EXPECT_FALSE(t.has_weight);
    // " w" is trimmed to w, so the weights come from the last column: 5 and 10.
    t = load_xyw_complete_from_file(file, ',', one("x1"), one("y"), one(" w"));
    EXPECT_EQ(t.w, (std::vector<double>{5, 10}));
    EXPECT_TRUE(t.has_weight);
}

TEST_F(FileArguments, UntrimmedFrontEndsAndPlainMessages) {
    const std::string file = data();
    std::vector<std::string> x_names;
    string_matrix texts;
    std::string y_name;
    std::vector<double> y;
    // These front ends do not trim: "x1 " is looked up as it stands, and the message keeps the
    // trailing blank inside the parentheses.
    EXPECT_EQ(thrown_text([&] { load_xcat_y_from_file(file, ',', one("x1 "), one("y"), x_names, texts, y_name, y); }),
              "Error: cannot find the variable (x1 ) in data file");
    EXPECT_EQ(thrown_text([&] { load_x_text_from_file(file, ',', one("x1 "), x_names, texts); }),
              "Error: cannot find the variable (x1 ) in data file");
    load_x_text_from_file(file, ',', one("x2"), x_names, texts);
    EXPECT_EQ(texts, (string_matrix{{"2"}, {"7"}}));
    row_matrix x;
    // load_x_from_file words its messages without "independent".
    EXPECT_EQ(thrown_text([&] { load_x_from_file(file, ',', left_out, x_names, x); }),
              "Error: variable names (x_names) are missing");
    EXPECT_EQ(thrown_text([&] { load_x_from_file(file, ',', CellMatrix(2, 2), x_names, x); }),
              "Error: variable names must be in one row or one column");
    // A two-by-one column of names also passes the shape check; " y" is trimmed, so y loads as an
    // x column and gives {2, 3} and {7, 8}.
    CellMatrix column(2, 1);
    column(0, 0) = "x2";
    column(1, 0) = " y";
    load_x_from_file(file, ',', column, x_names, x);
    EXPECT_EQ(x, (row_matrix{{2, 3}, {7, 8}}));
}
