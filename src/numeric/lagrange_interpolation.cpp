/*
 * Worksheet function that fits the polynomial through points given as two one-column ranges. Each
 * range is read as a header name plus its numbers, and the x header becomes the variable name in
 * the written terms. Once the lengths match and the table size is checked against the sheet,
 * lagrange_coefficients gives one coefficient per point, ascending by power. Each row then shows
 * the term, its power and its coefficient.
 */
#include "numeric/lagrange_interpolation.h"

#include <cstdint>

#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "numeric/polynomials.h"

namespace velquor {

CellMatrix Lagrange_interpolation(const CellMatrix& x, const CellMatrix& y) {
    if (x.ColumnsInStructure() != 1) throw velquor::error("Input x must be in one column");
    if (y.ColumnsInStructure() != 1) throw velquor::error("Input y must be in one column");
    std::string x_name, y_name;
    std::vector<double> xs, ys;
    range_to_named_vector(x, x_name, xs);
    range_to_named_vector(y, y_name, ys);
    if (xs.size() != ys.size()) throw velquor::error("The size of input x must be the same as the size of input y");
    // No data point leaves no polynomial to report.
    if (xs.empty()) throw velquor::error("Input x and y must hold at least one data point below their headers");
    // Two heading rows, one row per coefficient (one per point) and an empty row, before the work.
    const std::uint64_t rows = static_cast<std::uint64_t>(xs.size()) + 3, columns = 3;
    // Placed before the coefficient work, which grows with the cube of the point count.
    check_result_fits_sheet(rows, columns);
    const std::vector<double> c = lagrange_coefficients(xs, ys);
    const std::size_t n = c.size();
    CellMatrix table(rows, columns);
    table(0, 0) = "Lagrange Interpolation";
    table(1, 0) = "Polynomial";
    table(1, 1) = "Power";
    table(1, 2) = "Coefficient";
    for (std::size_t k = 0; k < n; ++k) {
        table(k + 2, 0) = polynomial_term(c[k], static_cast<int>(k), x_name);
        table(k + 2, 1) = k;
        table(k + 2, 2) = c[k];
    }
    return table;
}

VELQUOR_FUNCTION(Lagrange_interpolation, " Performs Lagrange polynomial interpolation given data points ",
                 range("x", " x-values "), range("y", " y-values "))

}  // namespace velquor
