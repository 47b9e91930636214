// matrix_complex_pinv, matrix_complex_QR, matrix_complex_eigen and matrix_complex_Schur: a complex
// matrix comes as two ranges, its real and its imaginary part.
#include <cstdint>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "matrix/complex_eigen.h"
#include "matrix/complex_matrix.h"
#include "matrix/complex_qr.h"
#include "matrix/matrix_ii_functions.h"
#include "matrix/matrix_tables.h"
#include "matrix/schur.h"

namespace velquor {

namespace {

// Help texts shared by the real and imaginary arguments of all four registered functions.
const char* const k_real_help = " Real part of an input complex matrix ";
const char* const k_imag_help = " Imaginary part of an input complex matrix ";
// Two wordings of the shape error: pinv and eigen report the first, QR and Schur the second.
const char* const k_same_dimension = "Imaginary part of an input complex matrix must have the same dimension as real part";
const char* const k_same_size = "Imaginary part of an input complex matrix must have the same size as the real part";

// This runs before any cell is read, so an empty range is reported ahead of any shape error.
void require_both_parts(const CellMatrix& real, const CellMatrix& imag) {
    if (is_empty_argument(real)) throw velquor::error("Real part of an input complex matrix is empty");
    if (is_empty_argument(imag)) throw velquor::error("Imaginary part of an input complex matrix is empty");
}

// Compares the range structures, not the converted matrices.
bool same_shape(const CellMatrix& a, const CellMatrix& b) {
    return a.RowsInStructure() == b.RowsInStructure() && a.ColumnsInStructure() == b.ColumnsInStructure();
}

// The square pair of the decompositions; the imaginary part's shape is tested after its cells
// are read, or before when shape_first (matrix_complex_Schur).
void read_square_pair(const CellMatrix& real, const CellMatrix& imag, const char* shape_message, bool shape_first,
                      row_matrix& X, row_matrix& Y) {
    // The real cells are read before their squareness is tested. Without shape_first the imaginary
    // cells are read before the shape comparison; with it, a mismatched imaginary range fails
    // before its cells are read.
    require_both_parts(real, imag);
    X = range_to_matrix(real);
    if (real.ColumnsInStructure() != real.RowsInStructure())
        throw velquor::error("Real part of an input complex matrix must be a square matrix");
    if (shape_first && !same_shape(real, imag)) throw velquor::error(shape_message);
    Y = range_to_matrix(imag);
    if (!same_shape(real, imag)) throw velquor::error(shape_message);
}

CellMatrix decomposition_table(const char* title, const row_matrix& Qr, const row_matrix& Qi, const row_matrix& Rr,
                               const row_matrix& Ri) {
    return blocks_table(title, {"Q real", "Q imag", "R real", "R imag"}, {&Qr, &Qi, &Rr, &Ri});
}

}  // namespace

// Unlike the three decompositions, this accepts any rectangular pair; only the two shapes must
// agree.
CellMatrix matrix_complex_pinv(const CellMatrix& matrixReal, const CellMatrix& matrixImag) {
    require_both_parts(matrixReal, matrixImag);
    const row_matrix X = range_to_matrix(matrixReal);
    const row_matrix Y = range_to_matrix(matrixImag);
    if (!same_shape(matrixReal, matrixImag)) throw velquor::error(k_same_dimension);
    // The inverse of an m x n matrix is n x m.
    check_blocks_table_fits(false, 2, X.empty() ? 0 : X[0].size(), X.size());
    row_matrix P, Q;
    complex_pseudo_inverse(X, Y, P, Q);
    return blocks_table("", {"Real part", "Imag part"}, {&P, &Q});
}

CellMatrix matrix_complex_QR(const CellMatrix& matrixReal, const CellMatrix& matrixImag) {
    row_matrix X, Y, Qr, Qi, Rr, Ri;
    read_square_pair(matrixReal, matrixImag, k_same_size, false, X, Y);
    // Four n x n blocks: the real and imaginary parts of Q and of R.
    check_blocks_table_fits(true, 4, X.size(), X.size());
    complex_qr(X, Y, Qr, Qi, Rr, Ri);
    return decomposition_table("A = Q R", Qr, Qi, Rr, Ri);
}

CellMatrix matrix_complex_eigen(const CellMatrix& matrixReal, const CellMatrix& matrixImag) {
    row_matrix X, Y;
    read_square_pair(matrixReal, matrixImag, k_same_dimension, false, X, Y);
    // The table of n eigenpairs, held to the sheet before the solver runs (a defective matrix,
    // known only from the solver, would leave fewer).
    check_result_fits_sheet(static_cast<std::uint64_t>(X.size()) + 2, 2 * static_cast<std::uint64_t>(X.size()) + 3);
    std::vector<double> re, im;
    std::vector<row_matrix> vectors;
    // A solver failure comes back as a one-cell text result instead of a thrown error.
    if (complex_eigen(X, Y, re, im, vectors) != 0) return CellMatrix("matrix_complex_eigen failed");
    const std::size_t n = X.size(), m = vectors.size();
    // Two header rows, then one row per eigenvalue and per eigenvector entry. Columns 0 and 1 hold
    // the eigenvalues, column 2 stays empty, and eigenvector k fills columns 3 + 2k and 4 + 2k.
    // Example n = m = 2: a 4 x 7 table, with vector 1 in columns 5 and 6.
    CellMatrix table(std::max(n, m) + 2, 2 * m + 3);
    table(0, 0) = "Eigenvalues";
    table(0, 3) = "Eigenvectors in columns";
    table(1, 0) = "Real part";
    table(1, 1) = "Imag part";
    for (std::size_t k = 0; k < m; ++k) {
        table(1, 3 + 2 * k) = "Real part";
        table(1, 4 + 2 * k) = "Imag part";
        table(2 + k, 0) = re[k];
        table(2 + k, 1) = im[k];
        for (std::size_t i = 0; i < n; ++i) {
            table(2 + i, 3 + 2 * k) = vectors[k][i][0];
            table(2 + i, 4 + 2 * k) = vectors[k][i][1];
        }
    }
    return table;
}

CellMatrix matrix_complex_Schur(const CellMatrix& matrixReal, const CellMatrix& matrixImag) {
    row_matrix X, Y, Qr, Qi, Rr, Ri;
    // shape_first is set here, so the imaginary range's shape is checked before its cells are
    // read.
    read_square_pair(matrixReal, matrixImag, k_same_size, true, X, Y);
    check_blocks_table_fits(true, 4, X.size(), X.size());
    // As with the eigenpairs, a failed decomposition returns a one-cell message.
    if (complex_schur_decompose(X, Y, Qr, Qi, Rr, Ri) != 0) return CellMatrix("matrix_Schur failed");
    return decomposition_table("A = Q R Q^H", Qr, Qi, Rr, Ri);
}

// Registers the four functions, each with its help text and its two range arguments.
VELQUOR_FUNCTION(matrix_complex_pinv, " computes the pseudoinverse of a complex matrix ",
                 range("matrixReal", k_real_help), range("matrixImag", k_imag_help))
VELQUOR_FUNCTION(matrix_complex_QR, "  Computes the QR decomposition of a square complex matrix ",
                 range("matrixReal", k_real_help), range("matrixImag", k_imag_help))
VELQUOR_FUNCTION(matrix_complex_eigen, " Computes the eigenvalue-eigenvector pairs of a square complex matrix ",
                 range("matrixReal", k_real_help), range("matrixImag", k_imag_help))
VELQUOR_FUNCTION(matrix_complex_Schur, " Computes the Schur decomposition a square complex matrix ",
                 range("matrixReal", k_real_help), range("matrixImag", k_imag_help))

}  // namespace velquor
