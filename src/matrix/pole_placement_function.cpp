// pole_placement: the Bass-Gura gains and the polynomials behind them, as a report.
#include <cstdint>

#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "matrix/matrix_ii_functions.h"
#include "matrix/pole_placement.h"

namespace velquor {

namespace {

void write_coefficients(CellMatrix& table, std::size_t row, const char* label, const std::vector<double>& c) {
    table(row, 0) = label;
    for (std::size_t k = 0; k < c.size(); ++k) table(row, 1 + k) = c[k];
    table(row, 1 + c.size()) = 1.0;
}

void write_roots(CellMatrix& table, std::size_t row, const char* title, const std::vector<double>& re,
                 const std::vector<double>& im) {
    table(row, 0) = title;
    table(row + 1, 0) = "Real part";
    table(row + 1, 1) = "Imag part";
    for (std::size_t i = 0; i < re.size(); ++i) {
        table(row + 2 + i, 0) = re[i];
        table(row + 2 + i, 1) = im[i];
    }
}

}  // namespace

CellMatrix pole_placement(const CellMatrix& A, const CellMatrix& B, const CellMatrix& poles) {
    const row_matrix a = range_to_matrix(A);
    const std::size_t n = a.size();
    const std::vector<double> b = range_as_vector(B);
    std::vector<double> pr, pi;
    if (poles.ColumnsInStructure() == 1) {
        pr = range_as_vector(poles);
        pi.assign(pr.size(), 0.0);
    } else if (poles.ColumnsInStructure() == 2) {
        column_j_to_vector(poles, 0, pr);
        column_j_to_vector(poles, 1, pi);
    } else {
        throw velquor::error(
            "The poles must be input in one column for real numbers or two columns for complex numbers");
    }
    if (b.size() != n) throw velquor::error("The numbers of rows of matrix A and matrix B must be the same");
    if (pr.size() != n) throw velquor::error("The number of rows of matrix A and the number of poles must be the same");
    // The eigen solver and the products read n entries of every row of A: a non-square A would
    // be read past its rows' ends or have columns silently ignored.
    if (A.ColumnsInStructure() != n) throw velquor::error("Input matrix A must be a square matrix");
    // Two lists of n roots, two polynomials of n + 1 coefficients after their label and the gains,
    // held to the sheet before the poles are placed.
    const std::uint64_t rows = 2 * static_cast<std::uint64_t>(n) + 18, columns = static_cast<std::uint64_t>(n) + 2;
    check_result_fits_sheet(rows, columns);

    const pole_placement_result r = place_poles(a, b, pr, pi);
    CellMatrix table(rows, columns);
    table(0, 0) = "Pole placement";
    table(2, 0) = "Solve the gains K given the poles of det(sI - (A - BK)) = p(s)";
    write_roots(table, 4, "Eigenvalues of A", r.eigen_real, r.eigen_imag);
    table(n + 7, 0) = "det(sI - A) = c0 + c1*s + ... + c_(n-1)*s^(n-1) + s^n";
    write_coefficients(table, n + 8, "The coefficients of characteristic polynomial: c", r.c);
    write_roots(table, n + 10, "Eigenvalues of A - BK", pr, pi);
    table(2 * n + 13, 0) = "det(sI - (A - BK)) = a0 + a1*s + ... + a_(n-1)*s^(n-1) + s^n";
    write_coefficients(table, 2 * n + 14, "The coefficients of characteristic polynomial: a", r.a);
    table(2 * n + 16, 0) = "The gains K";
    for (std::size_t j = 0; j < n; ++j) table(2 * n + 17, j) = r.gains[j];
    return table;
}

VELQUOR_FUNCTION(pole_placement, " Calculates the gains K for the pole placement ", range("A", " Input matrix A "),
                 range("B", " Input matrix B "),
                 range("poles", " Desired poles. The first column is for the real parts and the second column "
                                "(optional) is for the imaginary parts of the poles "))

}  // namespace velquor
