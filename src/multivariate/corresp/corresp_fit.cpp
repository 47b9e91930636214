/*
 * Computes the numbers of a simple correspondence analysis. corresp_analysis_fit derives masses
 * and standardised residuals from the table, takes the chi-square test and its p-value, and
 * decomposes the residual matrix with svd_c. From the singular vectors it builds coordinates,
 * contributions and squared correlations of the active points. Supplementary rows and columns are
 * centred and scaled in the same metric and projected onto the same vectors: V for rows, U for
 * columns. principal_inertias_of turns the stored singular values into the inertia table the
 * report shows.
 */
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
    // A point exactly at the average profile has no direction, so its whole correlation goes to
    // axis 1 and its quality is 1.
    const bool centre = is_zero(d2);
    double quality = 0.0;
    for (std::size_t s = 0; s < cor.size(); ++s) {
        // Example: coords (0.3, 0.4) with d2 = 0.25 give cor (0.36, 0.64) and quality 1.0; when k
        // is smaller than the point's dimensions the quality stays below 1.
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
        // After this division each axis column of ctr sums to 1 over the points.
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
        // principal = u_is * sigma_s / sqrt(mass) and standard drops sigma_s. Example: u = 0.5,
        // sigma = 0.2 and mass 0.25 give root 0.5, principal 0.2 and standard 1.0.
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
    // References let project fill four separate fields of corresp_outputs in one call; copying the
    // struct by value still writes into the caller's object.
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
        // d2 is the squared length of the whole scaled profile over all its entries. It is the
        // denominator of the squared correlations, so those measure the share of the profile
        // captured by each of the k axes.
        for (double v : zp) d2 += v * v;
        for (std::size_t s = 0; s < k; ++s) {
            double sum = 0.0;
            // The principal coordinate is the dot product of the scaled profile with singular
            // vector s; the standard coordinate divides it by sigma_s.
            for (std::size_t j = 0; j < zp.size(); ++j) sum += zp[j] * basis(j, s);
            out.principal[p][s] = sum;
            out.standard[p][s] = sum / w(s, 0);
        }
        out.quality[p] = squared_correlations(out.principal[p], d2, out.cor[p]);
    }
}

int degrees_of_freedom(std::size_t rows, std::size_t cols) {
    // The product is formed in 64 bits so it cannot wrap before the check. Example: a 50001 x
    // 50001 table gives 2.5e9, above the int maximum, and throws.
    const std::uint64_t df = static_cast<std::uint64_t>(rows - 1) * static_cast<std::uint64_t>(cols - 1);
    if (df > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        throw velquor::error("The cross table is too large for its degrees of freedom");
    return static_cast<int>(df);
}

}  // namespace

