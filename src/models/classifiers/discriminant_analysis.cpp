/*
 * Fits LDA or QDA from worksheet ranges and returns its report. x is read as a numeric table with
 * headers and y as one named text column, and the rows are grouped by class to get counts, means
 * and covariances. Those statistics and the priors become the discriminant functions. The training
 * rows are then scored with the same posterior routine used for cached models. The fitted record
 * is cached under the LDA or QDA type, and the report is written with its handle. LDA and QDA only
 * choose the quadratic flag.
 */
#include "models/classifiers/discriminant_analysis.h"

#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/table_converters.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "models/classifiers/classifier_models.h"
#include "models/classifiers/discriminant_fit.h"
#include "models/classifiers/discriminant_posteriors.h"
#include "models/classifiers/discriminant_report.h"

namespace velquor {

namespace {

// With an empty priors argument, each class prior is its share of the rows, counts[k]/N; counts 3
// and 7 with N = 10 give 0.3 and 0.7. Otherwise prior k goes with class label k, in the labels'
// ascending order.
std::vector<double> read_priors(const CellMatrix& priors, const std::vector<int>& counts, std::size_t N) {
    const std::size_t K = counts.size();
    std::vector<double> values;
    if (is_empty_argument(priors)) {
        for (std::size_t k = 0; k < K; ++k) values.push_back(counts[k] / static_cast<double>(N));
        return values;
    }
    range_to_vector(priors, values, "The input priors must be numbers");
    for (double v : values)
        if (v < 0.0) throw velquor::error("The input priors cannot be negative");
    // The sum is checked before the length, so a list of the wrong length that sums to 1 gets the
    // count message, and one that does not sum to 1 gets the sum message.
    if (!is_zero(std::accumulate(values.begin(), values.end(), 0.0) - 1.0))
        throw velquor::error("Sum of input priors must be 1");
    if (values.size() != K)
        throw velquor::error("The number of input priors (" + std::to_string(values.size()) +
                          ") is not the same as the number of classes of y (" + std::to_string(K) + ")");
    return values;
}

}  // namespace

void discriminant_analysis(const CellMatrix& x, const CellMatrix& y, const CellMatrix& priors, bool quadratic,
                           CellMatrix& result) {
    // A qdaResult is built for both kinds; for LDA its quadratic_matrices stay empty because
    // discriminant_functions clears them and only fills them when quadratic.
    qdaResult fit;
    row_matrix X;
    range_to_table(x, fit.variable_names, X);
    discriminant_report_data d;
    d.quadratic = quadratic;
    column_to_named_text_vector(y, d.class_name, d.actual);
    // The class grouping indexes X and y by the same row, so the two must pair one to one.
    if (d.actual.size() != X.size()) throw velquor::error("The numbers of observations in x and y must be the same");
    discriminant_classes classes = fit_discriminant_classes(X, d.actual);
    fit.class_labels = std::move(classes.labels);
    d.counts = std::move(classes.counts);
    d.means = std::move(classes.means);
    d.covariances = std::move(classes.covariances);
    d.pooled = std::move(classes.pooled);
    d.num_rows = X.size();
    // The default priors need the class counts, so priors are read only after the class fit.
    fit.priors = read_priors(priors, d.counts, d.num_rows);
    discriminant_functions(quadratic, d.means, d.covariances, d.pooled, fit.priors, fit);

    // The training table holds exactly the model variables in order, so variable j maps to column
    // j.
    std::vector<std::size_t> columns(fit.variable_names.size());
    std::iota(columns.begin(), columns.end(), std::size_t{0});
    row_matrix posteriors;
    std::vector<int> predicted;
    discriminant_posteriors(quadratic, fit.coefficients, fit.constants, fit.quadratic_matrices, fit.priors, X,
                            columns, posteriors, predicted);
    d.predicted.reserve(predicted.size());
    // The predicted class indices become label text so the confusion matrix can compare them with
    // the actual values.
    for (int k : predicted) d.predicted.push_back(fit.class_labels[static_cast<std::size_t>(k)]);

    // The model is cached before the report is written because the report's first cell shows the
    // handle.
    if (quadratic)
        d.handle = cache_new_model<qdaModel>(fit);
    else
        d.handle = cache_new_model<ldaModel>(fit);
    write_discriminant_report(d, fit, result);
}

CellMatrix LDA(const CellMatrix& x, const CellMatrix& y, const CellMatrix& priors) {
    CellMatrix result;
    discriminant_analysis(x, y, priors, false, result);
    return result;
}

CellMatrix QDA(const CellMatrix& x, const CellMatrix& y, const CellMatrix& priors) {
    CellMatrix result;
    discriminant_analysis(x, y, priors, true, result);
    return result;
}

}  // namespace velquor
