// The "Model Performance" rows of a binary-target tree model's report (the tree and the logistic
// boosting builders share them): counts and weights of the two target levels, the information
// criteria of the intercept-only and the full model, the R-squares and the pair statistics.
#pragma once

#include <string>

#include "models/eval/bin_performance.h"
#include "platform/xlw/CellMatrix.h"

// Rows 2 to 20 of the report. n, ne: records in all and of the event level; W, We: their weights;
// p: the number of variables; k: the model's parameter count; ll0, llf: the log-likelihoods of
// the intercept-only and of the full model.
void write_binary_fit_rows(CellMatrix& report, const std::string& yName, const CellValue& eventLevel,
                           const CellValue& otherLevel, double n, double ne, double W, double We, double p, double k,
                           double ll0, double llf, const binPerformanceStats& s);
