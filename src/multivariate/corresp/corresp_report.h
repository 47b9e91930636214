// The stacked report of a correspondence analysis: the table in frequencies and proportions,
// the chi-square shares, the profiles, the principal inertias and the point tables.
#pragma once

#include <string>
#include <vector>

#include "multivariate/corresp/corresp_fit.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

struct corresp_labels {
    std::vector<std::string> rows, columns, supRows, supColumns;
};

// crossTable and the supplementary bodies as read (supRows/supCols empty when absent); fit holds
// the kernel's outputs for them. One allocation of the whole table, every cell written once.
CellMatrix corresp_report(const row_matrix& crossTable, const row_matrix& supRows, const row_matrix& supCols,
                          const corresp_labels& labels, int numDim, const corresp_outputs& fit);

}  // namespace velquor
