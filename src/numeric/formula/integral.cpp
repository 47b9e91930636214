/*
 * Spreadsheet function that integrates a formula between two bounds and turns NaN and infinite
 * results into error text instead of numbers.
 */
#include <cmath>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "numeric/formula/formula_argument.h"
#include "numeric/formula/formula_functions.h"
#include "numeric/formula/generic_integral_function.h"

namespace velquor {

namespace {

CellValue integral_cell(double value) {
    // A NaN result is reported as a domain error, and +HUGE_VAL and -HUGE_VAL each get their own
    // message. Any other value is returned unchanged.
    if (std::isnan(value)) return "Error: variable values are out of the domain boundary in integral";
    if (value == HUGE_VAL) return "Error: infinity in integral";
    if (value == -HUGE_VAL) return "Error: negative infinity in integral";
    return value;
}

}  // namespace

CellMatrix integral(const CellMatrix& func, const CellMatrix& from, const CellMatrix& to) {
    const std::string formula = formula_argument(func);
    double a = 0.0;
    double b = 0.0;
    arg_to_double_required(from, a, "Input from must be a number");
    arg_to_double_required(to, b, "Input to must be a number");
    // The bounds may come in either order: from = 2, to = 0 integrates over [0, 2] and returns
    // minus that.
    return CellMatrix(integral_cell(oriented_integral(formula, a, b)));
}

VELQUOR_FUNCTION(integral, " Evaluates an 1-D integration of a function given lower and upper bounds ",
                 range("func", " An expression for an 1-D function in one column "),
                 range("from", " Lower bound of the integration range "),
                 range("to", " Upper bound of the integration range "))

}  // namespace velquor
