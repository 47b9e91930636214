// The worksheet functions of the scoring road.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix model_score(const std::string& model, const CellMatrix& x);
CellMatrix model_score_node(const std::string& model, const CellMatrix& x);
CellMatrix model_score_from_file(const std::string& model, const std::string& infilename,
                                 const std::string& scoreName, const std::string& outfilename,
                                 const CellMatrix& delimiter);
CellMatrix model_eval(const std::string& model, const CellMatrix& x, const CellMatrix& y,
                      const CellMatrix& numBins, const CellMatrix& weight);
CellMatrix model_eval_from_file(const std::string& model, const std::string& filename, const CellMatrix& yName,
                                const CellMatrix& numBins, const CellMatrix& weightName,
                                const CellMatrix& delimiter);
CellMatrix model_save_scoring_code(const std::string& model, const std::string& filename);

// The result of the class-probability way of model_score: row 0 holds "Prob_" + each label,
// then "Class Predicted"; dataRows empty rows follow for the scorer to fill.
CellMatrix class_probability_table(const std::vector<std::string>& labels, std::size_t dataRows);

}  // namespace velquor
