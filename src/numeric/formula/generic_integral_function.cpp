#include "numeric/formula/generic_integral_function.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "numeric/formula/double_exponential_quadrature.h"
#include "numeric/formula/formula_binding.h"

namespace velquor {

struct GenericIntegralFunction::Compiled {
    CompiledFormula formula;
    std::size_t variable;
};

// The scan comes first, so that its diagnostic wins over the count of free variables.
GenericIntegralFunction::Compiled GenericIntegralFunction::compile(const std::string& formula) {
    const FormulaVariables found = scan_formula(formula);
    if (found.free_variables.size() != 1) throw velquor::error("Only one variable allowed in 1-D integration");
    const auto& all = found.variables;
    const auto variable = std::lower_bound(all.begin(), all.end(), found.free_variables[0]) - all.begin();
    return Compiled{CompiledFormula(formula, all), static_cast<std::size_t>(variable)};
}

GenericIntegralFunction::GenericIntegralFunction(std::string formula) : GenericIntegralFunction(compile(formula)) {}

GenericIntegralFunction::GenericIntegralFunction(Compiled&& compiled)
    : formula_(std::move(compiled.formula)), variable_(formula_.slots() + compiled.variable) {}

double GenericIntegralFunction::operator()(double t) {
    *variable_ = t;
    return formula_.value();
}

void integrate_expression(std::string formula, double a, double b, double& result) {
    GenericIntegralFunction integrand(std::move(formula));
    int evaluations = 0;
    double error_estimate = 0.0;
    result = double_exponential_quadrature([&integrand](double t) { return integrand(t); }, (b - a) * 0.5,
                                           (a + b) * 0.5, 1e-6, evaluations, error_estimate);
}

}  // namespace velquor
