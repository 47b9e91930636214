/*
 * Worksheet function PCA: reads the analysed matrix, decomposes it and stacks three blocks with
 * one blank row between them.
 */
#include "multivariate/pca/pca.h"

#include <algorithm>

#include "addin/frame.h"
#include "multivariate/pca/pca_sheet.h"
#include "multivariate/pca/principal_components.h"

namespace velquor {

CellMatrix PCA(const CellMatrix& inputData, const CellMatrix& covOrCorr) {
    std::vector<CellValue> labels;
    const analysed_matrix input = read_analysed_matrix(inputData, covOrCorr, labels);
    const eigen_summary eigen = summarise_eigen(input.S);
    const std::size_t p = input.S.size();

    // Four columns at least, so that the eigenvalue block fits beside one or two variables.
    CellMatrix table(3 * p + 7, std::max<std::size_t>(p + 1, 4));
    table(0, 0) = "Principal Component Analysis";
    // For p = 2, the 13 rows hold the matrix block at rows 2 to 4, the eigenvalues at 6 to 8 and
    // the eigenvectors at 10 to 12; each block is a header row plus p rows.
    write_matrix_block(table, 2, input, labels);
    write_eigenvalue_block(table, p + 4, eigen);
    // All p eigenvectors are shown, titled PC1 to PCp.
    write_loading_block(table, 2 * p + 6, "Eigenvectors", "PC", labels, eigen.eigenvectors, p);
    return table;
}

VELQUOR_FUNCTION(PCA, " Performs principal component analysis ",
                 range("inputData", " Input data with or without headers "),
                 range("covOrCorr",
                       " Optional: COV, CORR, or MATRIX: analysis based on covariance (COV) or correlation (CORR) "
                       "matrix calculated from inputData, or direct input (MATRIX). Default: COV "))

}  // namespace velquor
