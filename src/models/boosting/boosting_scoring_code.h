// Scoring code of a boosting model in SAS or C: one nested block per tree that sets gamma[t],
// then yhat = initial value + sum of learn_rate[t] * gamma[t] (the logistic model then turns
// it into a probability). The stream switches to 16 significant digits at the first split
// condition and keeps them; numbers written before it carry the stream's precision (6 on a
// fresh stream). Split variable names are checked (check_code_name) before anything is written.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "models/trees/tree_records.h"

namespace velquor {

// tag "LS_REG_BOOSTING" gives the least-squares texts, any other the logistic ones.
void write_boosting_sas_code(const std::string& tag, const treeList& trees, const std::vector<std::string>& names,
                             double initialValue, const std::vector<double>& learnRates, std::ostream& out);
void write_boosting_c_code(const std::string& tag, const treeList& trees, const std::vector<std::string>& names,
                           double initialValue, const std::vector<double>& learnRates, std::ostream& out);

// The export's entry: "SAS" for SAS, any other language C.
void write_boosting_scoring_code(const std::string& language, bool logistic, const std::vector<std::string>& names,
                                 const treeList& trees, double initialValue, const std::vector<double>& learnRates,
                                 std::ostream& out);

}  // namespace velquor
