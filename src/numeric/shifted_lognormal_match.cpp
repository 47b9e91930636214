#include "numeric/shifted_lognormal_match.h"

#include <cmath>

#include "addin/arg_converters.h"
#include "addin/frame.h"

namespace velquor {

double cardano_root(double a, double b) {
    const double q = a * a / 9.0;
    const double r = a * a * a / 27.0 + b / 2.0;
    const double u = std::pow(std::sqrt(r * r - q * q * q) - r, 1.0 / 3.0);
    const double eps = 2.220446049250313e-16;
    if (u >= -eps && u <= eps) return u - a / 3.0;
    return q / u + u - a / 3.0;
}

void sln_three_moment_match(double m1, double m2, double m3, double& mu, double& sigma, double& shift) {
    const double v = m2 - m1 * m1;
    const double mu3 = m3 - 3.0 * m2 * m1 + 2.0 * m1 * m1 * m1;
    const double w = cardano_root(-3.0, -mu3 * mu3 / v / v / v);
    sigma = std::sqrt(std::log(w - 2.0));
    mu = std::sqrt(v / (w - 3.0));
    shift = m1 - mu;
}

CellMatrix three_moment_match_to_SLN(const CellMatrix& m1, const CellMatrix& m2, const CellMatrix& m3) {
    double first = 0.0, second = 0.0, third = 0.0;
    arg_to_double_required(m1, first, "Input first moment m1 must be a number");
    arg_to_double_required(m2, second, "Input second moment m2 must be a number");
    arg_to_double_required(m3, third, "Input third moment m3 must be a number");
    double mu, sigma, shift;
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

VELQUOR_FUNCTION(three_moment_match_to_SLN, " Performs three moment match to a shifted lognormal distribution ",
                 range("m1", " Non-centered first moment "), range("m2", " Non-centered second moment "),
                 range("m3", " Non-centered third moment "))

}  // namespace velquor
