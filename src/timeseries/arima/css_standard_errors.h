// Standard errors, t values and two-sided p-values of conditional-least-squares estimates, from
// the forward-difference Jacobian (step 0.0001) of the one-step predictions: se_j = sigma
// sqrt([(J'J)+]_jj), the pseudo-inverse so that a singular J'J still answers. Without a mean the
// mean's column is not varied and (J'J)_00 is set to 1.
#pragma once

#include <vector>

#include "timeseries/arima/arima_objectives.h"

namespace velquor {

struct parameter_inference {
    std::vector<double> standardErrors, tValues, pValues;
};

parameter_inference arima_standard_errors(const GenericFunction3& objective, bool hasMean, double sigma, double df,
                                          const std::vector<double>& estimates);
parameter_inference sarima_standard_errors(const GenericFunctionForSARIMA& objective, bool hasMean, double sigma,
                                           double df, const std::vector<double>& estimates);

}  // namespace velquor
