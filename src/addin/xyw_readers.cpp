/*
 * Reads worksheet ranges into a model's predictors X, target Y and weights through the table and
 * vector converters. read_xyw and read_xw refuse an X (or Y) range of fewer than two rows, read
 * each range, then check that all parts hold the same number of observations. A left-out weight is
 * sized by the Y or X already read, so with no weight given only X against Y can differ.
 * read_xyw_complete_rows reads presence masks instead and keeps only the observations complete in
 * X, Y and weight.
 */
#include "xyw_readers.h"

#include "arg_converters.h"
#include "core/error.h"
#include "table_converters.h"
#include "vector_converters.h"

namespace velquor {

namespace {

void default_weights(std::size_t count, std::string& weight_name, std::vector<double>& weights,
                     bool& weight_given) {
    weight_name = "weight";
    weights.assign(count, 1.0);
    weight_given = false;
}

// The default weights, or the given ones, which must not be negative (a NaN passes).
void read_signed_weights(const CellMatrix& weight_range, std::size_t count, std::string& weight_name,
                         std::vector<double>& weights, bool& weight_given) {
    if (is_empty_argument(weight_range)) return default_weights(count, weight_name, weights, weight_given);
    range_to_named_vector(weight_range, weight_name, weights);
    weight_given = true;
    for (double w : weights)
        if (w < 0) throw velquor::error("The input weight must be non-negative");
}

void require_x(const CellMatrix& x_range) {
    if (x_range.RowsInStructure() < 2) throw velquor::error("No input data for X");
}

const char* const k_xyw_counts = "The numbers of observations in input data X, Y, and weight must be the same";

}  // namespace

xyw_table read_xyw(const CellMatrix& x_range, const CellMatrix& y_range, const CellMatrix& weight_range) {
    require_x(x_range);
    if (y_range.RowsInStructure() < 2) throw velquor::error("No input data for Y");
    xyw_table t;
    range_to_table(x_range, t.x_names, t.x);
    range_to_named_vector(y_range, t.y_name, t.y);
    read_signed_weights(weight_range, t.y.size(), t.w_name, t.w, t.has_weight);
    if (t.x.size() != t.y.size() || t.y.size() != t.w.size()) throw velquor::error(k_xyw_counts);
    return t;
}

void read_xw(const CellMatrix& x_range, const CellMatrix& weight_range, std::vector<std::string>& x_names,
             row_matrix& x, std::string& weight_name, std::vector<double>& weights, bool& weight_given) {
    require_x(x_range);
    range_to_table(x_range, x_names, x);
    read_signed_weights(weight_range, x.size(), weight_name, weights, weight_given);
    if (weights.size() != x.size())
        throw velquor::error("The numbers of observations in input data X and weight must be the same");
}

xyw_table read_xyw_complete_rows(const CellMatrix& x_range, const CellMatrix& y_range,
                                 const CellMatrix& weight_range) {
    xyw_table t;
    row_matrix all_x;
    std::vector<bool> x_complete, y_present, w_present;
    std::vector<double> all_y, all_w;
    // Each masked reader also returns one flag per observation, which the loop below uses as a
    // filter: x_complete is false where any X value is missing, and y_present or w_present is
    // false where that value is missing.
    range_to_table_any_orientation(x_range, t.x_names, all_x, x_complete);
    range_to_named_vector_masked(y_range, t.y_name, all_y, y_present);
    if (is_empty_argument(weight_range)) {
        default_weights(all_y.size(), t.w_name, all_w, t.has_weight);
        w_present.assign(all_w.size(), true);
    } else {
        range_to_named_vector_masked(weight_range, t.w_name, all_w, w_present);
        t.has_weight = true;
    }
    // Lengths are compared before any row is dropped, so a gap in one range cannot hide a length
    // mismatch; for example, 5 X rows against 4 Y values throws.
    if (all_x.size() != all_y.size() || all_y.size() != all_w.size()) throw velquor::error(k_xyw_counts);
    for (std::size_t k = 0; k < all_y.size(); ++k) {
        if (!x_complete[k] || !y_present[k] || !w_present[k]) continue;
        // all_x is not used after the loop, so each kept row is moved rather than copied; kept
        // observations stay in their original order.
        t.x.push_back(std::move(all_x[k]));
        t.y.push_back(all_y[k]);
        t.w.push_back(all_w[k]);
    }
    return t;
}

}  // namespace velquor
