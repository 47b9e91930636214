// linear_reg_piecewise and linear_reg_piecewise_from_file. The fit is unweighted: a weight is
// read (and, on the sheet, checked) but takes no part.
#include <string>
#include <vector>

#include "addin/frame.h"
#include "addin/xyw_readers.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "models/regression/piecewise_reg.h"
#include "models/regression/regression_functions.h"
#include "models/regression/xyw_inputs.h"

namespace {

CellMatrix fit(const xyw_inputs& d) {
    CellMatrix result;
    do_linear_reg_piecewise(d.x_names, d.x, d.y, result);
    return result;
}

}  // namespace

CellMatrix linear_reg_piecewise(const CellMatrix& x, const CellMatrix& y, const CellMatrix& weight) {
    xyw_inputs d;
    read_xyw(x, y, weight, d.x_names, d.x, d.y_name, d.y, d.w_name, d.w, d.weight_given);
    return fit(d);
}

CellMatrix linear_reg_piecewise_from_file(const std::string& filename, const CellMatrix& xNames,
                                          const CellMatrix& yName, const CellMatrix& weightName,
                                          const CellMatrix& delimiter) {
    const char separator = parse_delimiter(delimiter);
    xyw_inputs d;
    load_xyw_from_file(filename, separator, xNames, yName, weightName, d.x_names, d.x, d.y_name, d.y, d.w_name, d.w,
                       d.weight_given);
    return fit(d);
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
