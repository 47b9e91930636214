// The four boosting worksheet functions: data from ranges or from a delimited file.
#include "addin/frame.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "models/boosting/boosting_builders.h"
#include "models/eval/xyw_inputs.h"

namespace velquor {

namespace boosting_help {
// Help texts for the arguments named in the VELQUOR_FUNCTION registrations at the end of this
// file. x and y here serve the least-squares functions.
constexpr const char* x = " Input data for independent variables with headers in the first row ";
constexpr const char* y = " Input data for binary dependent variable with header in the first row ";
// The logistic functions' own wording of x and y.
constexpr const char* x_of = " Input data of independent variables with headers in the first row ";
constexpr const char* y_of = " Input data of binary dependent variable with header in the first row ";
// The six names listed match the fields of boosting_config.
constexpr const char* config =
    " Configuration of boosting trees. Two column input with names and values: learnRate, numTrees, numTerminals, "
    "minSize, minChild, and maxLevel ";
// Shared by both range-based functions, which pass the weight range on to read_xyw_inputs.
constexpr const char* weight =
    " Optional: input data of weight variable with header in the first row. Default: 1 for all weights ";
// Shared by both file-based functions, where x, y and weight are picked out of the file by name
// instead of being passed as ranges.
constexpr const char* filename =
    " Input data file name. The first line of the file is the header line with variable names ";
constexpr const char* xNames = " Independent variable names in one row or one column ";
constexpr const char* yName = " Dependent variable name ";
constexpr const char* weightName = " Optional: weight variable name. Default: 1 for all weights ";
// The delimiter cell is turned into one separator character by parse_delimiter in from_file.
constexpr const char* delimiter =
    " Optional: one character delimiter. 't' for a tab and 's' for a space. If the input is a string, its first "
    "character is used. Default: comma for comma-separated-value (.csv) file ";
}  // namespace boosting_help

namespace {

using boosting_builder = CellMatrix (*)(const std::vector<std::string>&, const row_matrix&, const std::string&,
                                        const std::vector<double>&, const std::string&, const std::vector<double>&,
                                        const CellMatrix&);

// Reads the x, y and weight ranges into one xyw_inputs record, then hands its names and columns to
// the model builder. The configuration range is passed through unread, so its parsing is up to the
// builder.
CellMatrix from_ranges(boosting_builder build, const CellMatrix& x, const CellMatrix& y, const CellMatrix& config,
                       const CellMatrix& weight) {
    // Uses xyw_records::all, the same setting as from_file, so both input paths give the builder
    // the same kind of inputs.
    const xyw_inputs d = read_xyw_inputs(x, y, weight, xyw_records::all);
    return build(d.x_names, d.x, d.y_name, d.y, d.w_name, d.w, config);
}

// Loads the named x, y and weight columns from a delimited file, then calls the same builder as
// from_ranges with the same argument order.
CellMatrix from_file(boosting_builder build, const std::string& filename, const CellMatrix& xNames,
                     const CellMatrix& yName, const CellMatrix& config, const CellMatrix& weightName,
                     const CellMatrix& delimiter) {
    // The separator is parsed before the file is opened, because load_xyw_inputs needs it to split
    // every line, the header included.
    const char separator = parse_delimiter(delimiter);
    const xyw_inputs d = load_xyw_inputs(filename, separator, xNames, yName, weightName, xyw_records::all);
    return build(d.x_names, d.x, d.y_name, d.y, d.w_name, d.w, config);
}

}  // namespace

// The only difference between the logistic and least-squares worksheet functions is the builder
// passed in: boosting_tree here, ls_boosting_tree for least squares.
CellMatrix tree_boosting_logistic_reg(const CellMatrix& x, const CellMatrix& y, const CellMatrix& boostingTreeConfig,
                                      const CellMatrix& weight) {
    return from_ranges(boosting_tree, x, y, boostingTreeConfig, weight);
}

CellMatrix tree_boosting_logistic_reg_from_file(const std::string& filename, const CellMatrix& xNames,
                                                const CellMatrix& yName, const CellMatrix& boostingTreeConfig,
                                                const CellMatrix& weightName, const CellMatrix& delimiter) {
    return from_file(boosting_tree, filename, xNames, yName, boostingTreeConfig, weightName, delimiter);
}

CellMatrix tree_boosting_ls_reg(const CellMatrix& x, const CellMatrix& y, const CellMatrix& boostingTreeConfig,
                                const CellMatrix& weight) {
    return from_ranges(ls_boosting_tree, x, y, boostingTreeConfig, weight);
}

CellMatrix tree_boosting_ls_reg_from_file(const std::string& filename, const CellMatrix& xNames,
                                          const CellMatrix& yName, const CellMatrix& boostingTreeConfig,
                                          const CellMatrix& weightName, const CellMatrix& delimiter) {
    return from_file(ls_boosting_tree, filename, xNames, yName, boostingTreeConfig, weightName, delimiter);
}

// Each registration lists its arguments in the same order as the C++ parameters. range marks cell
// inputs and text marks the filename string. The logistic functions use the x_of and y_of wording.
VELQUOR_FUNCTION(tree_boosting_logistic_reg, " Builds a logistic regression boosting tree model given a data table ",
                 range("x", boosting_help::x_of), range("y", boosting_help::y_of),
                 range("boostingTreeConfig", boosting_help::config), range("weight", boosting_help::weight))

VELQUOR_FUNCTION(tree_boosting_logistic_reg_from_file,
                 " Builds a logistic regression boosting tree model given a data file ",
                 text("filename", boosting_help::filename), range("xNames", boosting_help::xNames),
                 range("yName", boosting_help::yName), range("boostingTreeConfig", boosting_help::config),
                 range("weightName", boosting_help::weightName), range("delimiter", boosting_help::delimiter))

VELQUOR_FUNCTION(tree_boosting_ls_reg, " Builds a least square boosting tree model given a data table ",
                 range("x", boosting_help::x), range("y", boosting_help::y),
                 range("boostingTreeConfig", boosting_help::config), range("weight", boosting_help::weight))

VELQUOR_FUNCTION(tree_boosting_ls_reg_from_file, " Builds a least square boosting tree model given a data file ",
                 text("filename", boosting_help::filename), range("xNames", boosting_help::xNames),
                 range("yName", boosting_help::yName), range("boostingTreeConfig", boosting_help::config),
                 range("weightName", boosting_help::weightName), range("delimiter", boosting_help::delimiter))

}  // namespace velquor
