// logistic_reg_forward_select and its file variant: read the data, check pvalue, steps and
// startsWith, then the common builder.
#include <string>
#include <vector>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "models/eval/xyw_inputs.h"
#include "models/regression/logistic_report.h"
#include "models/regression/logistic_reg_functions.h"

namespace velquor {

namespace {

// The validated selection options. has_starts_with is set only when startsWith is not an empty
// argument; otherwise starts_with stays empty.
struct selection_options {
    double pvalue = 0.0;
    int steps = 0;
    bool has_starts_with = false;
    std::vector<std::string> starts_with;
};

// In the order of the checks: pvalue, steps, startsWith.
selection_options read_options(const CellMatrix& pvalue, const CellMatrix& steps, const CellMatrix& startsWith) {
    selection_options o;
    const std::string pvalue_message = "pvalue must be between 0 and 1";
    // The negated range test below also rejects NaN. Both ends pass: pvalue 1 admits every free
    // candidate with a positive score, and pvalue 0 admits only those whose p value is exactly 0.
    arg_to_double_required(pvalue, o.pvalue, pvalue_message);
    if (!(o.pvalue >= 0.0 && o.pvalue <= 1.0)) throw velquor::error(pvalue_message);
    // Out of the int range fails with the same text (checked in the converter).
    const std::string steps_message = "steps must be a positive integer";
    arg_to_int_required(steps, o.steps, steps_message);
    // steps counts free entries only, so at least one free entry is always allowed on top of any
    // forced columns.
    if (o.steps < 1) throw velquor::error(steps_message);
    // An absent startsWith means no forced columns, which differs from giving a list of names.
    if (!is_empty_argument(startsWith)) {
        range_to_string_vector(startsWith, o.starts_with, "startsWith variable names");
        o.has_starts_with = true;
    }
    return o;
}

// The common tail of both entry points: the report is built into a fresh CellMatrix and returned
// by value.
CellMatrix select(const xyw_inputs& d, const selection_options& o) {
    CellMatrix result;
    do_logistic_reg_forward_select(d.x_names, d.x, d.y_name, d.y, d.w_name, d.w, d.has_weight, o.pvalue, o.steps,
                                   o.has_starts_with, o.starts_with, result);
    return result;
}

}  // namespace

CellMatrix logistic_reg_forward_select(const CellMatrix& x, const CellMatrix& y, const CellMatrix& pvalue,
                                       const CellMatrix& steps, const CellMatrix& startsWith,
                                       const CellMatrix& weight) {
    const xyw_inputs d = read_xyw_inputs(x, y, weight);  // the data's checks come first
    return select(d, read_options(pvalue, steps, startsWith));
}

CellMatrix logistic_reg_forward_select_from_file(const std::string& filename, const CellMatrix& xNames,
                                                 const CellMatrix& yName, const CellMatrix& pvalue,
                                                 const CellMatrix& steps, const CellMatrix& startsWith,
                                                 const CellMatrix& weightName, const CellMatrix& delimiter) {
    // The delimiter is parsed before the file is loaded. A bad delimiter is therefore reported
    // before any file or data error, and the options are checked after both.
    const char separator = parse_delimiter(delimiter);
    const xyw_inputs d = load_xyw_inputs(filename, separator, xNames, yName, weightName);
    return select(d, read_options(pvalue, steps, startsWith));
}

// Descriptions of pvalue, steps and startsWith shared by both declarations, placed in each after y
// or yName and before the weight argument, as in the parameter lists.
#define VQ_SELECTION_ARGUMENTS                                                                                   \
    range("pvalue", " p-value for forward selection "),                                                         \
        range("steps", " maximum number of variables to be selected, excluding startsWith variables "),         \
        range("startsWith", " Optional: the names of variables which must be included in variable selection at " \
                            "the beginning ")

// The argument descriptions follow the parameter order of logistic_reg_forward_select above.
VELQUOR_FUNCTION(logistic_reg_forward_select, " Logistic regression forward selection ",
                 range("x", " Input data of independent variables with headers in the first row "),
                 range("y", " Input data of dependent variable with header in the first row "),
                 VQ_SELECTION_ARGUMENTS,
                 range("weight", " Optional: input data of weight variable with header in the first row. Default: 1 "
                                 "for all weights "))

VELQUOR_FUNCTION(logistic_reg_forward_select_from_file, " Logistic regression forward selection ",
                 text("filename", " Input data file name. The first line of the file is the header line with "
                                  "variable names "),
                 range("xNames", " Independent variable names in one row or one column "),
                 range("yName", " Dependent variable name "), VQ_SELECTION_ARGUMENTS,
                 range("weightName", " Optional: weight variable name. Default: 1 for all weights "),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the "
                                    "input is a string, its first character is used. Default: comma for "
                                    "comma-separated-value (.csv) file "))

}  // namespace velquor
