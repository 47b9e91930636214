// MacKinnon's (2010) response-surface critical values of the Dickey-Fuller tau statistic.
#pragma once

#include <string>
#include <vector>

namespace velquor {

// The 1 %, 5 % and 10 % critical values for sample size T: beta_inf + beta_1/T + beta_2/T^2 +
// beta_3/T^3. timeTerms is "nc", "c", "ct" or "ctt", compared case-sensitively; "nc" has one
// block for any N. Only the rows for one integrated variable (N = 1) are held, so "c", "ct" and
// "ctt" with another N fail with a message.
std::vector<double> mackinnon_criticalValue(int N, const std::string& timeTerms, int T);

}  // namespace velquor
