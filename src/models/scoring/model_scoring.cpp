/*
 * Routes every score request: the model argument becomes a type name, with a PMML file name sent
 * to the linearRegModel entry, rows shorter than the names are refused, and the type's entry in
 * the model-type table does the scoring. The scorer reports through a score_target, whose kind,
 * parameter count and target values are then copied back into the caller's out-parameters.
 * evaluation_table turns actual values, scores and weights into a three-column table, and the two
 * evaluation entry points run it and the performance statistics only when the model's target kind
 * suits them.
 */
#include "models/scoring/model_scoring.h"

#include "core/text_numbers.h"
#include "core/error.h"
#include "models/scoring/model_type_names.h"
#include "models/scoring/model_types.h"

namespace velquor {

namespace {

// The scorers index rows by the positions of the names: a shorter row would be read past.
void check_row_widths(const std::vector<std::string>& names, const row_matrix& rows) {
    // The message counts rows from 1: with 3 names, the second row holding 2 values throws "Data
    // row 2 has 2 values, fewer than the 3 data names".
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].size() < names.size())
            throw velquor::error("Data row " + std::to_string(r + 1) + " has " + std::to_string(rows[r].size()) +
                " values, fewer than the " + std::to_string(names.size()) + " data names");
}

// The PMML test comes first, so a name ending in ".xml" is never cut at a '-'.
std::string decide_model_type(const std::string& model) {
    return names_pmml_file(model) ? std::string("linearRegModel") : model_type_of(model);
}

}  // namespace

void do_model_score(std::string model, const std::vector<std::string>& names, const row_matrix& rows,
                    std::vector<double>& scores, std::string& modelType, std::string& targetKind,
                    std::int32_t& numParams, std::vector<double>& targetValues) {
    // The caller's targetValues seed the target, so a scorer that leaves them alone hands them
    // back unchanged.
    score_target target;
    target.target_values = targetValues;
    // These defaults are set before anything can throw, so a failed call leaves numParams at 0 and
    // targetKind "CONT".
    numParams = 0;
    targetKind = "CONT";
    modelType = decide_model_type(model);
    // The width check runs before the type lookup, so a short row throws even for an unknown type.
    check_row_widths(names, rows);
    // A PMML file is scored by the linearRegModel entry, which reads it.
    const model_type_entry* entry = find_model_type(modelType);
    if (!entry || !entry->score) throw velquor::error("Invalid model");
    entry->score(model, names, rows, scores, target);
    targetKind = target.kind;
    numParams = target.num_params;
    targetValues = target.target_values;
}

void do_model_score_node(std::string model, const std::vector<std::string>& names, const row_matrix& rows,
                         std::vector<std::vector<std::string>>& nodes, std::string& modelType,
                         std::string& targetKind, std::int32_t& numParams, std::vector<double>& targetValues) {
    score_target target;
    target.target_values = targetValues;
    numParams = 0;
    targetKind = "CONT";
    modelType = decide_model_type(model);
    const model_type_entry* entry = find_model_type(modelType);
    // PMML names are refused outright, whatever the linearRegModel entry holds in its node slot.
    if (names_pmml_file(model) || !entry || !entry->nodes)
        throw velquor::error("do_model_score_node only works for logisticRegBoostingTreeModel");
    // Here the width check comes after the type check, so an unsupported type reports its type
    // message first.
    check_row_widths(names, rows);
    entry->nodes(model, names, rows, nodes, target);
    targetKind = target.kind;
    numParams = target.num_params;
    targetValues = target.target_values;
}

row_matrix evaluation_table(const std::vector<double>& actual, const std::vector<double>& scores,
                            const std::vector<double>& weights, const std::string& targetKind,
                            const std::vector<double>& targetValues) {
    const std::size_t n = actual.size();
    // Only the first n scores and weights are read; any extra are ignored.
    if (scores.size() < n || weights.size() < n) throw velquor::error("Fewer scores or weights than target values");
    const bool binary = targetKind == "BIN";
    if (binary && targetValues.size() < 2) throw velquor::error("The model does not hold its two target values");
    // With target values 0 and 1 the midpoint is 0.5, so an actual 0.7 becomes 1 and 0.2 becomes
    // 0; a value exactly at the midpoint becomes 1.
    const double mid = binary ? (targetValues[1] + targetValues[0]) * 0.5 : 0.0;
    // No actual values give an empty table.
    row_matrix table(n, std::vector<double>(3));
    for (std::size_t i = 0; i < n; ++i) {
        table[i][0] = binary ? (actual[i] < mid ? 0.0 : 1.0) : actual[i];
        table[i][1] = scores[i];
        table[i][2] = weights[i];
    }
    return table;
}

namespace {

// The scores of a builder's data and the evaluation table, or nothing when the model's target
// kind is not `kind`.
bool score_for_eval(std::string model, const std::vector<std::string>& names, const row_matrix& rows,
                    const std::vector<double>& actual, const std::vector<double>& weights, const char* kind,
                    row_matrix& table, std::int32_t& numParams) {
    std::vector<double> scores, targetValues;
    std::string modelType, targetKind;
    do_model_score(std::move(model), names, rows, scores, modelType, targetKind, numParams, targetValues);
    // On a kind mismatch the table stays empty and the caller's statistics are never touched.
    if (targetKind != kind) return false;
    table = evaluation_table(actual, scores, weights, targetKind, targetValues);
    return true;
}

}  // namespace

void score_and_eval_bin(std::string model, const std::vector<std::string>& names, const row_matrix& rows,
                        const std::vector<double>& actual, const std::vector<double>& weights,
                        binPerformanceStats& stats) {
    row_matrix table;
    std::int32_t numParams = 0;
    // Zero bins: only the overall statistics are computed.
    if (score_for_eval(std::move(model), names, rows, actual, weights, "BIN", table, numParams))
        compute_bin_performance(table, 0, stats);
}

void score_and_eval_cont(std::string model, const std::vector<std::string>& names, const row_matrix& rows,
                         const std::vector<double>& actual, const std::vector<double>& weights,
                         contPerformanceStats& stats) {
    row_matrix table;
    std::int32_t numParams = 0;
    // The scorer's parameter count is passed on to the continuous statistics.
    if (score_for_eval(std::move(model), names, rows, actual, weights, "CONT", table, numParams))
        compute_cont_performance(table, numParams, 0, stats);
}

}  // namespace velquor
