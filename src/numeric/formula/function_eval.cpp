/*
 * Evaluates a formula for every data row of a table whose first row names the variables. The
 * result is one column with the formula text above the values.
 */
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/table_converters.h"
#include "numeric/formula/formula_argument.h"
#include "numeric/formula/formula_functions.h"
#include "numeric/formula/generic_function.h"

namespace velquor {

CellMatrix function_eval(const CellMatrix& func, const CellMatrix& x) {
    const std::string formula = formula_argument(func);
    std::vector<std::string> names;
    row_matrix rows;
    range_to_table(x, names, rows);
    // Header names are trimmed so that a header cell like " x " still matches the formula's x.
    for (std::string& name : names) trim_string(name, 0);

    // Compiled before any row runs, so a failure never leaves a partial column.
    GenericFunction f(formula, names, false, "x");
    CellMatrix result(rows.size() + 1, 1);
    result(0, 0) = formula;
    // Data row i goes to result row i + 1, below the formula text.
    for (std::size_t i = 0; i < rows.size(); ++i) result(i + 1, 0) = f.value(rows[i]);
    return result;
}

VELQUOR_FUNCTION(function_eval, " Evaluates a function given arguments ",
                 range("func", " An expression for a function in one column. Use semicolons to separate "
                               "sub-expressions. For example, z1 := x*x + y*y; z2 := x*x - y*y; sin(z1) + cos(z2) "),
                 range("x", " A table of the arguments of a function with variable names in the first row "))

}  // namespace velquor
