/*
 * Finds exact linear relations among the x columns. compute_corr_matrix builds the correlation
 * matrix in one pass. find_linear_dependencies eigen-decomposes it and turns each eigenvector with
 * a near-zero eigenvalue back into a relation on the raw columns plus a constant.
 * linear_relation_text writes one relation as text, and the remaining functions build error
 * messages and pick out the forced startsWith columns.
 */
#include "models/regression/linear_dependency.h"

#include <cmath>
#include <cstdio>

#include "core/error.h"
#include "core/matrix_utils.h"
#include "matrix/sym_eigen.h"

namespace velquor {

namespace {

// 100 times double machine epsilon, used as a relative cut for both eigenvalues and coefficients.
constexpr double k_relative_zero = 2.220446049250313e-14;

// The scale a column is standardised with: its spread above 1e-8, else (NaN included) 1.
double standardising_scale(double spread) { return spread > 1e-8 ? spread : 1.0; }

std::string format_g(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

}  // namespace

void compute_corr_matrix(const row_matrix& x, int& n, row_matrix& corr, std::vector<double>& means,
                         std::vector<double>& stds) {
    // The width comes from the first row, so every row must hold at least p values.
    const std::size_t rows = x.size(), p = rows == 0 ? 0 : x[0].size();
    std::vector<double> sums(p, 0.0);
    // Upper triangle, row j holding k = j .. p-1; the diagonal is the sum of squares.
    corr.assign(p, std::vector<double>(p, 0.0));
    for (const auto& row : x) {
        for (std::size_t j = 0; j < p; ++j) {
            const double xj = row[j];
            sums[j] += xj;
            double* out = corr[j].data();
            for (std::size_t k = j; k < p; ++k) out[k] += xj * row[k];
        }
    }
    n = static_cast<int>(rows);
    const double count = static_cast<double>(rows);
    means.resize(p);
    stds.resize(p);
    for (std::size_t j = 0; j < p; ++j) {
        means[j] = sums[j] / count;
        // Example: a column of 2 and 2 gives 8 / 2 - 4 = 0, so it divides as 1. Its entries are
        // then its covariances over the other column's scale, all 0 here.
        stds[j] = std::sqrt(corr[j][j] / count - means[j] * means[j]);
    }
    for (std::size_t j = 0; j < p; ++j) {
        const double sj = standardising_scale(stds[j]);
        for (std::size_t k = j; k < p; ++k)
            corr[j][k] = (corr[j][k] / count - means[j] * means[k]) / sj / standardising_scale(stds[k]);
        // Row k < j is already final when row j copies from it, because rows are finished in
        // order.
        for (std::size_t k = 0; k < j; ++k) corr[j][k] = corr[k][j];
    }
}

void find_linear_dependencies(const row_matrix& x, row_matrix& relations) {
    int n = 0;
    row_matrix corr, vectors;
    std::vector<double> means, stds, values;
    compute_corr_matrix(x, n, corr, means, stds);
    const std::size_t p = means.size();
    relations.clear();
    if (p == 0) return;
    symmetric_eigen(corr, values, vectors);
    // The cut scales with values[0]: a leading eigenvalue of 3 gives a cut of 6.66e-14.
    const double tolerance = values[0] * k_relative_zero;
    std::size_t k = 0;
    for (double v : values)
        if (v <= tolerance) ++k;
    if (k == 0) return;
    relations = new_matrix(p + 1, k);
    std::size_t column = 0;
    for (std::size_t i = 0; i < p; ++i) {
        if (!(values[i] <= tolerance)) continue;
        // Back to the raw variables with the scale each column was standardised with, so that a
        // constant column reads "x - c = 0" instead of an infinite coefficient.
        double constant = 0.0;
        for (std::size_t v = 0; v < p; ++v) {
            // Eigenvector i is read from column i of vectors.
            relations[v][column] = vectors[v][i] / standardising_scale(stds[v]);
            // This is sum u_v (x_v - m_v) / s_v = 0 rearranged. Example: a constant column of 5
            // with u = 1 gives coefficient 1 and constant -5.
            constant -= means[v] * relations[v][column];
        }
        relations[p][column] = constant;
        ++column;
    }
    // Entries at or below the relative cut become exactly 0, so they print as no term.
    const double cut = matrix_max_abs(relations) * k_relative_zero;
    for (auto& row : relations)
        for (double& a : row)
            if (std::fabs(a) <= cut) a = 0.0;
}

std::string linear_relation_text(const row_matrix& relations, int j, const std::vector<std::string>& x_names) {
    const std::size_t p = relations.size() - 1;
    const double cut = matrix_max_abs(relations) * k_relative_zero;
    std::string text;
    for (std::size_t v = 0; v < p; ++v) {
        const double a = relations[v][static_cast<std::size_t>(j)];
        // Terms at or under the cut, and NaN, are left out. Example: a coefficient of -0.5 on z
        // writes " - 0.5 * z".
        if (!(std::fabs(a) > cut)) continue;
        text += (a > 0 ? " + " : " - ") + format_g(std::fabs(a)) + " * " + x_names[v];
    }
    const double c = relations[p][static_cast<std::size_t>(j)];
    if (std::fabs(c) > cut) text += (c > 0 ? " + " : " - ") + format_g(std::fabs(c));
    return text + " = 0";
}

std::string not_full_rank_message(const std::string& name) {
    return name +
           ": input data matrix is not full rank. Some variables are linear combinations of other variables. Run "
           "matrix_corr() and matrix_sym_eign() to find linear relationships";
}

// Each name is found by linear search, so a repeated name gives its column twice. Names must match
// exactly.
std::vector<int> start_name_columns(const std::vector<std::string>& x_names, const std::vector<std::string>& names) {
    std::vector<int> indices;
    for (const std::string& name : names) {
        std::size_t j = 0;
        while (j < x_names.size() && x_names[j] != name) ++j;
        if (j == x_names.size()) throw velquor::error("startsWith variable " + name + " not in data set");
        indices.push_back(static_cast<int>(j));
    }
    return indices;
}

// Each row of x must hold every listed column index.
row_matrix columns_of(const row_matrix& x, const std::vector<int>& columns) {
    row_matrix out(x.size(), std::vector<double>(columns.size()));
    for (std::size_t i = 0; i < x.size(); ++i)
        for (std::size_t c = 0; c < columns.size(); ++c) out[i][c] = x[i][static_cast<std::size_t>(columns[c])];
    return out;
}

std::string forced_dependent_message(const std::string& name) {
    return name +
           ": Some variables are linear combinations of other variables among startsWith variables. "
           "Run matrix_corr() and matrix_sym_eign() to find linear relationships";
}

}  // namespace velquor
