/*
 * Principal-factor extraction. The loadings come from the first m eigenpairs supplied by
 * summarise_eigen, and their rows are scaled to unit length for factor_analysis_fit, which returns
 * an m x m rotation. The rotated loadings and the variance each factor explains follow from that
 * rotation. analyse_factors also supplies the total variance as the trace of S and fixes gamma at
 * 1.
 */
#include "multivariate/factor/factor_extraction.h"

#include <cmath>

#include "core/matrix_utils.h"
#include "core/error.h"
#include "multivariate/factor/factor_rotation.h"

namespace velquor {

factor_solution extract_factors(const eigen_summary& eigen, std::size_t m, double gamma) {
    const std::size_t p = eigen.eigenvalues.size();
    // Only the first m eigenvalues are checked. The negated comparison rejects both negatives and
    // NaN, whose square roots would not be real.
    for (std::size_t j = 0; j < m; ++j)
        if (!(eigen.eigenvalues[j] >= 0.0))
            throw velquor::error("numFactors must not exceed the number of non-negative eigenvalues");

    factor_solution s;
    s.loadings = new_matrix(p, m);
    s.communality.assign(p, 0.0);
    for (std::size_t j = 0; j < m; ++j) {
        const double root = std::sqrt(eigen.eigenvalues[j]);
        // loading = sqrt(lambda_j) * v_ij. Example: lambda 4 and v 0.5 give 1.0.
        for (std::size_t i = 0; i < p; ++i) s.loadings[i][j] = root * eigen.eigenvectors[i][j];
    }
    row_matrix normalised = new_matrix(p, m);
    for (std::size_t i = 0; i < p; ++i) {
        double h = 0.0;
        for (std::size_t j = 0; j < m; ++j) h += s.loadings[i][j] * s.loadings[i][j];
        s.communality[i] = h;
        // A row with zero communality keeps zeros in normalised, so there is no division by a zero
        // length.
        if (h == 0.0) continue;
        const double length = std::sqrt(h);
        for (std::size_t j = 0; j < m; ++j) normalised[i][j] = s.loadings[i][j] / length;
    }

    s.rotation = factor_analysis_fit(normalised, gamma);
    s.rotated = new_matrix(p, m);
    s.explained.assign(m, 0.0);
    for (std::size_t i = 0; i < p; ++i)
        for (std::size_t j = 0; j < m; ++j) {
            double sum = 0.0;
            // The rotated loadings are the p x m loadings times the m x m rotation.
            for (std::size_t k = 0; k < m; ++k) sum += s.loadings[i][k] * s.rotation[k][j];
            s.rotated[i][j] = sum;
        }
    for (std::size_t j = 0; j < m; ++j) {
        double e = 0.0;
        // A factor's explained variance is the column sum of its squared rotated loadings.
        for (std::size_t i = 0; i < p; ++i) e += s.rotated[i][j] * s.rotated[i][j];
        s.explained[j] = e;
        s.explained_total += e;
    }
    return s;
}

factor_analysis_solution analyse_factors(const row_matrix& S, std::size_t m) {
    const std::size_t p = S.size();
    factor_analysis_solution result;
    double T = 0.0;
    // The total variance is the trace of S, the denominator of the proportions in the report.
    for (std::size_t i = 0; i < p; ++i) T += S[i][i];
    result.total_variance = T;
    result.eigen = summarise_eigen(S);
    result.factors = extract_factors(result.eigen, m, 1.0);
    return result;
}

}  // namespace velquor
