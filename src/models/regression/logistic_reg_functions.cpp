// logistic_reg and logistic_reg_from_file: read the data, then the common builder.
#include <string>
#include <vector>

#include "addin/frame.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "models/eval/xyw_inputs.h"
#include "models/regression/logistic_report.h"
#include "models/regression/logistic_reg_functions.h"

namespace velquor {

// Reads the three ranges into one xyw_inputs and hands every part to do_logistic_reg. That call
// fills result with the model handle and report, or with one cell of text when no model is built.
// has_weight decides whether the weight columns appear in the response profile.
CellMatrix logistic_reg(const CellMatrix& x, const CellMatrix& y, const CellMatrix& weight) {
    const xyw_inputs d = read_xyw_inputs(x, y, weight);
    CellMatrix result;
    do_logistic_reg(d.x_names, d.x, d.y_name, d.y, d.w_name, d.w, d.has_weight, result);
    return result;
}

// The delimiter is parsed before the file is read, since load_xyw_inputs splits the file with it.
// From there the path is the same as in logistic_reg, so both variants give the same report
// layout.
CellMatrix logistic_reg_from_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                                  const CellMatrix& weightName, const CellMatrix& delimiter) {
    const char separator = parse_delimiter(delimiter);
    const xyw_inputs d = load_xyw_inputs(filename, separator, xNames, yName, weightName);
    CellMatrix result;
    do_logistic_reg(d.x_names, d.x, d.y_name, d.y, d.w_name, d.w, d.has_weight, result);
    return result;
}

// The argument descriptions follow the parameter order of logistic_reg: x, y, then the optional
// weight.
VELQUOR_FUNCTION(logistic_reg, " Builds a logistic regression model ",
                 range("x", " Input data of independent variables with headers in the first row "),
                 range("y", " Input data of binary dependent variable with header in the first row "),
                 range("weight", " Optional: input data of weight variable with header in the first row. Default: 1 "
                                 "for all weights "))

VELQUOR_FUNCTION(logistic_reg_from_file, " Builds a logistic regression model given a data file ",
                 text("filename", " Input data file name. The first line of the file is the header line with "
                                  "variable names "),
                 range("xNames", " Independent variable names in one row or one column "),
                 range("yName", " Binary dependent variable name "),
                 range("weightName", " Optional: weight variable name. Default: 1 for all weights "),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the "
                                    "input is a string, its first character is used. Default: comma for "
                                    "comma-separated-value (.csv) file "))

}  // namespace velquor
