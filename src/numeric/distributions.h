// Checked distribution functions: the add-in's own argument tests (failures thrown as velquor::error)
// in front of boost.math's distributions with the default policy, whose std::domain_error,
// std::overflow_error and evaluation errors pass through unchanged. The chi-square and t
// functions take the variate (or probability) first, then the degrees of freedom.
#pragma once

namespace velquor {

double chi2_cdf(double x, double df);
double chi2_nc_cdf(double x, double df, double nc);
// p = 1 gives +infinity.
double chi2_quantile(double p, double df);
double chi2_nc_quantile(double p, double df, double nc);

double normal_cdf(double z);
// p <= 0 gives -26 sqrt 2 and p >= 1 gives +26 sqrt 2 without calling the library.
double normal_quantile(double p);

double t_cdf(double t, double df);
double t_quantile(double p, double df);

double f_cdf(double f, double df1, double df2);
double f_quantile(double p, double df1, double df2);

}  // namespace velquor
