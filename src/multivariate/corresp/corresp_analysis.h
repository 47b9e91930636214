// Worksheet function corresp_analysis: reads a labelled cross table and optional supplementary
// rows and columns, runs the correspondence analysis and returns its report.
#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix corresp_analysis(const CellMatrix& crossTable, const CellMatrix& numDim, const CellMatrix& supRows,
                            const CellMatrix& supCols);

}  // namespace velquor
