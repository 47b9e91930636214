// Scoring code of the categorical-predictor models: per predictor one equality test per level
// that sets "w" + name to the value of the level's bin (the WOE for a binary target, the mean of
// y for a continuous one); any other level gets 0 (binary) or the overall mean of y. language
// "C" writes C tests (==, double quotes), any other text SAS tests (=, single quotes). Level texts
// are escaped inside their literal so that none can end it. Every predictor name is checked
// (check_code_name) before anything is written; numbers carry 16 significant digits.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

void write_woe_xcat_ybin_scoring_code(const std::string& language, const std::vector<std::string>& xNames,
                                      const std::vector<std::vector<std::string>>& levels,
                                      const std::vector<row_matrix>& binTables, std::ostream& out);
void write_woe_xcat_ycont_scoring_code(const std::string& language, const std::vector<std::string>& xNames,
                                       const std::vector<std::vector<std::string>>& levels,
                                       const std::vector<row_matrix>& binTables, std::ostream& out);

// The level text as it stands between its quotes: with a double quote (C) the C escapes for the
// quote, the backslash and control characters; with a single quote (SAS) the quote doubled.
std::string quoted_level(const std::string& text, char quote);

}  // namespace velquor
