// linear_reg_piecewise and linear_reg_piecewise_from_file. The fit is unweighted: a weight is
// read (and, on the sheet, checked) but takes no part.
#include <string>
#include <vector>

#include "addin/frame.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "models/eval/xyw_inputs.h"
#include "models/regression/piecewise_reg.h"
#include "models/regression/regression_functions.h"

namespace velquor {

namespace {

CellMatrix fit(const xyw_inputs& d) {
    CellMatrix result;
    do_linear_reg_piecewise(d.x_names, d.x, d.y, result);
    return result;
}

}  // namespace

CellMatrix linear_reg_piecewise(const CellMatrix& x, const CellMatrix& y, const CellMatrix& weight) {
    return fit(read_xyw_inputs(x, y, weight, xyw_records::all));
}

CellMatrix linear_reg_piecewise_from_file(const std::string& filename, const CellMatrix& xNames,
                                          const CellMatrix& yName, const CellMatrix& weightName,
                                          const CellMatrix& delimiter) {
    const char separator = parse_delimiter(delimiter);
    return fit(load_xyw_inputs(filename, separator, xNames, yName, weightName, xyw_records::all));
}

VELQUOR_FUNCTION(linear_reg_piecewise, " Builds a two-segment piecewise linear regression model for each variable ",
                 range("x", " Input data for independent variables with headers in the first row "),
                 range("y", " Input data for dependent variable with header in the first row "),
                 range("weight", " Optional: input data of weight variable with header in the first row. "
                                 "Default: 1 for all weights "))

VELQUOR_FUNCTION(linear_reg_piecewise_from_file,
                 " Builds a two-segment piecewise linear regression model for each variable ",
                 text("filename", " Input data file name. The first line of the file is the header line with "
                                  "variable names "),
                 range("xNames", " Independent variable names in one row or one column "),
                 range("yName", " Dependent variable name "),
                 range("weightName", " Optional: weight variable name. Default: 1 for all weights "),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the "
                                    "input is a string, its first character is used. Default: comma for "
                                    "comma-separated-value (.csv) file "))

}  // namespace velquor
