// The percentile of a distribution with given skewness and excess kurtosis, by the
// Cornish-Fisher expansion around the normal percentile (terms up to the second order).
#include "addin/frame.h"
#include "core/error.h"
#include "numeric/distributions.h"
#include "numeric/probability_functions.h"

namespace velquor {

CellMatrix Cornish_Fisher_expansion(double cl, double skewness, double kurtosis) {
    if (cl < 0 || cl > 1) throw velquor::error("Input confidence level cl must be between 0 and 1");
    const double z = normal_quantile(cl);
    const double s = skewness, k = kurtosis;
    const double w = z + (z * z - 1) * s / 6 + (z * z * z - 3 * z) * k / 24 - (2 * z * z * z - 5 * z) * (s * s) / 36;
    CellMatrix result(3, 2);
    result(0, 0) = "Cornish-Fisher expansion";
    result(0, 1) = w;
    result(1, 0) = "Gaussian variate";
    result(1, 1) = z;
    result(2, 0) = "Confidence level";
    result(2, 1) = cl;
    return result;
}

VELQUOR_FUNCTION(Cornish_Fisher_expansion,
                 " Computes the percentile of a distribution with a skewness and an excess kurtosis by Cornish Fisher expansion ",
                 number("cl", " A confidence level "), number("skewness", " A skewness parameter "),
                 number("kurtosis", " An excess kurtosis parameter (in excess of 3, which corresponds to a Gaussian distribution) "))

}  // namespace velquor
