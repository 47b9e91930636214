/*
 * Lays out the LDA or QDA report in one table sized up front. It holds the handle and title, the
 * class frequencies, proportions, priors and means, and each class covariance and the pooled
 * covariance as labelled p x p blocks. Next come the discriminant coefficients and constants, the
 * training confusion matrix with row fractions, and the misclassification rates. Each section's
 * first row is computed from p and K so the sections stack with one blank row between them.
 */
#include "models/classifiers/discriminant_report.h"

#include <algorithm>

#include "addin/report_table.h"
#include "stats/freq_kernels.h"

namespace velquor {

void write_discriminant_report(const discriminant_report_data& d, const ldaResult& r, CellMatrix& out) {
    const std::size_t p = r.variable_names.size(), K = r.class_labels.size();
    const auto& names = r.variable_names;
    const auto& labels = r.class_labels;
    const double N = static_cast<double>(d.num_rows);
    // For example p = 2 and K = 3 reserve (6)(4) + 4 + 23 = 51 rows and max(3, 5) = 5 columns.
    reset_output_table(out, static_cast<uint32_t>((p + 4) * (K + 1) + 2 * p + 23),
                       static_cast<uint32_t>(std::max(p + 1, K + 2)));
    out(0, 0) = d.handle;
    out(2, 0) = d.quadratic ? "Quadratic Discriminant Analysis" : "Linear Discriminant Analysis";
    out(4, 0) = "Variable Means";
    out(5, 0) = "Frequency";
    out(6, 0) = "Proportion";
    out(7, 0) = "Prior Probabilities";
    for (std::size_t k = 0; k < K; ++k) {
        out(4, k + 1) = labels[k];
        out(5, k + 1) = d.counts[k];
        out(6, k + 1) = d.counts[k] / N;
        out(7, k + 1) = r.priors[k];
        // Means fill rows 8 to 7 + p, one column per class.
        for (std::size_t j = 0; j < p; ++j) out(8 + j, k + 1) = d.means[k][j];
    }
    for (std::size_t j = 0; j < p; ++j) out(8 + j, 0) = names[j];

    // One p x p block under a title row that names the columns.
    auto write_square = [&](std::size_t row, const std::string& title, const row_matrix& m) {
        out(row, 0) = title;
        for (std::size_t i = 0; i < p; ++i) {
            out(row, i + 1) = names[i];
            out(row + 1 + i, 0) = names[i];
            for (std::size_t j = 0; j < p; ++j) out(row + 1 + i, j + 1) = m[i][j];
        }
    };
    // W = p + 9 leaves a blank row after the means. Class k's block starts at W + 1 + k(p + 2): a
    // title row, p rows and a blank. With p = 2, W = 11 and the blocks start at rows 12, 16, 20.
    const std::size_t W = p + 9;
    out(W, 0) = "Within-class Covariance Matrices";
    for (std::size_t k = 0; k < K; ++k) write_square(W + 1 + k * (p + 2), labels[k], d.covariances[k]);
    // P is the row just after the last class block, W + 1 + K(p + 2).
    const std::size_t P = p + 10 + K * (p + 2);
    write_square(P, "Pooled Within-class Covariance Matrix", d.pooled);

    // T follows the pooled block's title row, its p rows and one blank row.
    const std::size_t T = P + p + 2;
    out(T, 0) = d.quadratic ? "Quadratic Discriminat Function" : "Linear Discriminat Function";
    out(T + 1, 0) = "Coefficients";
    out(T + 2, 0) = "Const";
    for (std::size_t k = 0; k < K; ++k) {
        out(T + 1, k + 1) = labels[k];
        // The stored constant of a zero-prior class is 0 only as a placeholder; its log prior is
        // minus infinity, so text is shown instead.
        if (r.priors[k] == 0.0)
            out(T + 2, k + 1) = "Negative infinity";
        else
            out(T + 2, k + 1) = r.constants[k];
        for (std::size_t j = 0; j < p; ++j) out(T + 3 + j, k + 1) = r.coefficients[k][j];
    }
    for (std::size_t j = 0; j < p; ++j) out(T + 3 + j, 0) = names[j];

    // Cross-tabulates actual against predicted labels; rows are the actual values and cols the
    // predicted values returned by count_two_way.
    const auto& [rows, unused_a, cols, unused_b, row_totals, col_totals, counts] =
        count_two_way(d.actual, {}, d.predicted, {}, "CC");
    // R leaves one blank row after the coefficient rows T + 3 to T + 2 + p.
    const std::size_t R = T + p + 4, m = cols.size();
    out(R, 0) = "Confusion Matrix";
    out(R + 1, 0) = "Actual \\ Predicted";
    for (std::size_t j = 0; j < m; ++j) out(R + 1, j + 1) = cols[j];
    out(R + 1, m + 1) = "Total";
    std::vector<double> rates(rows.size(), 0.0);
    double total_rate = 0.0, grand = 0.0;
    // Each actual class takes two rows, counts then row fractions. Its error rate sums the
    // fractions in columns whose label differs; 2 of 10 rows misclassified give 0.2.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out(R + 2 + 2 * i, 0) = rows[i];
        for (std::size_t j = 0; j < m; ++j) {
            out(R + 2 + 2 * i, j + 1) = counts[i][j];
            out(R + 3 + 2 * i, j + 1) = counts[i][j] / row_totals[i];
            if (cols[j] != rows[i]) rates[i] += counts[i][j] / row_totals[i];
        }
        out(R + 2 + 2 * i, m + 1) = row_totals[i];
        out(R + 3 + 2 * i, m + 1) = 1.0;
        // The total rate weights each row's rate by the prior of the same index, so the row order
        // must match class_labels.
        total_rate += r.priors[i] * rates[i];
        grand += row_totals[i];
    }
    // D sits below the 2K rows of the matrix body.
    const std::size_t D = R + 2 + 2 * K;
    out(D, 0) = "Total";
    out(D + 1, 0) = "Percent";
    for (std::size_t j = 0; j < m; ++j) {
        out(D, j + 1) = col_totals[j];
        out(D + 1, j + 1) = col_totals[j] / grand;
    }
    out(D, m + 1) = grand;
    out(D + 1, m + 1) = 1.0;
    out(D + 3, 0) = "Misclassified Error Rates";
    out(D + 4, 0) = d.class_name;
    out(D + 5, 0) = "Rates";
    out(D + 6, 0) = "Priors";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out(D + 4, i + 1) = rows[i];
        out(D + 5, i + 1) = rates[i];
        out(D + 6, i + 1) = r.priors[i];
    }
    out(D + 4, K + 1) = "Total";
    out(D + 5, K + 1) = total_rate;
    // The end marker names the analysis kind.
    out(D + 8, 0) = end_of_output_marker + (d.quadratic ? "QDA" : "LDA");
}

}  // namespace velquor
