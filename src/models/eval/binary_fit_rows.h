// The fit rows of a model's report, shared by the tree, boosting and support-vector builders:
// "Model Performance" for a binary target (counts and weights of the two target levels, the
// information criteria of the intercept-only and the full model, the R-squares and the pair
// statistics) and "Analysis of Variance" for a continuous one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "models/eval/bin_performance.h"
#include "models/eval/cont_performance.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// A sum over its degrees of freedom; a quotient over 0 degrees of freedom is left empty rather
// than shown as #NUM!.
CellValue per_df(double sum, double df);

// Rows offset + 2 to offset + 20 of the report. n, ne: records in all and of the event level; W, We: their weights;
// p: the number of variables; k: the model's parameter count; ll0, llf: the log-likelihoods of
// the intercept-only and of the full model.
void write_binary_fit_rows(CellMatrix& report, const std::string& yName, const CellValue& eventLevel,
                           const CellValue& otherLevel, double n, double ne, double W, double We, double p, double k,
                           double ll0, double llf, const binPerformanceStats& s, std::size_t offset = 0);

// Rows offset + 2 to offset + 17: records, variables, the R-squares, the sums of squares with
// their degrees of freedom (a mean over 0 degrees of freedom is left empty), RMSE, the means
// and the coefficient of variation.
void write_regression_fit_rows(CellMatrix& report, double numVariables, const contPerformanceStats& s,
                               std::size_t offset = 0);

}  // namespace velquor
