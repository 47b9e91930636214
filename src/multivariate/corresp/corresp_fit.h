// Simple correspondence analysis of an I x J table of frequencies: margins, chi-square test,
// SVD of the standardised residuals, and on the first k = min(numDim, I - 1, J - 1) axes the
// principal and standard coordinates, contributions, squared correlations and qualities of the
// rows and columns, plus the projections of optional supplementary rows and columns.
#pragma once

#include <cstddef>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// The outputs of one analysis, named as the analysis names them.
struct corresp_outputs {
    std::vector<double> rowTotals, colTotals;
    double grandTotal = 0.0, chiSquare = 0.0;
    row_matrix chiSquareShares;
    std::vector<double> rowChiSquareShares, colChiSquareShares;
    int degreesOfFreedom = 0;
    double pValue = 0.0;
    row_matrix proportions;
    std::vector<double> rowMasses, colMasses, singularValues;
    row_matrix rowPrincipalCoords, colPrincipalCoords, rowStandardCoords, colStandardCoords;
    row_matrix rowContributions, colContributions, rowSquaredCorrelations, colSquaredCorrelations;
    std::vector<double> rowQualities, colQualities, supRowTotals, supColTotals;
    row_matrix supRowPrincipalCoords, supColPrincipalCoords, supRowStandardCoords, supColStandardCoords;
    row_matrix supRowSquaredCorrelations, supColSquaredCorrelations;
    std::vector<double> supRowQualities, supColQualities;
};

// The caller guarantees I, J >= 1, numDim >= 1, J entries per supRows row and I rows in supCols.
// The sup* fields of rows (columns) are written only when supRows (supCols) has rows. Failures
// of gammp and svd_c pass through; the p-value comes before the decomposition.
void corresp_analysis_fit(const row_matrix& crossTable, int numDim, const row_matrix& supRows,
                          const row_matrix& supCols, corresp_outputs& out);

// The principal inertias of the first m axes from all singular values: each squared value, its
// share of their total and the running share, and its chi-square (n times the inertia).
struct principal_inertias {
    std::vector<double> inertia, percent, cumulativePercent, chiSquare;  // m each
    double total = 0.0;           // the sum of all squared singular values
    double totalChiSquare = 0.0;  // the sum of the m chi-squares
};
principal_inertias principal_inertias_of(const std::vector<double>& singularValues, std::size_t m, double n);

}  // namespace velquor
