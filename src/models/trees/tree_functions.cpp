// The worksheet functions tree (data from ranges) and tree_from_file (data from a file).
#include "addin/frame.h"
#include "core/error.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "models/eval/xyw_inputs.h"
#include "models/trees/decision_tree.h"

namespace velquor {

namespace tree_help {
// The help texts are shared by both worksheet functions, which differ only in where the data comes
// from.
constexpr const char* function = " Regression or classification tree ";
constexpr const char* treeConfig =
    " Configuration of tree. Two column input with names and values: method, numTerminals, minSize, minChild, and "
    "maxLevel ";
}  // namespace tree_help

CellMatrix tree(const CellMatrix& x, const CellMatrix& y, const CellMatrix& treeConfig, const CellMatrix& weight) {
    // The x, y and weight ranges carry their headers in the first row. read_xyw_inputs splits them
    // into names and numeric columns for the grower.
    const xyw_inputs d = read_xyw_inputs(x, y, weight, xyw_records::all);
    // decision_tree reads the method and size limits from treeConfig and returns the whole result
    // as one cell matrix.
    return decision_tree(d.x_names, d.x, d.y_name, d.y, d.w_name, d.w, treeConfig);
}

CellMatrix tree_from_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                          const CellMatrix& treeConfig, const CellMatrix& weightName, const CellMatrix& delimiter) {
    // Per the help text, 't' means tab, 's' means space, a longer string gives its first
    // character, and an empty cell gives a comma.
    const char separator = parse_delimiter(delimiter);
    // The columns named in xNames, yName and weightName are taken from the file's header line.
    const xyw_inputs d = load_xyw_inputs(filename, separator, xNames, yName, weightName, xyw_records::all);
    // A header without data lines: the same message as an empty range.
    if (d.x.empty()) throw velquor::error("No input data for X");
    return decision_tree(d.x_names, d.x, d.y_name, d.y, d.w_name, d.w, treeConfig);
}

// Each range or text entry gives one argument's name and help, in the same order as the C++
// parameters of the function it registers.
VELQUOR_FUNCTION(tree, tree_help::function,
                 range("x", " Input data for independent variables with headers in the first row "),
                 range("y", " Input data for binary dependent variable with header in the first row "),
                 range("treeConfig", tree_help::treeConfig),
                 range("weight",
                       " Optional: input data of weight variable with header in the first row. Default: 1 for all "
                       "weights "))

VELQUOR_FUNCTION(tree_from_file, tree_help::function,
                 text("filename", " Input data file name. The first line of the file is the header line with "
                                  "variable names "),
                 range("xNames", " Independent variable names in one row or one column "),
                 range("yName", " Dependent variable name "), range("treeConfig", tree_help::treeConfig),
                 range("weightName", " Optional: weight variable name. Default: 1 for all weights "),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the "
                                    "input is a string, its first character is used. Default: comma for "
                                    "comma-separated-value (.csv) file "))

}  // namespace velquor
