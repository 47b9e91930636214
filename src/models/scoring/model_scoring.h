// The one road of all scoring: do_model_score decides the model type of a handle text (or
// takes a PMML file of a linear regression), finds its entry in the model-type table and scores
// the rows. model_score, model_score_from_file, model_eval and the builders' own evaluation
// (score_and_eval_bin, score_and_eval_cont) all come through here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/eval/bin_performance.h"
#include "models/eval/cont_performance.h"

namespace velquor {

// model: a handle text or a PMML file name (its trimmed last "."-piece is xml in any case).
// Fills scores (one per row), the model type, the target kind ("CONT" or "BIN"), the parameter
// count and, for binary models, the two target values. A type without a scorer throws
// "Invalid model"; a row shorter than the names throws; no row gives no score.
void do_model_score(std::string model, const std::vector<std::string>& names, const row_matrix& rows,
                    std::vector<double>& scores, std::string& modelType, std::string& targetKind,
                    std::int32_t& numParams, std::vector<double>& targetValues);

// The terminal-node texts of every row in every tree, for the types with a node scorer;
// others throw "do_model_score_node only works for logisticRegBoostingTreeModel".
void do_model_score_node(std::string model, const std::vector<std::string>& names, const row_matrix& rows,
                         std::vector<std::vector<std::string>>& nodes, std::string& modelType,
                         std::string& targetKind, std::int32_t& numParams, std::vector<double>& targetValues);

// A builder's performance on its own data: scores through do_model_score, then the overall
// statistics (no bins) when the model's target kind suits the routine; otherwise the record is
// left as it was. rows hold at least actual.size() rows; weights at least as many values.
void score_and_eval_bin(std::string model, const std::vector<std::string>& names, const row_matrix& rows,
                        const std::vector<double>& actual, const std::vector<double>& weights,
                        binPerformanceStats& stats);
void score_and_eval_cont(std::string model, const std::vector<std::string>& names, const row_matrix& rows,
                         const std::vector<double>& actual, const std::vector<double>& weights,
                         contPerformanceStats& stats);

// Rows of actual, score, weight; for a binary model the actual values recoded: below the
// midpoint of the two target values 0, else 1.
row_matrix evaluation_table(const std::vector<double>& actual, const std::vector<double>& scores,
                            const std::vector<double>& weights, const std::string& targetKind,
                            const std::vector<double>& targetValues);

}  // namespace velquor
