// The worksheet functions of distributions matched to moments: the percentile of a distribution
// with given skewness and excess kurtosis by the Cornish-Fisher expansion, and the shifted
// lognormal of three moments.
#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "core/error.h"
#include "numeric/distributions.h"
#include "numeric/probability_functions.h"
#include "numeric/shifted_lognormal_match.h"

namespace velquor {

CellMatrix Cornish_Fisher_expansion(double cl, double skewness, double kurtosis) {
    // The bounds themselves pass: at cl = 0 or 1, normal_quantile returns its clamped finite
    // value, so the expansion still gets a finite z.
    if (cl < 0 || cl > 1) throw velquor::error("Input confidence level cl must be between 0 and 1");
    const double z = normal_quantile(cl);
    const double w = cornish_fisher_percentile(z, skewness, kurtosis);
    // The table puts the adjusted percentile first, then the Gaussian variate it started from,
    // then cl.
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

CellMatrix three_moment_match_to_SLN(const CellMatrix& m1, const CellMatrix& m2, const CellMatrix& m3) {
    // The moments come as ranges and each is converted on its own, so a non-number is reported
    // with the message naming that moment.
    double first = 0.0, second = 0.0, third = 0.0;
    arg_to_double_required(m1, first, "Input first moment m1 must be a number");
    arg_to_double_required(m2, second, "Input second moment m2 must be a number");
    arg_to_double_required(m3, third, "Input third moment m3 must be a number");
    double mu, sigma, shift;
    // mu, sigma and shift are filled through the references, then laid out under a title row with
    // one labelled row each.
    sln_three_moment_match(first, second, third, mu, sigma, shift);
    CellMatrix table(4, 2);
    table(0, 0) = "Parameters of a Shifted Lognormal Distribution";
    table(1, 0) = "Mu";
    table(1, 1) = mu;
    table(2, 0) = "Sigma";
    table(2, 1) = sigma;
    table(3, 0) = "Shift";
    table(3, 1) = shift;
    return table;
}

// m1 to m3 are raw moments, E[X], E[X^2] and E[X^3], not central ones.
VELQUOR_FUNCTION(three_moment_match_to_SLN, " Performs three moment match to a shifted lognormal distribution ",
                 range("m1", " Non-centered first moment "), range("m2", " Non-centered second moment "),
                 range("m3", " Non-centered third moment "))

}  // namespace velquor
