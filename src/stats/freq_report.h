// Frequency reports: one-way (one block per variable, stacked under a title) and two-way (in
// TABLE or LIST layout).
#pragma once

#include <string>
#include <vector>

#include "addin/mixed_tables.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// The block of one variable: header row, one row per level, an optional "Missing" row and a
// blank row. Numeric when every value reads wholly as a number.
void build_freq_table(std::string name, const std::vector<std::string>& values, const int& missing,
                      const int& includeMissing, CellMatrix& block);

// "Frequency tables", a blank row, then the blocks of the variables in order.
void build_freq_report(const std::vector<std::string>& names, const std::vector<std::vector<std::string>>& values,
                       const std::vector<int>& missing, const int& includeMissing, CellMatrix& result);

// includeMissing as 0 (default) or 1; anything else "Input includeMissing must be 0 or 1".
int read_include_missing(const CellMatrix& includeMissing);

// Each variable is column 0 of its one-column table.
void build_two_way_table(std::string name1, const mixedTable& x1, std::string name2, const mixedTable& x2,
                         const CellMatrix& format, const CellMatrix& output, CellMatrix& result);

}  // namespace velquor
