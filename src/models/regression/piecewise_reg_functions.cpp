// linear_reg_piecewise and linear_reg_piecewise_from_file. The fit is unweighted: a weight is
// read (and, on the sheet, checked) but takes no part.
#include <string>
#include <vector>

#include "addin/frame.h"
#include "addin/report_table.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "models/eval/xyw_inputs.h"
#include "models/regression/piecewise_reg.h"
#include "models/regression/regression_functions.h"
#include "models/regression/regression_models.h"

namespace velquor {

namespace {

// Caches the model and writes the (p + 7) x 10 report.
void report_piecewise_reg(const piecewiseLinearRegResult& model, CellMatrix& result) {
    // The table is 10 columns wide: the number and the name, then the piecewise_columns values of
    // the variable's segment row in stored order. The rows hold the handle at 0, the title at 2,
    // the header at 4, the variables at 5 to 4 + p, one blank row, and the end marker at p + 6.
    const std::vector<std::string>& x_names = model.x_names;
    const std::size_t p = x_names.size();
    const std::string handle = cache_new_model<piecewiseLinearRegModel>(model);
    reset_output_table(result, static_cast<uint32_t>(p + 7), 10);
    result(0, 0) = handle;
    result(2, 0) = "Summary of Importance of Variables";
    const char* const titles[] = {"#",       "Variable",    "Freq 1",  "Freq 2",      "Intersect",
                                  "Intercept 1", "Slope 1", "Intercept 2", "Slope 2", "R-Square"};
    for (std::size_t c = 0; c < 10; ++c) result(4, c) = titles[c];
    for (std::size_t i = 1; i <= p; ++i) {
        // Variables are numbered from 1; a variable without a recorded split has its not-a-number
        // row written into columns 2 to 9 as it stands.
        result(4 + i, 0) = static_cast<double>(i);
        result(4 + i, 1) = x_names[i - 1];
        for (std::size_t c = 0; c < piecewise_columns; ++c) result(4 + i, 2 + c) = model.segments[i - 1][c];
    }
    result(p + 6, 0) = end_of_output_marker + "Piecewise Linear Reg";
}

// Fits, caches a piecewiseLinearRegModel and writes the (p + 7) x 10 report. X needs a row.
void do_linear_reg_piecewise(const std::vector<std::string>& x_names, const row_matrix& X,
                             const std::vector<double>& y, CellMatrix& result) {
    // The fit throws on incomplete records or mismatched sizes before anything is cached or
    // written.
    report_piecewise_reg(fit_piecewise_linear_reg_model(x_names, X, y), result);
}

CellMatrix fit(const xyw_inputs& d) {
    CellMatrix result;
    do_linear_reg_piecewise(d.x_names, d.x, d.y, result);
    return result;
}

}  // namespace

CellMatrix linear_reg_piecewise(const CellMatrix& x, const CellMatrix& y, const CellMatrix& weight) {
    // Both variants pass xyw_records::all to the reader, so the sheet and the file select records
    // the same way before the fit's own check for complete records.
    return fit(read_xyw_inputs(x, y, weight, xyw_records::all));
}

CellMatrix linear_reg_piecewise_from_file(const std::string& filename, const CellMatrix& xNames,
                                          const CellMatrix& yName, const CellMatrix& weightName,
                                          const CellMatrix& delimiter) {
    const char separator = parse_delimiter(delimiter);
    // The delimiter is parsed before loading, as the reader splits the file with it.
    return fit(load_xyw_inputs(filename, separator, xNames, yName, weightName, xyw_records::all));
}

// The argument descriptions follow the parameter order of linear_reg_piecewise.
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