void corresp_analysis_fit(const row_matrix& crossTable, int numDim, const row_matrix& supRows,
                          const row_matrix& supCols, corresp_outputs& o) {
    const std::size_t I = crossTable.size(), J = crossTable[0].size();

    // Margins, proportions and masses.
    o.rowTotals.assign(I, 0.0);
    o.colTotals.assign(J, 0.0);
    o.grandTotal = 0.0;
    for (std::size_t i = 0; i < I; ++i)
        for (std::size_t j = 0; j < J; ++j) {
            o.rowTotals[i] += crossTable[i][j];
            o.colTotals[j] += crossTable[i][j];
            o.grandTotal += crossTable[i][j];
        }
    // n, the grand total, divides every proportion and mass below.
    const double n = o.grandTotal;
    o.proportions = zeros(I, J);
    o.rowMasses.resize(I);
    o.colMasses.resize(J);
    for (std::size_t i = 0; i < I; ++i) {
        for (std::size_t j = 0; j < J; ++j) o.proportions[i][j] = crossTable[i][j] / n;
        o.rowMasses[i] = o.rowTotals[i] / n;
    }
    for (std::size_t j = 0; j < J; ++j) o.colMasses[j] = o.colTotals[j] / n;

    // Standardised residuals and the chi-square, cell by cell.
    row_matrix residuals = zeros(I, J);
    o.chiSquareShares = zeros(I, J);
    o.rowChiSquareShares.assign(I, 0.0);
    o.colChiSquareShares.assign(J, 0.0);
    o.chiSquare = 0.0;
    for (std::size_t i = 0; i < I; ++i)
        for (std::size_t j = 0; j < J; ++j) {
            // s = (p_ij - r_i c_j) / sqrt(r_i c_j), so n s^2 equals (O - E)^2 / E for the cell.
            // Example: n = 100, p = 0.3 and r = c = 0.5 give s = 0.05 / 0.5 = 0.1 and x = 1.0,
            // matching O = 30 and E = 25.
            const double s = (o.proportions[i][j] - o.rowMasses[i] * o.colMasses[j]) /
                             std::sqrt(o.colMasses[j] * o.rowMasses[i]);
            residuals[i][j] = s;
            const double x = n * (s * s);
            o.chiSquareShares[i][j] = x;
            o.chiSquare += x;
            o.rowChiSquareShares[i] += x;
            o.colChiSquareShares[j] += x;
        }
    for (std::size_t i = 0; i < I; ++i) {
        // Dividing by the total makes the cell shares, the row shares and the column shares each
        // sum to 1.
        for (std::size_t j = 0; j < J; ++j) o.chiSquareShares[i][j] /= o.chiSquare;
        o.rowChiSquareShares[i] /= o.chiSquare;
    }
    for (std::size_t j = 0; j < J; ++j) o.colChiSquareShares[j] /= o.chiSquare;

    // The test fails before any coordinates exist.
    o.degreesOfFreedom = degrees_of_freedom(I, J);
    // This comes before the SVD, so a table whose degrees of freedom exceed int, or a failing
    // tail, throws before any coordinate is written.
    o.pValue = chi_square_upper_tail(o.degreesOfFreedom, o.chiSquare);

    matrix_c U, w, V;
    svd_c(matrix_c(residuals), U, w, V);
    o.singularValues.resize(J);
    // All J singular values are kept; the report uses only the first m = min(I - 1, J - 1).
    for (std::size_t j = 0; j < J; ++j) o.singularValues[j] = w(j, 0);

    // The centred residual matrix has rank at most min(I - 1, J - 1), so numDim is capped there.
    // Example: a 5 x 3 table with numDim 4 gives k = 2.
    const std::size_t k = std::min({static_cast<std::size_t>(numDim), J - 1, I - 1});
    // Rows take the left vectors U and columns the right vectors V, each scaled by its own masses.
    active_coordinates(U, w, o.rowMasses, k, o.rowPrincipalCoords, o.rowStandardCoords);
    active_coordinates(V, w, o.colMasses, k, o.colPrincipalCoords, o.colStandardCoords);
    contributions(o.rowMasses, o.rowPrincipalCoords, k, o.rowContributions);
    contributions(o.colMasses, o.colPrincipalCoords, k, o.colContributions);

    // Squared chi-square distances of the profiles from the average profile.
    doubles rowD2(I, 0.0), colD2(J, 0.0);
    for (std::size_t i = 0; i < I; ++i)
        for (std::size_t j = 0; j < J; ++j) {
            // Summing squared residuals along a row or a column and dividing by that point's mass
            // gives its squared chi-square distance from the centroid.
            const double s2 = residuals[i][j] * residuals[i][j];
            rowD2[i] += s2;
            colD2[j] += s2;
        }
    o.rowSquaredCorrelations = zeros(I, k);
    o.rowQualities.resize(I);
    for (std::size_t i = 0; i < I; ++i)
        o.rowQualities[i] =
            squared_correlations(o.rowPrincipalCoords[i], rowD2[i] / o.rowMasses[i], o.rowSquaredCorrelations[i]);
    o.colSquaredCorrelations = zeros(J, k);
    o.colQualities.resize(J);
    for (std::size_t j = 0; j < J; ++j)
        o.colQualities[j] =
            squared_correlations(o.colPrincipalCoords[j], colD2[j] / o.colMasses[j], o.colSquaredCorrelations[j]);

    // Each supplementary row becomes its profile minus the column masses, scaled by 1 / sqrt(c_j),
    // which is the metric of the active rows, and is projected onto V.
    if (!supRows.empty()) {
        const std::size_t Is = supRows.size();
        o.supRowTotals.assign(Is, 0.0);
        row_matrix z = zeros(Is, J);
        for (std::size_t i = 0; i < Is; ++i) {
            for (std::size_t j = 0; j < J; ++j) o.supRowTotals[i] += supRows[i][j];
            for (std::size_t j = 0; j < J; ++j)
                z[i][j] = (supRows[i][j] / o.supRowTotals[i] - o.colMasses[j]) / std::sqrt(o.colMasses[j]);
        }
        project(z, V, w, k,
                {o.supRowPrincipalCoords, o.supRowStandardCoords, o.supRowSquaredCorrelations, o.supRowQualities});
    }

    if (!supCols.empty()) {
        const std::size_t Js = supCols[0].size();
        o.supColTotals.assign(Js, 0.0);
        for (std::size_t i = 0; i < I; ++i)
            for (std::size_t j = 0; j < Js; ++j) o.supColTotals[j] += supCols[i][j];
        // One profile per supplementary column, over the I rows.
        row_matrix z = zeros(Js, I);
        // The transpose lets project treat each supplementary column as a point, with one entry
        // for each active row.
        for (std::size_t i = 0; i < I; ++i)
            for (std::size_t j = 0; j < Js; ++j)
                z[j][i] = (supCols[i][j] / o.supColTotals[j] - o.rowMasses[i]) / std::sqrt(o.rowMasses[i]);
        // Supplementary columns project onto U, mirroring the use of V for rows.
        project(z, U, w, k,
                {o.supColPrincipalCoords, o.supColStandardCoords, o.supColSquaredCorrelations, o.supColQualities});
    }
}

principal_inertias principal_inertias_of(const std::vector<double>& singularValues, std::size_t m, double n) {
    principal_inertias r;
    double T = 0.0;
    // T runs over all singular values, even those beyond m, so the percents are shares of the full
    // inertia. Example: values (0.4, 0.3, 0) with m = 2 give inertias 0.16 and 0.09, T = 0.25, and
    // percents 0.64 and 0.36, stored as fractions.
    for (double x : singularValues) T += x * x;
    r.total = T;
    r.inertia.resize(m);
    r.percent.resize(m);
    r.cumulativePercent.resize(m);
    r.chiSquare.resize(m);
    double cumulative = 0.0, chi = 0.0;
    for (std::size_t s = 0; s < m; ++s) {
        const double inertia = singularValues[s] * singularValues[s];
        cumulative += inertia;
        // totalChiSquare covers only the m axes; when m reaches every non-zero singular value it
        // equals n times T.
        chi += n * inertia;
        r.inertia[s] = inertia;
        r.percent[s] = inertia / T;
        r.cumulativePercent[s] = cumulative / T;
        r.chiSquare[s] = n * inertia;
    }
    r.totalChiSquare = chi;
    return r;
}

}  // namespace velquor
