// The add-in's own special-function kernels: error function, log-gamma, regularised incomplete
// gamma and beta functions, the chi-square, t and F cdfs on them, the inverse error function,
// the standard normal quantile and the inverse of the complemented incomplete gamma function.
// Other subsystems take their p-values and critical values from these; the worksheet probability
// functions use the checked distributions of distributions.h instead.
//
// Failures throw a velquor::error naming the routine. Tolerances are fixed (3e-7 relative for the
// incomplete gamma and beta parts), so results carry about seven significant digits.
#pragma once

namespace velquor {

// erfc(x) by a Chebyshev fit, good to about 1.2e-7 relative everywhere.
double erfc_cheb(double x);
// Standard normal cdf: 1 - erfc_cheb(x / sqrt 2) / 2.
double normal_cdf_cheb(double x);
// ln Gamma(x) for x > 0 (the argument is not checked).
double log_gamma(double x);

// P(a, x) by its series (meant for x < a + 1); ln Gamma(a) is written to *gln in every case.
// Throws "a too large, ITMAX too small in routine gser\n" when 100 terms do not converge.
void gser(double* gamser, double a, double x, double* gln);
// Q(a, x) = 1 - P(a, x) by its continued fraction (meant for x >= a + 1); ln Gamma(a) to *gln.
// Throws "a too large, ITMAX too small in gcf\n" when 100 steps do not converge.
void gcf(double* gammcf, double a, double x, double* gln);
// Regularised lower incomplete gamma P(a, x). x < 0 or a <= 0 throws
// "Invalid arguments in function gammp()".
double gammp(double a, double x);
// Chi-square cdf: gammp(df / 2, x / 2). Note the variate comes first.
double chi2_cdf_nr(double x, double df);

// Continued fraction of the incomplete beta function. Throws
// "a or b too big, or MAXIT too small in function betacf()" when 100 steps do not converge.
double betacf(double a, double b, double x);
// Regularised incomplete beta I_x(a, b), a, b > 0 (not checked). x outside [0, 1] throws
// "x should be in [0, 1] in function betai()".
double betai(double a, double b, double x);
// Student-t cdf P(T < t) for df > 0 (not checked).
double t_cdf_nr(double t, double df);
// F cdf P(F < f); 0 for f <= 0.
double f_cdf_nr(double f, double df1, double df2);

// erf^-1(x) for |x| <= 1, written to *result; q = 1 - |x| is passed separately so the tails keep
// their precision. q below the smallest normal float gives +-26.
void inverse_erf(double x, double q, double* result);
// Standard normal quantile; p <= 0 gives -26 sqrt 2, p >= 1 gives +26 sqrt 2.
double normal_quantile_nr(double p);

// The x >= 0 with Q(a, x) = y0, for a > 0 and 0 < y0 < 1 (kept by the callers). An underflow to
// 0 is reported by the line "igami, underflow" on standard output.
double igami(double a, double y0);

}  // namespace velquor
