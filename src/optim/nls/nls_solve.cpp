/*
 * Runs the weighted fit end to end. It builds the cost function, which checks the formula and the
 * data, then reads start values and optional bounds from params. QuantLib's Levenberg-Marquardt
 * minimises using the cost function's own Jacobian. From the final state it takes SSE and RMSE
 * from the problem, standard errors from the Jacobian the cost function kept, and fitted values
 * from predict at the found point.
 */
#include "optim/nls/nls_solve.h"

#include <ql/math/optimization/constraint.hpp>
#include <ql/math/optimization/endcriteria.hpp>
#include <ql/math/optimization/levenbergmarquardt.hpp>
#include <ql/math/optimization/problem.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "core/error.h"
#include "matrix/pinv.h"
#include "optim/nls/generic_cost_function.h"

namespace velquor {

namespace {

const char* const k_params_width_message =
    "Input params must have 2 columns or 4 columns: parameter name, initial value, minimum value (optional), "
    "maximum value (optional)";

// The bounds when every row holds three numbers, none when every row holds one.
QuantLib::Constraint parameter_constraint(const row_matrix& params) {
    // The width comes from the first row and every row must match it. With no rows the width is 0,
    // no row throws, and empty bounds are returned.
    const std::size_t width = params.empty() ? 0 : params[0].size();
    for (const std::vector<double>& row : params)
        if (row.size() != width || (width != 1 && width != 3)) throw velquor::error(k_params_width_message);
    if (width == 1) return QuantLib::NoConstraint();
    QuantLib::Array lower(params.size()), upper(params.size());
    for (std::size_t k = 0; k < params.size(); ++k) {
        lower[k] = params[k][1];
        upper[k] = params[k][2];
    }
    return QuantLib::NonhomogeneousBoundaryConstraint(lower, upper);
}

// RMSE times the square roots of the diagonal of (J'J)+, taken from the decomposition of J
// itself: with parameters of very different scales J'J is too ill-conditioned to invert.
std::vector<double> standard_errors_of(const QuantLib::Matrix& jacobian, double rmse) {
    // Copied into a row_matrix because gram_pseudo_inverse works on that type.
    row_matrix j(jacobian.rows(), std::vector<double>(jacobian.columns()));
    for (std::size_t i = 0; i < jacobian.rows(); ++i) std::copy(jacobian.row_begin(i), jacobian.row_end(i), j[i].begin());
    const row_matrix inverse = gram_pseudo_inverse(j);
    std::vector<double> errors(inverse.size());
    // One error per parameter, from the diagonal. For example, a diagonal entry of 0.04 with an
    // RMSE of 0.5 gives 0.5 * 0.2 = 0.1.
    for (std::size_t k = 0; k < errors.size(); ++k) errors[k] = rmse * std::sqrt(inverse[k][k]);
    return errors;
}

}  // namespace

nls_fit nls_solve(const std::string& formula, const std::vector<std::string>& x_names,
                  const std::vector<std::string>& parameter_names, const row_matrix& params, const row_matrix& x,
                  const std::vector<double>& y, const std::vector<double>& weights) {
    // Built first, so formula and data errors are reported before a mismatch in the parameter
    // count.
    GenericCostFunction cost(formula, x_names, parameter_names, x, y, weights);
    if (params.size() != parameter_names.size()) throw velquor::error(k_params_width_message);
    QuantLib::Array start(params.size());
    // An empty row starts its parameter at 0.
    for (std::size_t k = 0; k < params.size(); ++k) start[k] = params[k].empty() ? 0.0 : params[k][0];
    QuantLib::Constraint constraint = parameter_constraint(params);
    // Set before minimising, so a Jacobian with a refused step can take the start point's
    // residuals.
    cost.follow_constraint(constraint, start);

    QuantLib::Problem problem(cost, constraint, start);
    // At most 1000 iterations and 100 stationary ones, with tolerances of 1e-8.
    const QuantLib::EndCriteria criteria(1000, 100, 1e-8, 1e-8, 1e-8);
    // The cost function's Jacobian is the minimiser's own forward-difference rule; taking it from
    // there keeps the last matrix for the standard errors.
    QuantLib::LevenbergMarquardt minimiser(GenericCostFunction::epsfcn, 1e-8, 1e-8, true);
    const QuantLib::EndCriteria::Type end = minimiser.minimize(problem, criteria);
    std::cout << " Criteria :" << end << std::endl;

    nls_fit fit;
    const QuantLib::Array& found = problem.currentValue();
    fit.estimates.assign(found.begin(), found.end());
    fit.sse = problem.functionValue();
    // Computed signed, so more parameters than observations gives a negative count rather than a
    // wrapped unsigned one.
    const long long degrees = static_cast<long long>(y.size()) - static_cast<long long>(params.size());
    fit.rmse = std::sqrt(fit.sse / static_cast<double>(degrees));
    // Without a Jacobian of the full shape there is nothing to take standard errors from.
    if (cost.last_jacobian().rows() != y.size() || cost.last_jacobian().columns() != params.size())
        throw velquor::error("The minimiser computed no Jacobian");
    fit.standard_errors = standard_errors_of(cost.last_jacobian(), fit.rmse);
    fit.fitted = cost.predict(found);
    fit.residual_evaluations = cost.residual_evaluations();
    return fit;
}

}  // namespace velquor
