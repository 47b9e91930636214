// Integration of a formula of one variable over a finite interval.
#pragma once

#include <string>

#include "numeric/formula/compiled_formula.h"

namespace velquor {

// The integrand: a formula with exactly one free variable, compiled once. Construction throws
// the scan's or the compiler's diagnostic, and "Only one variable allowed in 1-D integration"
// when the formula has no free variable or more than one (each a velquor::error).
class GenericIntegralFunction {
public:
    explicit GenericIntegralFunction(std::string formula);
    virtual ~GenericIntegralFunction() = default;
    GenericIntegralFunction(const GenericIntegralFunction&) = delete;
    GenericIntegralFunction& operator=(const GenericIntegralFunction&) = delete;

    // The formula's value with its free variable set to t.
    double operator()(double t);

private:
    struct compiled_integrand;
    static compiled_integrand compile(const std::string& formula);
    explicit GenericIntegralFunction(compiled_integrand&& compiled);

    compiled_formula formula_;
    double* variable_;
};

// The integral of the formula over [a, b] (a <= b) by the tanh-sinh rule with tolerance 1e-6.
// The integrand's construction failures pass through.
void integrate_expression(std::string formula, double a, double b, double& result);
// The integral from `from` to `to` in either order: over the interval between them, negated when
// from > to.
double oriented_integral(std::string formula, double from, double to);

}  // namespace velquor
