// pls_reg and pls_reg_from_file: the data first, then ncc, then the core.
#include <string>
#include <vector>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/report_table.h"
#include "core/error.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "models/eval/xyw_inputs.h"
#include "models/regression/complete_records.h"
#include "models/regression/pls_reg.h"
#include "models/regression/regression_anova_rows.h"
#include "models/regression/regression_functions.h"
#include "models/regression/regression_models.h"

namespace velquor {

namespace {

// Caches the model and writes the p + 24 row report.
void report_pls_reg(const plsRegResult& model, CellMatrix& result) {
    // p counts the x variables, num_params less the intercept. The report has p + 24 rows: with p
    // = 3 that is 27 rows, variables in rows 22 to 24, row 25 blank and the end marker in row 26.
    const regressionStats& s = model.stats;
    const int n = s.num_records, p = s.num_params - 1;
    // The model is cached before anything is written, and its handle goes in the first cell of the
    // report.
    const std::string handle = cache_new_model<plsRegModel>(model);
    reset_output_table(result, static_cast<uint32_t>(p + 24), 6);
    result(0, 0) = handle;
    result(2, 0) = "Analysis of Variance";
    result(4, 0) = "Number of records";
    result(4, 1) = n;
    result(5, 0) = "Number of variables";
    result(5, 1) = p;
    // false: the SSE mean stays the plain quotient even when no error degrees of freedom are left.
    write_regression_anova_rows(result, s, false);
    result(18, 0) = "Model Parameter Estimates";
    result(20, 0) = "#";
    result(20, 1) = "Variable";
    result(20, 2) = "Estimate";
    result(21, 0) = 0;
    result(21, 1) = "Intercept";
    // The estimates hold the slopes first and the intercept last, so the intercept is read from
    // index p but listed first, as row 21 numbered 0.
    result(21, 2) = model.estimates[static_cast<std::size_t>(p)];
    for (int i = 1; i <= p; ++i) {
        result(21 + i, 0) = i;
        result(21 + i, 1) = model.x_names[static_cast<std::size_t>(i - 1)];
        result(21 + i, 2) = model.estimates[static_cast<std::size_t>(i - 1)];
    }
    // The marker row closes the report so the last written row is always p + 23.
    result(p + 23, 0) = end_of_output_marker + "pls_reg";
}

// Fits, caches a plsRegModel and writes the p + 24 row report. X needs at least one row.
void do_pls_reg(const std::vector<std::string>& x_names, const row_matrix& X, const std::vector<double>& y,
                const std::vector<double>& w, int ncc, CellMatrix& result) {
    report_pls_reg(fit_pls_reg_model(x_names, X, y, w, ncc), result);
}

CellMatrix fit(const std::vector<std::string>& x_names, const row_matrix& x, const std::vector<double>& y,
               const std::vector<double>& w, const CellMatrix& ncc) {
    // Only x is checked here; y and w pass straight on to the fit.
    require_complete_records(x);
    // One message covers both a value that does not convert to an integer and one below 1, such as
    // 0. The upper bound, no more components than variables, is checked inside the fit.
    const std::string message = "ncc must be a positive integer";
    int components = 0;
    arg_to_int_required(ncc, components, message);
    if (components < 1) throw velquor::error(message);
    CellMatrix result;
    do_pls_reg(x_names, x, y, w, components, result);
    return result;
}

}  // namespace

CellMatrix pls_reg(const CellMatrix& x, const CellMatrix& y, const CellMatrix& ncc, const CellMatrix& weight) {
    const xyw_inputs d = read_xyw_inputs(x, y, weight);
    return fit(d.x_names, d.x, d.y, d.w, ncc);
}

CellMatrix pls_reg_from_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                             const CellMatrix& ncc, const CellMatrix& weightName, const CellMatrix& delimiter) {
    // The delimiter is parsed before the file is opened, so a bad delimiter fails without reading
    // any data.
    const char separator = parse_delimiter(delimiter);
    const xyw_inputs d = load_xyw_inputs(filename, separator, xNames, yName, weightName);
    return fit(d.x_names, d.x, d.y, d.w, ncc);
}

VELQUOR_FUNCTION(pls_reg, " Builds a partial least square regression model ",
                 range("x", " Input data of independent variables with headers in the first row "),
                 range("y", " Input data of dependent variable with header in the first row "),
                 range("ncc", " Number of cardinal components "),
                 range("weight", " Optional: input data of weight variable with header in the first row. "
                                 "Default: 1 for all weights "))

VELQUOR_FUNCTION(pls_reg_from_file, " Builds a partial least square regression model ",
                 text("filename", " Input data file name. The first line of the file is the header line with "
                                  "variable names "),
                 range("xNames", " Independent variable names in one row or one column "),
                 range("yName", " Dependent variable name "), range("ncc", " Number of cardinal components "),
                 range("weightName", " Optional: weight variable name. Default: 1 for all weights "),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the "
                                    "input is a string, its first character is used. Default: comma for "
                                    "comma-separated-value (.csv) file "))

}  // namespace velquor
