// The model-type table: what the scoring road can do with each model type. A model type is the
// exact text of a handle before its first "-". Every slot may be left empty (nullptr); an empty
// slot answers like a missing type ("Invalid model", or the node functions' messages).
//
// A model subsystem adds its type from one of its own source files, with one declaration:
//
//   #include "models/scoring/model_types.h"
//   // slots in the order of model_type_entry: scorer, class probabilities, nodes, code writer
//   VELQUOR_MODEL_TYPE(regressionTreeModel, {score_regression_tree, nullptr, nullptr, write_tree_code})
//
// The entry registers itself while the library loads (the modules are linked whole, so the
// object holding it is never dropped); nothing here changes. A test may add a test-only type
// the same way from its own file.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// What a scorer tells the evaluation routines beside the scores.
struct score_target {
    std::string kind = "CONT";         // "CONT" or "BIN"
    std::int32_t num_params = 0;       // intercept included; 0 for a binary target
    std::vector<double> target_values; // a binary model's two target values
};

// Looks `model` (the untrimmed handle text) up in its cache, copies its record and scores the
// rows: one score per row, the names naming the row columns. Every row holds at least as many
// values as there are names; there may be no row (then no score). Fills `target`.
using model_scorer = void (*)(const std::string& model, const std::vector<std::string>& names,
                              const row_matrix& rows, std::vector<double>& scores, score_target& target);

// The class-probability way of model_score: the whole result table from the x range (header
// row first). Use class_probability_table (model_score.h) for its "Prob_" layout.
using class_probability_scorer = CellMatrix (*)(const std::string& model, const CellMatrix& x);

// The terminal-node texts of every row in every tree (one vector per tree, one text per row).
using node_scorer = void (*)(const std::string& model, const std::vector<std::string>& names,
                             const row_matrix& rows, std::vector<std::vector<std::string>>& nodes,
                             score_target& target);

// Writes the model's scoring code for `language` ("SAS", "C" or "XML") into `out`. Must look the
// model up and check every name it writes before it writes anything that matters: the caller
// keeps the text and writes the file only when the writer returns.
using code_writer = void (*)(const std::string& model, const std::string& language, std::ostream& out);

struct model_type_entry {
    model_scorer score = nullptr;
    class_probability_scorer class_probabilities = nullptr;
    node_scorer nodes = nullptr;
    code_writer write_code = nullptr;
};

// The entry of the exact type name, or nullptr.
const model_type_entry* find_model_type(std::string_view type_name);

// Adds an entry while the library loads; a second entry of one name is ignored.
class model_type_registrar {
public:
    model_type_registrar(const char* type_name, const model_type_entry& entry);
};

#define VELQUOR_MODEL_TYPE(Model, ...)                                                   \
    namespace {                                                                          \
    const model_type_registrar Model##_model_type_entry(#Model, model_type_entry __VA_ARGS__); \
    }

}  // namespace velquor
