// linear_reg_forward_select and linear_reg_forward_select_from_file: argument checks, then the core.
#include <string>
#include <vector>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "models/eval/xyw_inputs.h"
#include "models/regression/complete_records.h"
#include "models/regression/linear_reg_report.h"
#include "models/regression/regression_functions.h"

namespace velquor {

namespace {

// Validates the user arguments shared by both entry points, then hands the parsed values to
// do_linear_reg_forward_select. Each check throws a velquor::error with the message shown to the
// user.
CellMatrix select(const std::vector<std::string>& x_names, const row_matrix& x, const std::vector<double>& y,
                  const std::vector<double>& w, const CellMatrix& pvalue, const CellMatrix& steps,
                  const CellMatrix& startsWith) {
    // Runs before the argument checks, so a data problem is reported ahead of a bad pvalue or
    // steps argument.
    require_complete_records(x);
    const std::string pvalue_message = "pvalue must be between 0 and 1";
    double p = 0;
    arg_to_double_required(pvalue, p, pvalue_message);
    // Written as a negated range test so that a NaN, which fails both comparisons, is rejected
    // too; 0 and 1 themselves are accepted.
    if (!(p >= 0.0 && p <= 1.0)) throw velquor::error(pvalue_message);
    const std::string steps_message = "steps must be a positive integer";
    int max_steps = 0;
    arg_to_int_required(steps, max_steps, steps_message);
    // Zero or negative limits are rejected; the limit counts only selected variables, not the
    // forced ones.
    if (max_steps < 1) throw velquor::error(steps_message);
    std::vector<std::string> start_names;
    // An empty startsWith argument leaves start_names empty, meaning no variable is forced into
    // the model.
    if (!is_empty_argument(startsWith)) range_to_string_vector(startsWith, start_names, "startsWith variable names");
    CellMatrix result;
    do_linear_reg_forward_select(x_names, x, y, w, p, max_steps, start_names, result);
    return result;
}

}  // namespace

// Reads headers and values from the x, y and optional weight ranges into one xyw_inputs, then
// applies the same checks as the file variant.
CellMatrix linear_reg_forward_select(const CellMatrix& x, const CellMatrix& y, const CellMatrix& pvalue,
                                     const CellMatrix& steps, const CellMatrix& startsWith,
                                     const CellMatrix& weight) {
    const xyw_inputs d = read_xyw_inputs(x, y, weight);
    return select(d.x_names, d.x, d.y, d.w, pvalue, steps, startsWith);
}

// Parses the delimiter before loading so that the file is split with it. Only the named x, y and
// weight columns are loaded, then the shared checks run.
CellMatrix linear_reg_forward_select_from_file(const std::string& filename, const CellMatrix& xNames,
                                               const CellMatrix& yName, const CellMatrix& pvalue,
                                               const CellMatrix& steps, const CellMatrix& startsWith,
                                               const CellMatrix& weightName, const CellMatrix& delimiter) {
    const char separator = parse_delimiter(delimiter);
    const xyw_inputs d = load_xyw_inputs(filename, separator, xNames, yName, weightName);
    return select(d.x_names, d.x, d.y, d.w, pvalue, steps, startsWith);
}

// Registers both worksheet functions with their argument help texts; the argument names and order
// match the C++ signatures above.
VELQUOR_FUNCTION(linear_reg_forward_select, " Builds a linear regression model by forward selection ",
                 range("x", " Input data of independent variables with headers in the first row "),
                 range("y", " Input data of dependent variable with header in the first row "),
                 range("pvalue", " p-value for the criteria for forward selection "),
                 range("steps", " Maximum number of variables to be selected, excluding startsWith variables "),
                 range("startsWith", " Optional: the names of variables which must be included in variable "
                                     "selection at the beginning. Default: empty "),
                 range("weight", " Optional: input data of weight variable with header in the first row. "
                                 "Default: 1 for all weights "))

VELQUOR_FUNCTION(linear_reg_forward_select_from_file, " Builds a linear regression model by forward selection ",
                 text("filename", " Input data file name. The first line of the file is the header line with "
                                  "variable names "),
                 range("xNames", " Independent variable names in one row or one column "),
                 range("yName", " Dependent variable name "),
                 range("pvalue", " p-value for forward selection "),
                 range("steps", " Maximum number of variables to be selected, excluding startsWith variables "),
                 range("startsWith", " Optional: the names of variables which must be included in variable "
                                     "selection at the beginning "),
                 range("weightName", " Optional: weight variable name. Default: 1 for all weights "),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the "
                                    "input is a string, its first character is used. Default: comma for "
                                    "comma-separated-value (.csv) file "))

}  // namespace velquor
