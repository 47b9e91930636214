#include "multivariate/corresp/corresp_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/text_numbers.h"
#include "core/error.h"
#include "matrix/matrix_c.h"
#include "matrix/svd.h"
#include "multivariate/corresp/chi_square_tail.h"

namespace velquor {

namespace {

using doubles = std::vector<double>;

row_matrix zeros(std::size_t rows, std::size_t cols) { return row_matrix(rows, doubles(cols, 0.0)); }

// Squared correlations of one point from its coordinates and squared distance d2; a point at the
// centre (d2 zero) gets 1 on the first axis. Returns the quality.
double squared_correlations(const doubles& coords, double d2, doubles& cor) {
    const bool centre = is_zero(d2);
    double quality = 0.0;
    for (std::size_t s = 0; s < cor.size(); ++s) {
        cor[s] = centre ? (s == 0 ? 1.0 : 0.0) : coords[s] * coords[s] / d2;
        quality += cor[s];
    }
    return quality;
}

// Contributions of the points to each axis: mass x coordinate^2, normalised per axis.
void contributions(const doubles& masses, const row_matrix& coords, std::size_t k, row_matrix& ctr) {
    ctr = zeros(masses.size(), k);
    for (std::size_t s = 0; s < k; ++s) {
        double sum = 0.0;
        for (std::size_t i = 0; i < masses.size(); ++i) {
            ctr[i][s] = masses[i] * coords[i][s] * coords[i][s];
            sum += ctr[i][s];
        }
        for (std::size_t i = 0; i < masses.size(); ++i) ctr[i][s] /= sum;
    }
}

// Principal and standard coordinates of active points from singular vectors (basis), the
// singular values w and the masses.
void active_coordinates(const matrix_c& basis, const matrix_c& w, const doubles& masses, std::size_t k,
                        row_matrix& principal, row_matrix& standard) {
    principal = zeros(masses.size(), k);
    standard = zeros(masses.size(), k);
    for (std::size_t i = 0; i < masses.size(); ++i) {
        const double root = std::sqrt(masses[i]);
        for (std::size_t s = 0; s < k; ++s) {
            principal[i][s] = basis(i, s) * w(s, 0) / root;
            standard[i][s] = basis(i, s) / root;
        }
    }
}

// Projects supplementary profiles z (one per point, already centred and scaled) onto the first k
// singular vectors (columns of basis): coordinates, squared correlations and qualities.
struct projection_out {
    row_matrix& principal;
    row_matrix& standard;
    row_matrix& cor;
    doubles& quality;
};
void project(const row_matrix& z, const matrix_c& basis, const matrix_c& w, std::size_t k, projection_out out) {
    const std::size_t points = z.size();
    out.principal = zeros(points, k);
    out.standard = zeros(points, k);
    out.cor = zeros(points, k);
    out.quality.assign(points, 0.0);
    for (std::size_t p = 0; p < points; ++p) {
        const doubles& zp = z[p];
        double d2 = 0.0;
        for (double v : zp) d2 += v * v;
        for (std::size_t s = 0; s < k; ++s) {
            double sum = 0.0;
            for (std::size_t j = 0; j < zp.size(); ++j) sum += zp[j] * basis(j, s);
            out.principal[p][s] = sum;
            out.standard[p][s] = sum / w(s, 0);
        }
        out.quality[p] = squared_correlations(out.principal[p], d2, out.cor[p]);
    }
}

int degrees_of_freedom(std::size_t rows, std::size_t cols) {
    const std::uint64_t df = static_cast<std::uint64_t>(rows - 1) * static_cast<std::uint64_t>(cols - 1);
    if (df > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        throw velquor::error("The cross table is too large for its degrees of freedom");
    return static_cast<int>(df);
}

}  // namespace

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
                          std::vector<double>& supRowQualities, std::vector<double>& supColQualities) {
    const std::size_t I = crossTable.size(), J = crossTable[0].size();

    // Margins, proportions and masses.
    rowTotals.assign(I, 0.0);
    colTotals.assign(J, 0.0);
    grandTotal = 0.0;
    for (std::size_t i = 0; i < I; ++i)
        for (std::size_t j = 0; j < J; ++j) {
            rowTotals[i] += crossTable[i][j];
            colTotals[j] += crossTable[i][j];
            grandTotal += crossTable[i][j];
        }
    const double n = grandTotal;
    proportions = zeros(I, J);
    rowMasses.resize(I);
    colMasses.resize(J);
    for (std::size_t i = 0; i < I; ++i) {
        for (std::size_t j = 0; j < J; ++j) proportions[i][j] = crossTable[i][j] / n;
        rowMasses[i] = rowTotals[i] / n;
    }
    for (std::size_t j = 0; j < J; ++j) colMasses[j] = colTotals[j] / n;

    // Standardised residuals and the chi-square, cell by cell.
    row_matrix residuals = zeros(I, J);
    chiSquareShares = zeros(I, J);
    rowChiSquareShares.assign(I, 0.0);
    colChiSquareShares.assign(J, 0.0);
    chiSquare = 0.0;
    for (std::size_t i = 0; i < I; ++i)
        for (std::size_t j = 0; j < J; ++j) {
            const double s = (proportions[i][j] - rowMasses[i] * colMasses[j]) / std::sqrt(colMasses[j] * rowMasses[i]);
            residuals[i][j] = s;
            const double x = n * (s * s);
            chiSquareShares[i][j] = x;
            chiSquare += x;
            rowChiSquareShares[i] += x;
            colChiSquareShares[j] += x;
        }
    for (std::size_t i = 0; i < I; ++i) {
        for (std::size_t j = 0; j < J; ++j) chiSquareShares[i][j] /= chiSquare;
        rowChiSquareShares[i] /= chiSquare;
    }
    for (std::size_t j = 0; j < J; ++j) colChiSquareShares[j] /= chiSquare;

    // The test fails before any coordinates exist.
    degreesOfFreedom = degrees_of_freedom(I, J);
    pValue = chi_square_upper_tail(degreesOfFreedom, chiSquare);

    matrix_c U, w, V;
    svd_c(matrix_c(residuals), U, w, V);
    singularValues.resize(J);
    for (std::size_t j = 0; j < J; ++j) singularValues[j] = w(j, 0);

    const std::size_t k = std::min({static_cast<std::size_t>(numDim), J - 1, I - 1});
    active_coordinates(U, w, rowMasses, k, rowPrincipalCoords, rowStandardCoords);
    active_coordinates(V, w, colMasses, k, colPrincipalCoords, colStandardCoords);
    contributions(rowMasses, rowPrincipalCoords, k, rowContributions);
    contributions(colMasses, colPrincipalCoords, k, colContributions);

    // Squared chi-square distances of the profiles from the average profile.
    doubles rowD2(I, 0.0), colD2(J, 0.0);
    for (std::size_t i = 0; i < I; ++i)
        for (std::size_t j = 0; j < J; ++j) {
            const double s2 = residuals[i][j] * residuals[i][j];
            rowD2[i] += s2;
            colD2[j] += s2;
        }
    rowSquaredCorrelations = zeros(I, k);
    rowQualities.resize(I);
    for (std::size_t i = 0; i < I; ++i)
        rowQualities[i] =
            squared_correlations(rowPrincipalCoords[i], rowD2[i] / rowMasses[i], rowSquaredCorrelations[i]);
    colSquaredCorrelations = zeros(J, k);
    colQualities.resize(J);
    for (std::size_t j = 0; j < J; ++j)
        colQualities[j] =
            squared_correlations(colPrincipalCoords[j], colD2[j] / colMasses[j], colSquaredCorrelations[j]);

    if (!supRows.empty()) {
        const std::size_t Is = supRows.size();
        supRowTotals.assign(Is, 0.0);
        row_matrix z = zeros(Is, J);
        for (std::size_t i = 0; i < Is; ++i) {
            for (std::size_t j = 0; j < J; ++j) supRowTotals[i] += supRows[i][j];
            for (std::size_t j = 0; j < J; ++j)
                z[i][j] = (supRows[i][j] / supRowTotals[i] - colMasses[j]) / std::sqrt(colMasses[j]);
        }
        project(z, V, w, k,
                {supRowPrincipalCoords, supRowStandardCoords, supRowSquaredCorrelations, supRowQualities});
    }

    if (!supCols.empty()) {
        const std::size_t Js = supCols[0].size();
        supColTotals.assign(Js, 0.0);
        for (std::size_t i = 0; i < I; ++i)
            for (std::size_t j = 0; j < Js; ++j) supColTotals[j] += supCols[i][j];
        // One profile per supplementary column, over the I rows.
        row_matrix z = zeros(Js, I);
        for (std::size_t i = 0; i < I; ++i)
            for (std::size_t j = 0; j < Js; ++j)
                z[j][i] = (supCols[i][j] / supColTotals[j] - rowMasses[i]) / std::sqrt(rowMasses[i]);
        project(z, U, w, k,
                {supColPrincipalCoords, supColStandardCoords, supColSquaredCorrelations, supColQualities});
    }
}

void corresp_analysis_fit(const row_matrix& crossTable, int numDim, const row_matrix& supRows,
                          const row_matrix& supCols, corresp_outputs& o) {
    corresp_analysis_fit(crossTable, numDim, supRows, supCols, o.rowTotals, o.colTotals, o.grandTotal, o.chiSquare,
                         o.chiSquareShares, o.rowChiSquareShares, o.colChiSquareShares, o.degreesOfFreedom, o.pValue,
                         o.proportions, o.rowMasses, o.colMasses, o.singularValues, o.rowPrincipalCoords,
                         o.colPrincipalCoords, o.rowStandardCoords, o.colStandardCoords, o.rowContributions,
                         o.colContributions, o.rowSquaredCorrelations, o.colSquaredCorrelations, o.rowQualities,
                         o.colQualities, o.supRowTotals, o.supColTotals, o.supRowPrincipalCoords,
                         o.supColPrincipalCoords, o.supRowStandardCoords, o.supColStandardCoords,
                         o.supRowSquaredCorrelations, o.supColSquaredCorrelations, o.supRowQualities,
                         o.supColQualities);
}

}  // namespace velquor
