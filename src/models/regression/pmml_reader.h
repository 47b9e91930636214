// Reads a linear regression back from a PMML document: the first RegressionTable of the first
// RegressionModel under the root PMML element. Names compare without regard to case; numbers
// read as atof does (0 when none begins the text).
#pragma once

#include <string>

#include "models/regression/regression_records.h"

namespace velquor {

// Fills x_names and estimates (intercept last); nothing else. The XML reader's failures pass
// through; a missing element or attribute throws a message that names it.
void read_linear_reg_pmml(linearRegResult& result, const std::string& filename);

}  // namespace velquor
