// The means report (per numeric variable its missing count, count, sum, mean, sample standard
// deviation and extremes) and the univariate report (the figures of univariate_stats).
#pragma once

#include <string>
#include <vector>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

void build_means_table(const std::vector<std::string>& names, const std::vector<std::vector<double>>& values,
                       const std::vector<int>& missing, CellMatrix& result);
void build_univariate_table(const std::vector<std::string>& names, const std::vector<std::vector<double>>& values,
                            const std::vector<int>& missing, CellMatrix& result);

}  // namespace velquor
