// Scoring code of one classification or regression tree: nested conditions that set yhat to
// the mean of the target in the leaf an observation reaches. Numbers are written with the
// stream's current precision (6 significant digits on a fresh stream). method "LS" gives the
// regression header, any other text the classification one. Split variable names are checked
// (check_code_name) before anything is written.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "models/trees/tree_records.h"

namespace velquor {

void write_tree_sas_code(const std::vector<treeNode>& nodes, const std::string& method,
                         const std::vector<std::string>& names, std::ostream& out);
void write_tree_c_code(const std::vector<treeNode>& nodes, const std::string& method,
                       const std::vector<std::string>& names, std::ostream& out);

}  // namespace velquor
