#include "multivariate/pca/eigen_summary.h"

#include "matrix/sym_eigen.h"

namespace velquor {

eigen_summary summarise_eigen(const row_matrix& S) {
    eigen_summary result;
    symmetric_eigen(S, result.eigenvalues, result.eigenvectors);
    const std::size_t p = result.eigenvalues.size();
    double total = 0.0;
    for (double v : result.eigenvalues) total += v;
    result.proportion.resize(p);
    result.cumulative.resize(p);
    double running = 0.0;
    for (std::size_t k = 0; k < p; ++k) {
        running += result.eigenvalues[k];
        result.proportion[k] = result.eigenvalues[k] / total;
        result.cumulative[k] = running / total;
    }
    return result;
}

}  // namespace velquor
