/*
 * Moves complex matrices between the split real/imaginary form used by worksheet ranges and
 * std::complex entries. It also builds the real embedding that lets real kernels act on a complex
 * matrix. The pseudo-inverse goes through that embedding; the product is assembled from four real
 * products.
 */
#include "matrix/complex_matrix.h"

#include "matrix/pinv.h"
#include "matrix/row_matrix_ops.h"

namespace velquor {

complex_row_matrix to_complex_matrix(const row_matrix& re, const row_matrix& im) {
    // Shapes come from re; each row of im must be at least as long as the matching row of re.
    complex_row_matrix z(re.size());
    for (std::size_t i = 0; i < re.size(); ++i) {
        z[i].resize(re[i].size());
        for (std::size_t j = 0; j < re[i].size(); ++j) z[i][j] = {re[i][j], im[i][j]};
    }
    return z;
}

void split_complex_matrix(const complex_row_matrix& z, row_matrix& re, row_matrix& im) {
    // assign discards whatever re and im held, so no earlier rows survive.
    re.assign(z.size(), {});
    im.assign(z.size(), {});
    for (std::size_t i = 0; i < z.size(); ++i) {
        re[i].resize(z[i].size());
        im[i].resize(z[i].size());
        for (std::size_t j = 0; j < z[i].size(); ++j) {
            re[i][j] = z[i][j].real();
            im[i][j] = z[i][j].imag();
        }
    }
}

row_matrix complex_embedding(const row_matrix& X, const row_matrix& Y) {
    const std::size_t m = X.size(), n = X[0].size();
    // Example: X = [[1]], Y = [[2]] gives [[1, -2], [2, 1]], the real form of 1 + 2i.
    row_matrix E(2 * m, std::vector<double>(2 * n));
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            E[i][j] = X[i][j];
            E[i][n + j] = -Y[i][j];
            E[m + i][j] = Y[i][j];
            E[m + i][n + j] = X[i][j];
        }
    return E;
}

void complex_pseudo_inverse(const row_matrix& X, const row_matrix& Y, row_matrix& re, row_matrix& im) {
    const std::size_t m = X.size(), n = X[0].size();
    const row_matrix F = moore_penrose_inverse(complex_embedding(X, Y));
    // F embeds the n x m result: its real part is the top-left block, its imaginary part the
    // bottom-left one.
    re.assign(n, std::vector<double>(m));
    im.assign(n, std::vector<double>(m));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < m; ++j) {
            re[i][j] = F[i][j];
            im[i][j] = F[n + i][j];
        }
}

void complex_matrix_multiply(const row_matrix& Ar, const row_matrix& Ai, const row_matrix& Br, const row_matrix& Bi,
                             row_matrix& Cr, row_matrix& Ci) {
    // Both parts are finished in locals before Cr and Ci are written. An output that is also an
    // operand, such as Cr passed as Ar, therefore cannot corrupt the other product.
    row_matrix real_part = matrix_subtract(matrix_multiply(Ar, Br), matrix_multiply(Ai, Bi));
    row_matrix imag_part = matrix_add(matrix_multiply(Ar, Bi), matrix_multiply(Ai, Br));
    Cr = std::move(real_part);
    Ci = std::move(imag_part);
}

}  // namespace velquor
