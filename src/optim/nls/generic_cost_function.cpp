/*
 * Fits a model formula to data as QuantLib least-squares residuals. The public constructor scans
 * the formula and checks its free variables against the x and parameter names. It then hands the
 * formula's variable list to a private constructor, which compiles the formula, maps each name to
 * a slot and flattens the x table. Every evaluation writes the parameters into their slots, then
 * each row's used x columns, and reads the formula's value. values() remembers its last point, so
 * jacobian() can reuse those base residuals. Refused steps take the start point's residuals only
 * after follow_constraint() has been called.
 */
#include "optim/nls/generic_cost_function.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/error.h"
#include "numeric/formula/formula_binding.h"

namespace velquor {

namespace {

// Sorting lets checked_variables look symbols up with binary_search; duplicate names stay in and
// do no harm there.
std::vector<std::string> lowered_sorted(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    out.reserve(names.size());
    for (const std::string& name : names) out.push_back(formula_variable_name(name));
    std::sort(out.begin(), out.end());
    return out;
}

// The formula's variables, checked against the inputs in the order of the documented messages.
std::vector<std::string> checked_variables(const std::string& formula, const std::vector<std::string>& x_names,
                                           const std::vector<std::string>& parameter_names) {
    formula_variables found = scan_formula(formula);
    const std::vector<std::string> xs = lowered_sorted(x_names);
    const std::vector<std::string> ps = lowered_sorted(parameter_names);
    // The free-variable check runs over every symbol before any parameter is checked, so a stray
    // symbol is reported even when a parameter is also missing.
    for (const std::string& symbol : found.free_variables)
        if (!std::binary_search(xs.begin(), xs.end(), symbol) && !std::binary_search(ps.begin(), ps.end(), symbol))
            throw velquor::error("The variable '" + symbol +
                                 "' in the expression is not in the inputs 'x' or 'params'");
    // A negative slot means the formula lacks the mapped name; the message quotes the name as
    // given, not its mapped form.
    for (const std::string& name : parameter_names)
        if (formula_variable_slot(found.variables, formula_variable_name(name)) < 0)
            throw velquor::error("The variable '" + name +
                                 "' from the input 'params' is not in the expression of the function");
    return std::move(found.variables);
}

// A name the formula does not use gets a negative slot. After checked_variables that can only
// happen to x names.
std::vector<int> slots_of(const std::vector<std::string>& names, const std::vector<std::string>& variables) {
    std::vector<int> slots;
    slots.reserve(names.size());
    for (const std::string& name : names) slots.push_back(formula_variable_slot(variables, formula_variable_name(name)));
    return slots;
}

}  // namespace

// The checks run while the delegating call's argument is built, so they throw before formula_ is
// compiled.
GenericCostFunction::GenericCostFunction(const std::string& formula, const std::vector<std::string>& x_names,
                                         const std::vector<std::string>& parameter_names, const row_matrix& x,
                                         const std::vector<double>& y, const std::vector<double>& weights)
    : GenericCostFunction(formula, x_names, parameter_names, x, y, weights,
                          checked_variables(formula, x_names, parameter_names)) {}

GenericCostFunction::GenericCostFunction(const std::string& formula, const std::vector<std::string>& x_names,
                                         const std::vector<std::string>& parameter_names, const row_matrix& x,
                                         const std::vector<double>& y, const std::vector<double>& weights,
                                         const std::vector<std::string>& variables)
    : formula_(formula, variables),
      slots_(formula_.slots()),
      input_count_(x_names.size()),
      parameter_count_(parameter_names.size()),
      input_slots_(slots_of(x_names, variables)),
      parameter_slots_(slots_of(parameter_names, variables)),
      y_(y),
      weights_(weights) {
    // x.size() counts rows, so each observation needs exactly one x row, one y and one weight.
    if (x.size() != y.size() || weights.size() != y.size())
        throw velquor::error("The numbers of observations in input data X, Y, and weight must be the same");
    // Only x columns the formula names are kept. For example, x names (a, b) with only b in the
    // formula give used_inputs_ = {(1, slot of b)}, and bind_row never touches column 0.
    for (std::size_t j = 0; j < input_count_; ++j)
        if (input_slots_[j] >= 0) used_inputs_.emplace_back(j, input_slots_[j]);
    x_.reserve(x.size() * input_count_);
    for (const std::vector<double>& row : x) {
        if (row.size() != input_count_)
            throw velquor::error("Every row of input data X must have one value per variable");
        // Rows are appended end to end, so row i starts at x_[i * input_count_], as bind_row
        // assumes.
        x_.insert(x_.end(), row.begin(), row.end());
    }
    root_weights_.reserve(weights_.size());
    // Residuals are scaled by sqrt(w_i), so their sum of squares is the weighted sum w_i (f_i -
    // y_i)^2.
    for (double w : weights_) root_weights_.push_back(std::sqrt(w));
}

void GenericCostFunction::check_size(const Array& parameters) const {
    if (parameters.size() != parameter_count_)
        throw velquor::error("The cost function takes " + std::to_string(parameter_count_) + " parameters, not " +
            std::to_string(parameters.size()));
}

void GenericCostFunction::bind_parameters(const Array& parameters) const {
    // Every parameter slot is non-negative here because checked_variables rejected absent
    // parameters. When two names share a slot, the later one wins.
    for (std::size_t k = 0; k < parameter_count_; ++k) slots_[parameter_slots_[k]] = parameters[k];
}

void GenericCostFunction::bind_row(std::size_t i) const {
    // Relies on bind_parameters having run for the current point: only the used x slots are
    // rewritten per row.
    const double* row = x_.data() + i * input_count_;
    for (const auto& [column, slot] : used_inputs_) slots_[slot] = row[column];
}

// After the parameters, so an x column that shares a parameter's name wins.
QuantLib::Real GenericCostFunction::row_value(std::size_t i) const {
    bind_row(i);
    return formula_.value();
}

// A parameter's value reaches the formula unless a later parameter or an x column writes the
// same slot after it.
bool GenericCostFunction::shift_reaches_formula(std::size_t j) const {
    const int slot = parameter_slots_[j];
    for (std::size_t k = j + 1; k < parameter_count_; ++k)
        if (parameter_slots_[k] == slot) return false;
    // For example, if parameter a shares its slot with an x column a, each row rewrites the slot
    // after the shift, so the column gets slot -1 and a zero difference.
    for (const auto& used : used_inputs_)
        if (used.second == slot) return false;
    return true;
}

void GenericCostFunction::residuals(const Array& parameters, Real* out) const {
    check_size(parameters);
    bind_parameters(parameters);
    // Binds the parameters once; each row then overwrites only its x slots.
    for (std::size_t i = 0; i < y_.size(); ++i) out[i] = root_weights_[i] * (row_value(i) - y_[i]);
    // One count per residual vector, however many rows it has.
    ++residual_evaluations_;
}

QuantLib::Array GenericCostFunction::values(const Array& parameters) const {
    Array out(y_.size());
    residuals(parameters, out.begin());
    // Recorded so that residuals_at can skip re-evaluating the point the minimiser asks the
    // Jacobian for.
    last_point_ = parameters;
    last_residuals_ = out;
    return out;
}

QuantLib::Real GenericCostFunction::value(const Array& parameters) const {
    const Array r = values(parameters);
    Real sum = 0.0;
    for (Real e : r) sum += e * e;
    return sum;
}

// Unlike values(), this neither counts an evaluation nor touches the cached point.
std::vector<double> GenericCostFunction::predict(const Array& parameters) const {
    check_size(parameters);
    bind_parameters(parameters);
    std::vector<double> fitted(y_.size());
    for (std::size_t i = 0; i < y_.size(); ++i) fitted[i] = row_value(i);
    return fitted;
}

void GenericCostFunction::follow_constraint(const Constraint& constraint, const Array& start) {
    check_size(start);
    // Only the constraint's address is kept, so the constraint must outlive every later jacobian
    // call.
    constraint_ = &constraint;
    start_ = start;
    // Cleared so the start residuals are recomputed lazily, at most once, by the first Jacobian
    // that has a refused column.
    start_residuals_ = Array();
}

const QuantLib::Array& GenericCostFunction::residuals_at(const Array& parameters) const {
    // A point of another length or any differing element reruns values(), which refreshes the
    // cache as well.
    if (last_point_.size() != parameters.size() ||
        !std::equal(parameters.begin(), parameters.end(), last_point_.begin()))
        values(parameters);
    return last_residuals_;
}

// Row by row, every column's shifted evaluation of a row together, so that both matrices fill
// in memory order; the numbers are those of shifting one parameter at a time.
void GenericCostFunction::jacobian(Matrix& jac, const Array& parameters) const {
    check_size(parameters);
    const std::size_t m = y_.size();
    const std::size_t n = parameter_count_;
    if (jac.rows() != m || jac.columns() != n)
        throw velquor::error("The Jacobian must have " + std::to_string(m) + " rows and " + std::to_string(n) +
                             " columns");
    const Array& base = residuals_at(parameters);
    // With epsfcn = 1e-8, eps = sqrt(1e-8) = 1e-4. A parameter of 3 steps by 3e-4, and a parameter
    // of 0 steps by 1e-4.
    const Real eps = std::sqrt(std::max(epsfcn, std::numeric_limits<Real>::epsilon()));

    steps_.resize(n);
    shifts_.resize(n);
    refused_.resize(n);
    Array shifted(parameters);
    for (std::size_t j = 0; j < n; ++j) {
        const Real temp = parameters[j];
        Real h = eps * std::fabs(temp);
        if (h == 0.0) h = eps;
        steps_[j] = h;
        shifted[j] = temp + h;
        // Only coordinate j is moved when testing the constraint, and it is put back at once, so
        // shifted equals parameters on entry to each pass.
        refused_[j] = constraint_ && !constraint_->test(shifted);
        shifted[j] = temp;
        shifts_[j] = shift_reaches_formula(j) ? parameter_slots_[j] : -1;
    }
    // The start residuals are computed once and only if some column is refused; that costs one
    // counted residual vector.
    if (std::find(refused_.begin(), refused_.end(), true) != refused_.end() && start_residuals_.empty()) {
        start_residuals_ = Array(m);
        residuals(start_, start_residuals_.begin());
    }

    // Reallocates only when the shape changes, so repeated calls reuse the storage.
    if (kept_jacobian_.rows() != m || kept_jacobian_.columns() != n) kept_jacobian_ = Matrix(m, n);
    // Bound again because residuals_at may have left other values in the slots. From here each row
    // binds its x values once, and only one slot at a time is shifted and restored.
    bind_parameters(parameters);
    for (std::size_t i = 0; i < m; ++i) {
        bind_row(i);
        for (std::size_t j = 0; j < n; ++j) {
            const int slot = shifts_[j];
            if (slot >= 0) slots_[slot] = parameters[j] + steps_[j];
            const Real moved = root_weights_[i] * (formula_.value() - y_[i]);
            // Restoring the slot keeps the next column's evaluation at the base point plus exactly
            // one step.
            if (slot >= 0) slots_[slot] = parameters[j];
            // The kept matrix always holds the true difference, even where jac takes the start
            // residuals.
            kept_jacobian_[i][j] = (moved - base[i]) / steps_[j];
            // Where the bounds refuse the step, the minimiser differences the start residuals.
            jac[i][j] = refused_[j] ? (start_residuals_[i] - base[i]) / steps_[j] : kept_jacobian_[i][j];
        }
    }
    // n shifted evaluations per row amount to n residual vectors.
    residual_evaluations_ += n;
}

}  // namespace velquor
