/*
 * Compiles a formula with one free variable once and integrates it numerically. The public
 * constructor delegates to compile, which scans the formula, insists on exactly one free variable
 * and finds that variable's index among all of the formula's variables. The private constructor
 * takes the compiled formula and keeps a pointer to that variable's slot. Each call writes t into
 * the slot and evaluates, so the quadrature drives the formula without recompiling it.
 */
#include "numeric/formula/generic_integral_function.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "numeric/formula/double_exponential_quadrature.h"
#include "numeric/formula/formula_binding.h"

namespace velquor {

struct GenericIntegralFunction::compiled_integrand {
    compiled_formula formula;
    std::size_t variable;
};

// The scan comes first, so that its diagnostic wins over the count of free variables.
GenericIntegralFunction::compiled_integrand GenericIntegralFunction::compile(const std::string& formula) {
    const formula_variables found = scan_formula(formula);
    if (found.free_variables.size() != 1) throw velquor::error("Only one variable allowed in 1-D integration");
    const auto& all = found.variables;
    // lower_bound needs found.variables sorted; the resulting index is the free variable's slot
    // among all the formula's variables.
    const auto variable = std::lower_bound(all.begin(), all.end(), found.free_variables[0]) - all.begin();
    return compiled_integrand{compiled_formula(formula, all), static_cast<std::size_t>(variable)};
}

GenericIntegralFunction::GenericIntegralFunction(std::string formula) : GenericIntegralFunction(compile(formula)) {}

GenericIntegralFunction::GenericIntegralFunction(compiled_integrand&& compiled)
    : formula_(std::move(compiled.formula)), variable_(formula_.slots() + compiled.variable) {}

double GenericIntegralFunction::operator()(double t) {
    *variable_ = t;
    return formula_.value();
}

void integrate_expression(std::string formula, double a, double b, double& result) {
    GenericIntegralFunction integrand(std::move(formula));
    int evaluations = 0;
    double error_estimate = 0.0;
    // The rule is given the half-width and the midpoint: a = 1, b = 3 passes 1 and 2.
    result = double_exponential_quadrature([&integrand](double t) { return integrand(t); }, (b - a) * 0.5,
                                           (a + b) * 0.5, 1e-6, evaluations, error_estimate);
}

double oriented_integral(std::string formula, double from, double to) {
    double a = from, b = to;
    const bool reversed = a > b;
    if (reversed) std::swap(a, b);
    double value = 0.0;
    integrate_expression(std::move(formula), a, b, value);
    return reversed ? -value : value;
}

}  // namespace velquor
