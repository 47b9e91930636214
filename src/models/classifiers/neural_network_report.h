// The report of the neural-network builder: its size, the least-squares fit block, and the
// blocks that every network report ends with (structure, weights, epoch errors, end line).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/classifiers/neural_net_model.h"
#include "models/eval/cont_performance.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// The row where the structure block starts: after the fit block of the objective.
std::size_t neural_network_structure_row(const std::string& objective);

// An empty report of (structure row) + L + Σ_{l<L-1} (n_l + 4) + H + 6 rows and
// max(6 for "LS" else 5, n_l + 2 for l >= 1) columns; too large for a table throws.
CellMatrix sized_neural_network_report(const std::string& objective, const std::vector<std::int32_t>& layerSizes,
                                       std::size_t historyRows);

// Rows 2 to 18 for "LS": training statistics in column 1, testing statistics in column 2,
// the analysis of variance of the training fit below them.
void write_network_ls_fit(CellMatrix& report, const contPerformanceStats& training,
                          const contPerformanceStats& testing, std::size_t trainingRows, std::size_t testingRows,
                          std::size_t numVariables);

// From the structure row on: the layers, one block of final weights per layer, the epoch
// errors of history, and the end line in the last row.
void write_network_blocks(CellMatrix& report, const neuralNet& net, const row_matrix& history);

}  // namespace velquor
