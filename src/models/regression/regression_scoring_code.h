// Scoring code of the regression models. The linear-form writers write
//   banner, empty line, "yhat = " intercept, one "\t+ name * (coef)" line per variable, ";"
// with names padded to the longest; the logistic writer adds the logistic transform. Only the
// linear writer knows "XML" (a PMML 4.1 document, names escaped); the others write C for it.
// Numbers carry 16 significant digits. SAS and C code refuses a name that is not a plain
// identifier (check_code_name) before anything is written.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

void write_linear_reg_scoring_code(const std::string& language, const std::vector<std::string>& names,
                                   const std::vector<double>& estimates, std::ostream& out);
void write_pls_reg_scoring_code(const std::string& language, const std::vector<std::string>& names,
                                const std::vector<double>& estimates, std::ostream& out);
void write_poly_reg_scoring_code(const std::string& language, const std::vector<std::string>& names,
                                 const std::vector<double>& estimates, std::ostream& out);
void write_logistic_reg_scoring_code(const std::string& language, const std::vector<std::string>& names,
                                     const std::vector<double>& estimates, std::ostream& out);
// One transformed variable "w" + name per segment row; " then " after the condition unless the
// language is "C".
void write_piecewise_reg_scoring_code(const std::string& language, const std::vector<std::string>& names,
                                      const row_matrix& segments, std::ostream& out);

}  // namespace velquor
