/*
 * Spreadsheet functions that return the points and weights of an n-point Gauss-Legendre,
 * Gauss-Laguerre or Gauss-Hermite rule. Each one reads and checks its inputs, and checks that the
 * (n + 1) x 3 table fits the sheet before computing the rule. It then writes a title row followed
 * by one numbered row per point.
 */
#include <cstdint>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "numeric/gauss_rule_functions.h"
#include "numeric/gauss_rules.h"

namespace velquor {

namespace {

int read_num_points(const CellMatrix& numPoints) {
    static const char* const message = "Input numPoints must be an integer larger than 1";
    int n = 0;
    arg_to_int_required(numPoints, n, message);
    // An integer of 1 or less gets the same message as a non-integer, so numPoints = 1 is
    // rejected.
    if (n <= 1) throw velquor::error(message);
    return n;
}

// rule_table's size for n points, held to the sheet before the rule is computed.
constexpr std::uint64_t rule_columns = 3;
// The row count is formed in 64 bits, so n = INT_MAX gives INT_MAX + 1 rows without int overflow.
void check_rule_table_fits(int n) { check_result_fits_sheet(static_cast<std::uint64_t>(n) + 1, rule_columns); }

CellMatrix rule_table(const char* title, const gauss_rule& rule) {
    const std::size_t n = rule.abscissas.size();
    CellMatrix table(n + 1, rule_columns);
    table(0, 0) = title;
    table(0, 1) = "Abscissas";
    table(0, 2) = "Weights";
    for (std::size_t i = 0; i < n; ++i) {
        // Points are numbered from 1 in the first column.
        table(i + 1, 0) = i + 1;
        table(i + 1, 1) = rule.abscissas[i];
        table(i + 1, 2) = rule.weights[i];
    }
    return table;
}

}  // namespace

CellMatrix gauss_legendre(const CellMatrix& numPoints, const CellMatrix& lower, const CellMatrix& upper) {
    const int n = read_num_points(numPoints);
    double a = 0.0, b = 0.0;
    arg_to_double_required(lower, a, "Input lower must be a number");
    arg_to_double_required(upper, b, "Input upper must be a number");
    // Written as !(a < b) so that equal bounds and NaN bounds are both rejected.
    if (!(a < b)) throw velquor::error("Input lower must be less than input upper");
    check_rule_table_fits(n);
    return rule_table("Gauss_Legendre", gauss_legendre_rule(n, a, b));
}

CellMatrix gauss_laguerre(const CellMatrix& numPoints) {
    const int n = read_num_points(numPoints);
    check_rule_table_fits(n);
    // An alpha of 0 gives the plain Laguerre weight.
    return rule_table("Gauss_Laguerre", gauss_laguerre_rule(n, 0.0));
}

CellMatrix gauss_hermite(const CellMatrix& numPoints) {
    const int n = read_num_points(numPoints);
    check_rule_table_fits(n);
    return rule_table("Gauss_Hermite", gauss_hermite_rule(n));
}

VELQUOR_FUNCTION(gauss_legendre, " Generates the abscissas and weights of the Gauss-Legendre n-point quadrature formula ",
                 range("numPoints", " The number of points "), range("lower", " Lower boundary "),
                 range("upper", " Upper boundary "))
VELQUOR_FUNCTION(gauss_laguerre, " Generates the abscissas and weights of the Gauss-Laguerre n-point quadrature formula ",
                 range("numPoints", " The number of points "))
VELQUOR_FUNCTION(gauss_hermite, " Generates the abscissas and weights of the Gauss-Hermite n-point quadrature formula ",
                 range("numPoints", " The number of points "))

}  // namespace velquor
