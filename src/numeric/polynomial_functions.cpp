/*
 * Worksheet functions over the coefficient-vector polynomials of polynomials.h: one lists the
 * roots of a polynomial, the other multiplies two. Each reads its ranges into vectors of doubles
 * ascending by power, calls the numeric routine and lays out the result under a heading row.
 */
#include "numeric/polynomial_functions.h"

#include <cstdint>

#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "numeric/polynomials.h"

namespace velquor {

CellMatrix poly_roots(const CellMatrix& coefs) {
    std::vector<double> coefficients;
    range_to_vector(coefs, coefficients, "Input coefficients must be numbers");
    const row_matrix roots = polynomial_roots(coefficients);
    // One heading row plus a row per root. The root count is the degree left after
    // polynomial_roots drops negligible top coefficients, so it can be less than the input count
    // minus one.
    CellMatrix table(roots.size() + 1, 3);
    table(0, 0) = "Roots";
    table(0, 1) = "Real";
    table(0, 2) = "Imag";
    for (std::size_t k = 0; k < roots.size(); ++k) {
        table(k + 1, 0) = "x" + int_to_string(static_cast<int>(k + 1));
        table(k + 1, 1) = roots[k][0];
        table(k + 1, 2) = roots[k][1];
    }
    return table;
}

CellMatrix poly_prod(const CellMatrix& a, const CellMatrix& b) {
    // Each message serves both the conversion and the empty check that follows, so the user sees
    // one text per input.
    static const char* const a_message = "Input coefficients a must be numbers";
    static const char* const b_message = "Input coefficients b must be numbers";
    std::vector<double> va, vb;
    range_to_vector(a, va, a_message);
    range_to_vector(b, vb, b_message);
    // A range of one row without cells reads as no coefficients.
    if (va.empty()) throw velquor::error(a_message);
    if (vb.empty()) throw velquor::error(b_message);
    // A heading, the na + nb - 1 coefficients of the product and an empty row, before the product.
    const std::uint64_t rows = static_cast<std::uint64_t>(va.size()) + vb.size() + 1, columns = 2;
    check_result_fits_sheet(rows, columns);
    const std::vector<double> product = poly_multiply(va, vb);
    CellMatrix table(rows, columns);
    table(0, 0) = "Power";
    table(0, 1) = "Coefficient";
    for (std::size_t k = 0; k < product.size(); ++k) {
        table(k + 1, 0) = k;
        table(k + 1, 1) = product[k];
    }
    return table;
}

VELQUOR_FUNCTION(poly_roots, " Finds all roots given real coefficients of a polynomial ",
                 range("coefs", " Real coefficients of a polynomial. n+1 cofficients of c0 + c1 x + c2 x^2 + ... + cn x^n "))
VELQUOR_FUNCTION(poly_prod, " Computes the coefficients of the product of two polynomials ",
                 range("a", " Real coefficients of a polynomial. m+1 cofficients of a_0 + a_1 x + a_2 x^2 + ... + a_m x^m "),
                 range("b", " Real coefficients of a polynomial. n+1 cofficients of b_0 + b_1 x + b_2 x^2 + ... + b_n x^n "))

}  // namespace velquor
