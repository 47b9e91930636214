// linear_reg, linear_reg_nz, poly_reg and linear_reg_from_file: argument checks, then the core.
#include <string>
#include <vector>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/xyw_readers.h"
#include "core/error.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "models/eval/xyw_inputs.h"
#include "models/regression/linear_reg_report.h"
#include "models/regression/regression_functions.h"
#include "models/regression/ridge_constants.h"

namespace velquor {

namespace {

// Shared message for a lambda whose length is neither 1 nor the number of x columns.
const char* const k_lambda_size_x = "The size of ridge constants lambda must be either 1 or the same size as x";
const char* const k_too_few_records =
    "Cannot perform linear regression when the number of data points is less than or equal to the number of "
    "variables";

// Needs strictly more rows than x columns because the intercept adds one parameter; three
// variables therefore need at least four rows.
void require_more_records_than_variables(const xyw_inputs& d) {
    if (d.x.size() <= d.x_names.size()) throw velquor::error(k_too_few_records);
}

// Forwards the function name to do_linear_reg; the name picks the cached model type there and ends
// the report.
CellMatrix fit(const std::string& name, const xyw_inputs& d, const std::vector<double>& lambda) {
    CellMatrix result;
    do_linear_reg(name, d.x_names, d.x, d.y, d.w, lambda, result);
    return result;
}

}  // namespace

CellMatrix linear_reg(const CellMatrix& x, const CellMatrix& y, const CellMatrix& weight, const CellMatrix& lambda) {
    const xyw_inputs d = read_xyw_inputs(x, y, weight);
    // Ridge constants are validated against the x column count before the record count is checked,
    // so a bad lambda is reported first.
    const std::vector<double> ridge = read_ridge_constants(lambda, d.x_names.size(), k_lambda_size_x);
    require_more_records_than_variables(d);
    return fit("linear_reg", d, ridge);
}

CellMatrix linear_reg_nz(const CellMatrix& x, const CellMatrix& y, const CellMatrix& weight,
                         const CellMatrix& lambda) {
    xyw_inputs d = read_xyw_inputs(x, y, weight);
    // Zero-y rows are dropped before the record count check, so the check applies to the rows that
    // will actually be fitted.
    drop_zero_y(d);
    const std::vector<double> ridge = read_ridge_constants(lambda, d.x_names.size(), k_lambda_size_x);
    require_more_records_than_variables(d);
    return fit("linear_reg_nz", d, ridge);
}

CellMatrix poly_reg(const CellMatrix& x, const CellMatrix& y, const CellMatrix& numDegree, const CellMatrix& weight,
                    const CellMatrix& lambda) {
    // Shape is checked on the raw ranges before reading, since one x column becomes every power
    // column.
    if (x.ColumnsInStructure() != 1) throw velquor::error("Input x must be in one column");
    if (y.ColumnsInStructure() != 1) throw velquor::error("Input y must be in one column");
    xyw_inputs d = read_xyw_inputs(x, y, weight);
    const std::string degree_message = "Input numDegree must be a positive integer";
    int degree = 0;
    arg_to_int_required(numDegree, degree, degree_message);
    if (degree < 1) throw velquor::error(degree_message);
    // The degree must be below the row count because degree columns plus an intercept need more
    // rows than columns; five rows allow degree 1 to 4.
    if (static_cast<std::size_t>(degree) >= d.x.size())
        throw velquor::error("Input numDegree must be less than the number of data points");
    // Lambda is sized by degree because each power becomes one x column of the fit.
    const std::vector<double> ridge = read_ridge_constants(
        lambda, static_cast<std::size_t>(degree),
        "The size of ridge constants lambda must be either 1 or the same size as numDegree");

    // Powers 1 .. degree of the one x column, each the previous one times x, in place.
    const std::string base_name = d.x_names.at(0);
    // Names become base_1 to base_degree, one per power, matching the columns built below.
    d.x_names.clear();
    for (int k = 1; k <= degree; ++k) d.x_names.push_back(base_name + "_" + int_to_string(k));
    for (auto& row : d.x) {
        const double v = row[0];
        // Resizing keeps row[0] = v, and each later entry is the previous one times v. For v = 2
        // and degree 3 the row becomes 2, 4, 8.
        row.resize(static_cast<std::size_t>(degree));
        for (std::size_t k = 1; k < row.size(); ++k) row[k] = row[k - 1] * v;
    }
    return fit("poly_reg", d, ridge);
}

CellMatrix linear_reg_from_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                                const CellMatrix& weightName, const CellMatrix& lambda, const CellMatrix& delimiter) {
    // The delimiter is parsed first because the load needs it to split lines into the named
    // columns.
    const char separator = parse_delimiter(delimiter);
    const xyw_inputs d = load_xyw_inputs(filename, separator, xNames, yName, weightName);
    // The core needs a row to know the width; with rows at or below the variable count the
    // dependency check answers (or, under ridge constants, the fit is tried).
    if (d.x.empty()) throw velquor::error("Number of non-missing records in input data is 0");
    // There is no rows-above-variables check here, unlike linear_reg; small samples go to the
    // dependency check or, with ridge constants, to the fit.
    const std::vector<double> ridge = read_ridge_constants(lambda, d.x_names.size(), k_lambda_size_x);
    return fit("linear_reg_from_file", d, ridge);
}

// Help texts shared by the four registrations below.
#define VQ_LAMBDA_HELP                                                                                           \
    " Optional: a number or vector of ridge constants for ridge regression; if given a vector, the size must " \
    "match with x. Default: 0 "
#define VQ_WEIGHT_HELP \
    " Optional: input data of weight variable with header in the first row. Default: 1 for all weights "

// Registers the four worksheet functions with their argument help; argument order matches the C++
// signatures above.
VELQUOR_FUNCTION(linear_reg, " Builds a linear regression model ",
                 range("x", " Input data of independent variables with headers in the first row "),
                 range("y", " Input data of dependent variable with header in the first row "),
                 range("weight", VQ_WEIGHT_HELP), range("lambda", VQ_LAMBDA_HELP))

VELQUOR_FUNCTION(linear_reg_nz, " Builds a linear regression model by excluding zero y ",
                 range("x", " Input data of independent variables with headers in the first row "),
                 range("y", " Input data of dependent variable with header in the first row "),
                 range("weight", VQ_WEIGHT_HELP), range("lambda", VQ_LAMBDA_HELP))

VELQUOR_FUNCTION(poly_reg, " Builds a polynomial regression model ",
                 range("x", " Input data of independent variable with header in the first row "),
                 range("y", " Input data of dependent variable with header in the first row "),
                 range("numDegree", " Input data of the degree of the polynomial to fit "),
                 range("weight", VQ_WEIGHT_HELP), range("lambda", VQ_LAMBDA_HELP))

VELQUOR_FUNCTION(linear_reg_from_file, " Builds a linear regression model ",
                 text("filename", " Input data file name. The first line of the file is the header line with "
                                  "variable names "),
                 range("xNames", " Independent variable names in one row or one column "),
                 range("yName", " Dependent variable name "),
                 range("weightName", " Optional: weight variable name. Default: 1 for all weights "),
                 range("lambda", VQ_LAMBDA_HELP),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the "
                                    "input is a string, its first character is used. Default: comma for "
                                    "comma-separated-value (.csv) file "))

}  // namespace velquor
