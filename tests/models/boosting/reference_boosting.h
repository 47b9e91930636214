// The boosting trainers on the reference grower, which tests and benchmarks compare the
// library's trainers with. Same arguments and results as train_*_boosting.
#pragma once

#include "models/boosting/boosting_training.h"

using namespace velquor;

void reference_train_logistic_boosting(row_matrix& data, const std::vector<std::string>& names,
                                       const std::vector<std::int32_t>& xColumns, std::int32_t targetColumn,
                                       std::int32_t weightColumn, const boosting_schedule& schedule,
                                       row_matrix& importance, treeList& trees, double& initialValue,
                                       std::vector<double>& learnRates);

void reference_train_ls_boosting(row_matrix& data, const std::vector<std::string>& names,
                                 const std::vector<std::int32_t>& xColumns, std::int32_t targetColumn,
                                 std::int32_t weightColumn, const boosting_schedule& schedule,
                                 row_matrix& importance, treeList& trees, double& initialValue,
                                 std::vector<double>& learnRates);
