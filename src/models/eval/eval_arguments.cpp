/*
 * Turns the arguments of the evaluation sheet and file functions into rows of actual, predicted
 * and weight, and checks the bin and parameter counts. Sheet ranges go through read_eval_columns.
 * File arguments go through check_bin_cont_eval_file_args, which validates the three names before
 * reading the file. Both paths end in evaluation_rows, which refuses an empty record set. The
 * count readers throw fixed messages for out-of-range values.
 */
#include "models/eval/eval_arguments.h"

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "core/matrix_utils.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "data/xyw_readers.h"

namespace velquor {

namespace {

// first_cell_bins uses bins_message; single_cell_bins uses the lower-case single_bins_message.
const std::string bins_message = "Groups must be a positive integer";
const std::string single_bins_message = "groups must be a positive integer";
const std::string parameters_message = "num_vars must be larger than or equal to 2";

// Compares the range's structure, not its values, against a single cell.
bool is_one_cell(const CellMatrix& range) { return range.RowsInStructure() == 1 && range.ColumnsInStructure() == 1; }

// A name argument: missing, more than one cell, or not a text each throw their message.
std::string name_of(const CellMatrix& range, const char* missing, const char* not_single, const char* not_text) {
    // Checked in this order, so an empty range reports the missing message even though it is also
    // not one text cell.
    if (is_empty_argument(range)) throw velquor::error(missing);
    if (!is_one_cell(range)) throw velquor::error(not_single);
    if (!range(0, 0).IsText()) throw velquor::error(not_text);
    return cell_text(range(0, 0));
}

}  // namespace

// The header names read into name are not kept. The weight count is checked before the predicted
// count, so a short weight column reports its own message first.
void read_eval_columns(const CellMatrix& yActual, const CellMatrix& yPredicted, const CellMatrix& weight,
                       std::vector<double>& actual, std::vector<double>& predicted, std::vector<double>& weights) {
    std::string name;
    range_to_named_vector(yActual, name, actual);
    range_to_named_vector(yPredicted, name, predicted);
    if (is_empty_argument(weight)) {
        // A left-out weight becomes 1.0 for each actual value.
        weights.assign(actual.size(), 1.0);
    } else {
        range_to_named_vector(weight, name, weights);
        if (weights.size() != actual.size())
            throw velquor::error("The numbers of observations of y_actual must be the same as weight");
    }
    if (actual.size() != predicted.size())
        throw velquor::error("The numbers of observations of y_actual and y_predicted must be the same");
}

eval_file_columns check_bin_cont_eval_file_args(const std::string& filename, char delimiter,
                                                const CellMatrix& yActualName, const CellMatrix& yPredictedName,
                                                const CellMatrix& weightName) {
    const char* const only_one = "Error: only one dependent variable name is allowed";
    const char* const not_text = "Error: dependent variable name is not a string";
    eval_file_columns c;
    c.actual_name = name_of(yActualName, "Error: dependent variable name is missing", only_one, not_text);
    c.predicted_name =
        name_of(yPredictedName, "Error: dependent variable name (y_name) is missing", only_one, not_text);
    const bool no_weight = is_empty_argument(weightName);
    // The weight name is only checked when given, so its missing message is never reached.
    // Otherwise the name "weight" goes to the reader together with no_weight.
    c.weight_name = no_weight ? std::string("weight")
                              : name_of(weightName, "", "Error: only one weight variable name is allowed",
                                        "Error: weight variable name is not a string");
    // Trimming happens after the type checks, on the stored copies.
    trim_string(c.actual_name, 0);
    trim_string(c.predicted_name, 0);
    trim_string(c.weight_name, 0);

    // The actual column is read as a one-variable x matrix and taken back out as its column 0.
    row_matrix x;
    read_file_xyw(filename, delimiter, {c.actual_name}, c.predicted_name, c.weight_name, no_weight, x, c.predicted,
                  c.weights);
    c.actual = matrix_column(x, 0);
    return c;
}

row_matrix evaluation_rows(const std::vector<double>& actual, const std::vector<double>& predicted,
                           const std::vector<double>& weights) {
    // Relies on predicted and weights being at least as long as actual, which read_eval_columns
    // ensures for ranges.
    if (actual.empty()) throw velquor::error("Number of non-missing records in input data is 0");
    row_matrix rows = new_matrix(actual.size(), 3);
    for (std::size_t i = 0; i < actual.size(); ++i) {
        rows[i][0] = actual[i];
        rows[i][1] = predicted[i];
        rows[i][2] = weights[i];
    }
    return rows;
}

row_matrix eval_range_rows(const CellMatrix& yActual, const CellMatrix& yPredicted, const CellMatrix& weight) {
    std::vector<double> actual, predicted, weights;
    read_eval_columns(yActual, yPredicted, weight, actual, predicted, weights);
    return evaluation_rows(actual, predicted, weights);
}

row_matrix eval_file_rows(const std::string& filename, const CellMatrix& delimiter, const CellMatrix& yActualName,
                          const CellMatrix& yPredictedName, const CellMatrix& weightName) {
    // The delimiter is parsed before any name check, so a bad delimiter throws first.
    const char d = parse_delimiter(delimiter);
    const eval_file_columns c = check_bin_cont_eval_file_args(filename, d, yActualName, yPredictedName, weightName);
    return evaluation_rows(c.actual, c.predicted, c.weights);
}

int first_cell_bins(const CellMatrix& numBins) {
    // A range with no rows or no columns has no first cell to read.
    if (numBins.RowsInStructure() == 0 || numBins.ColumnsInStructure() == 0) throw velquor::error(bins_message);
    // Only cell (0, 0) counts. Per the header, a first cell of 10.9 gives 10 bins, and the other
    // cells are ignored.
    const int bins = checked_int(numBins(0, 0).NumericValue(), bins_message);
    if (bins < 1) throw velquor::error(bins_message);
    return bins;
}

int single_cell_bins(const CellMatrix& numBins) {
    int bins = 0;
    // Per the header, numBins must be one number cell here, unlike first_cell_bins.
    arg_to_int_required(numBins, bins, single_bins_message);
    if (bins < 1) throw velquor::error(single_bins_message);
    return bins;
}

int parameter_count(const CellMatrix& numParams) {
    int count = 0;
    arg_to_int_required(numParams, count, parameters_message);
    // At least 2, so the report's model degrees of freedom p - 1 are at least 1.
    if (count < 2) throw velquor::error(parameters_message);
    return count;
}

}  // namespace velquor
