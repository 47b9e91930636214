// Simple correspondence analysis of an I x J table of frequencies: margins, chi-square test,
// SVD of the standardised residuals, and on the first k = min(numDim, I - 1, J - 1) axes the
// principal and standard coordinates, contributions, squared correlations and qualities of the
// rows and columns, plus the projections of optional supplementary rows and columns.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// The caller guarantees I, J >= 1, numDim >= 1, J entries per supRows row and I rows in supCols.
// The sup* outputs of rows (columns) are written only when supRows (supCols) has rows. Failures
// of gammp and svd_c pass through; the p-value comes before the decomposition.
void corresp_analysis_fit(const row_matrix& crossTable, int numDim, const row_matrix& supRows,
                          const row_matrix& supCols, std::vector<double>& rowTotals, std::vector<double>& colTotals,
                          double& grandTotal, double& chiSquare, row_matrix& chiSquareShares,
                          std::vector<double>& rowChiSquareShares, std::vector<double>& colChiSquareShares,
                          int& degreesOfFreedom, double& pValue, row_matrix& proportions,
                          std::vector<double>& rowMasses, std::vector<double>& colMasses,
                          std::vector<double>& singularValues, row_matrix& rowPrincipalCoords,
                          row_matrix& colPrincipalCoords, row_matrix& rowStandardCoords,
                          row_matrix& colStandardCoords, row_matrix& rowContributions, row_matrix& colContributions,
                          row_matrix& rowSquaredCorrelations, row_matrix& colSquaredCorrelations,
                          std::vector<double>& rowQualities, std::vector<double>& colQualities,
                          std::vector<double>& supRowTotals, std::vector<double>& supColTotals,
                          row_matrix& supRowPrincipalCoords, row_matrix& supColPrincipalCoords,
                          row_matrix& supRowStandardCoords, row_matrix& supColStandardCoords,
                          row_matrix& supRowSquaredCorrelations, row_matrix& supColSquaredCorrelations,
                          std::vector<double>& supRowQualities, std::vector<double>& supColQualities);

// Every output in one record, for the report and for tests.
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

void corresp_analysis_fit(const row_matrix& crossTable, int numDim, const row_matrix& supRows,
                          const row_matrix& supCols, corresp_outputs& out);

}  // namespace velquor
