// Scoring code of the continuous-predictor models: per predictor an if chain that sets "w" +
// name to the value of the bin holding the predictor's value (the WOE for a binary target,
// the mean of y for a continuous one), the missing value in its last branch. language "SAS"
// writes SAS, any other text the C conditions. Numbers carry 16 significant digits. Every
// predictor name is checked (check_code_name) before anything is written.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

void write_woe_xcont_ybin_scoring_code(const std::string& language, const std::vector<std::string>& xNames,
                                       const std::vector<row_matrix>& binTables,
                                       const std::vector<double>& missingValues, std::ostream& out);
void write_woe_xcont_ycont_scoring_code(const std::string& language, const std::vector<std::string>& xNames,
                                        const std::vector<row_matrix>& binTables,
                                        const std::vector<double>& missingValues, std::ostream& out);

}  // namespace velquor
