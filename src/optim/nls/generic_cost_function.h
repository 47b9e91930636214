// The weighted residuals of a model formula over data rows, as QuantLib's Levenberg-Marquardt
// minimises them. The formula is compiled once through the formula engine; an evaluation
// writes the parameters into their slots, then each row's x values, and runs the formula.
//
// QuantLib hands the cost function whatever vector it holds without checking its length, so
// every operation here checks it. The Jacobian is MINPACK's own forward-difference rule, so
// letting the minimiser call it leaves its iterates exactly as with its built-in scheme; the
// matrix of the last call is kept for the standard errors. Where a step leaves the bounds the
// minimiser differences the start point's residuals instead (its way of refusing the point);
// the kept matrix then holds the true difference, so that it stays a derivative.
#pragma once

#include <ql/math/optimization/constraint.hpp>
#include <ql/math/optimization/costfunction.hpp>

#include <cstddef>
#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "numeric/formula/compiled_formula.h"

namespace velquor {

class GenericCostFunction : public QuantLib::CostFunction {
public:
    using Real = QuantLib::Real;
    using Array = QuantLib::Array;
    using Matrix = QuantLib::Matrix;
    using Constraint = QuantLib::Constraint;

    // Throws velquor::error: the formula's first parse or compile error; "The variable '<v>' in
    // the expression is not in the inputs 'x' or 'params'" for a free variable that is neither
    // (lower case); "The variable '<name>' from the input 'params' is not in the expression of the
    // function" for a parameter the formula lacks (as given). x holds one row of x names' length
    // per observation; y and weights one value per observation.
    GenericCostFunction(const std::string& formula, const std::vector<std::string>& x_names,
                        const std::vector<std::string>& parameter_names, const row_matrix& x,
                        const std::vector<double>& y, const std::vector<double>& weights);

    // Sum of the squared residuals.
    Real value(const Array& parameters) const override;
    // sqrt(w_i) * (f_i - y_i) for every observation.
    Array values(const Array& parameters) const override;
    // d residual_i / d parameter_j by forward differences with MINPACK's step
    // sqrt(max(epsfcn, machine epsilon)) * |p_j| (that root itself when p_j is 0). Kept.
    void jacobian(Matrix& jac, const Array& parameters) const override;
    // f_i for every observation: no weight, no y.
    std::vector<double> predict(const Array& parameters) const;

    // The minimiser never evaluates a point outside its constraint: it takes the residuals of
    // the start point instead. The Jacobian handed to it does the same.
    void follow_constraint(const Constraint& constraint, const Array& start);

    // The forward differences of the last jacobian call, steps outside the constraint included
    // (observations x parameters; empty before any call).
    const Matrix& last_jacobian() const { return kept_jacobian_; }
    // Residual vectors computed so far, each one formula evaluation per observation.
    std::size_t residual_evaluations() const { return residual_evaluations_; }
    std::size_t observations() const { return y_.size(); }

    static constexpr Real epsfcn = 1.0e-8;

private:
    GenericCostFunction(const std::string& formula, const std::vector<std::string>& x_names,
                        const std::vector<std::string>& parameter_names, const row_matrix& x,
                        const std::vector<double>& y, const std::vector<double>& weights,
                        const std::vector<std::string>& variables);
    void check_size(const Array& parameters) const;
    // Writes the parameters into their slots; then row_value(i) gives f_i.
    void bind_parameters(const Array& parameters) const;
    void bind_row(std::size_t i) const;
    Real row_value(std::size_t i) const;
    bool shift_reaches_formula(std::size_t j) const;
    void residuals(const Array& parameters, Real* out) const;
    const Array& residuals_at(const Array& parameters) const;

    mutable compiled_formula formula_;
    double* slots_;
    std::size_t input_count_;
    std::size_t parameter_count_;
    std::vector<int> input_slots_;
    std::vector<int> parameter_slots_;
    // The x columns the formula uses, as (column, slot) pairs, and the x table row by row.
    std::vector<std::pair<std::size_t, int>> used_inputs_;
    std::vector<double> x_;
    std::vector<double> y_;
    std::vector<double> weights_;
    std::vector<double> root_weights_;

    const Constraint* constraint_ = nullptr;
    Array start_;
    mutable Array start_residuals_;
    // The residuals of the last point values() computed: the minimiser asks for the Jacobian at
    // the point it evaluated last, so its base residuals are usually here already.
    mutable Array last_point_;
    mutable Array last_residuals_;
    mutable Matrix kept_jacobian_;
    // Per column of the last Jacobian: step, slot shifted (-1: none) and whether the bounds refuse it.
    mutable std::vector<Real> steps_;
    mutable std::vector<int> shifts_;
    mutable std::vector<bool> refused_;
    mutable std::size_t residual_evaluations_ = 0;
};

}  // namespace velquor
