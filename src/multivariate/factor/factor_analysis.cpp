/*
 * Worksheet function factor_analysis. It reads the data or matrix through read_analysed_matrix,
 * checks the factor count, runs analyse_factors, and writes one table holding the matrix, the
 * total variance, the eigenvalues, the unrotated and rotated loadings with communalities, and the
 * variance each factor explains. Every block's row offset is derived from p, the number of
 * variables.
 */
#include "multivariate/factor/factor_analysis.h"

#include <algorithm>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "core/error.h"
#include "multivariate/factor/factor_extraction.h"
#include "multivariate/pca/pca_sheet.h"

namespace velquor {

namespace {

// Puts the head in column m + 1 of the block's first row and h[i] in the p rows below it, just
// right of the m loading columns.
void write_communalities(CellMatrix& table, std::size_t row, std::size_t m, const std::vector<double>& h) {
    table(row, m + 1) = "Communality";
    for (std::size_t i = 0; i < h.size(); ++i) table(row + 1 + i, m + 1) = h[i];
}

}  // namespace

CellMatrix factor_analysis(const CellMatrix& inputData, const CellMatrix& numFactors, const CellMatrix& covOrCorr) {
    std::vector<CellValue> labels;
    const analysed_matrix input = read_analysed_matrix(inputData, covOrCorr, labels);
    const std::size_t p = input.S.size();
    const char* factors_message = "numFactors must be a positive integer";
    int m_read = 0;
    arg_to_int_required(numFactors, m_read, factors_message);
    // The too-large test comes first and applies only to positive values; zero or a negative
    // number falls through to the positive-integer message.
    if (m_read > 0 && static_cast<std::size_t>(m_read) > p)
        throw velquor::error("numFactors must be less than or equal to number of variables");
    if (m_read < 1) throw velquor::error(factors_message);
    const std::size_t m = static_cast<std::size_t>(m_read);

    const factor_analysis_solution fit = analyse_factors(input.S, m);
    const double T = fit.total_variance;
    const factor_solution& f = fit.factors;

    // The last row used is 4p + 14. The columns cover m loadings plus label and communality, the p
    // + 1 of the matrix block, and at least 4.
    CellMatrix table(4 * p + 16, std::max({m + 2, p + 1, std::size_t{4}}));
    table(0, 0) = "Factor Analysis";
    write_matrix_block(table, 2, input, labels);
    table(p + 4, 0) = "Total Variance";
    table(p + 4, 1) = T;
    write_eigenvalue_block(table, p + 6, fit.eigen);
    write_loading_block(table, 2 * p + 8, "Factors", "Factor", labels, f.loadings, m);
    write_communalities(table, 2 * p + 8, m, f.communality);
    write_loading_block(table, 3 * p + 10, "Rotated Factors", "Factor", labels, f.rotated, m);
    // The same communality vector is shown beside the rotated loadings.
    write_communalities(table, 3 * p + 10, m, f.communality);

    const std::size_t r = 4 * p + 12;
    table(r, 0) = "Variance Explained by Each Factor";
    table(r + 1, 0) = "Variance Explained";
    table(r + 2, 0) = "Proportion of Variance Explained";
    for (std::size_t j = 0; j < m; ++j) {
        table(r, j + 1) = "Factor" + std::to_string(j + 1);
        table(r + 1, j + 1) = f.explained[j];
        // The proportion is a share of the trace. Example: 2.4 explained with T = 4 gives 0.6.
        table(r + 2, j + 1) = f.explained[j] / T;
    }
    table(r, m + 1) = "Total from Factors";
    table(r + 1, m + 1) = f.explained_total;
    table(r + 2, m + 1) = f.explained_total / T;
    return table;
}

VELQUOR_FUNCTION(factor_analysis, " Performs factor analysis ",
                 range("inputData", " Input data with or without headers "),
                 range("numFactors", " Number of factors "),
                 range("covOrCorr",
                       " Optional: COV, CORR, or MATRIX: analysis based on covariance (COV) or correlation (CORR) "
                       "matrix calculated from inputData, or direct input (MATRIX). Default: COV "))

}  // namespace velquor
