// One cumulative probability or one percentile per call.
#include "numeric/probability_functions.h"

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "core/error.h"
#include "numeric/distributions.h"

namespace velquor {

// Starting at 0.0 gives the empty-argument default; a negative value is rejected with the same
// message as a non-number.
double noncentrality_argument(const CellMatrix& nc) {
    static const char* const message = "Input nc must be a non-negative number";
    double value = 0.0;
    arg_to_double(nc, value, message);
    if (value < 0) throw velquor::error(message);
    return value;
}

namespace {
// Wraps one value as a single-cell result, the shape every scalar function here returns.
CellMatrix one_number(double value) { return CellMatrix(CellValue(value)); }
}  // namespace

// Each scalar function passes its arguments straight to the checked distribution function and only
// wraps the answer.
CellMatrix prob_normal(double z) { return one_number(normal_cdf(z)); }
// p at or beyond 0 and 1 returns the clamped ±26 sqrt(2) of normal_quantile rather than an error.
CellMatrix prob_normal_inv(double p) { return one_number(normal_quantile(p)); }
// df is passed as a double, so a fractional df reaches t_cdf and t_quantile unchanged.
CellMatrix prob_t(double t, double df) { return one_number(t_cdf(t, df)); }
CellMatrix prob_t_inv(double p, double df) { return one_number(t_quantile(p, df)); }

// The non-central distribution always, so nc = 0 gives the central values; a bad nc is
// reported before any fault of the other arguments.
CellMatrix prob_chi(double c, double df, const CellMatrix& nc) {
    const double lambda = noncentrality_argument(nc);
    return one_number(chi2_nc_cdf(c, df, lambda));
}
CellMatrix prob_chi_inv(double p, double df, const CellMatrix& nc) {
    const double lambda = noncentrality_argument(nc);
    return one_number(chi2_nc_quantile(p, df, lambda));
}

CellMatrix prob_f(double f, double df1, double df2) { return one_number(f_cdf(f, df1, df2)); }
CellMatrix prob_f_inv(double p, double df1, double df2) { return one_number(f_quantile(p, df1, df2)); }

// nc is declared as a range, not a number, in prob_chi and prob_chi_inv, so its cell may be left
// empty and read as 0.
VELQUOR_FUNCTION(prob_normal,
                 " Computes the cumulative probability given z for the standard normal distribution: N(z) = Prob(Z < z) ",
                 number("z", " Input value "))
VELQUOR_FUNCTION(prob_normal_inv, " Computes the percentile of a standard normal distribution: Prob(Z < z) = p ",
                 number("p", " Probability "))
VELQUOR_FUNCTION(prob_t,
                 " Computes the cumulative probability given t and the degree of freeom for the Student's t distribution: Prob(t_n < t) ",
                 number("t", " Input value "), number("df", " Degree of freedom "))
VELQUOR_FUNCTION(prob_t_inv, " Computes the percentile for the Student's t distribution: Prob(t_n < t) = p ",
                 number("p", " Probability "), number("df", " Degree of freedom "))
VELQUOR_FUNCTION(prob_chi,
                 " Computes the cumulative probability given c and the degree of freeom for the Chi-Squared distribution: Prob(X^2 < c) = p ",
                 number("c", " Input value "), number("df", " Degree of freedom "),
                 range("nc", " Optional: noncentrality parameter. Default: 0 "))
VELQUOR_FUNCTION(prob_chi_inv, " Computes the percentile for the Chi-Squared distribution: Prob(X^2 < c) = p ",
                 number("p", " Probability "), number("df", " Degree of freedom "),
                 range("nc", " Optional: noncentrality parameter. Default: 0 "))
VELQUOR_FUNCTION(prob_f,
                 " Computes the cumulative probability given f and the degree of freeom for the F-distribution: Prob(F(df1, df2) < f) ",
                 number("f", " Input value "), number("df1", " Degree of freedom for the numerator "),
                 number("df2", " Degree of freedom for the denominator "))
VELQUOR_FUNCTION(prob_f_inv, " Computes the percentile for the F-distribution: Prob(F(df1, df2) < f) = p ",
                 number("p", " Probability "), number("df1", " Degree of freedom for the numerator "),
                 number("df2", " Degree of freedom for the denominator "))

}  // namespace velquor
