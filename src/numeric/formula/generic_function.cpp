/*
 * Each formula object binds its formula once and keeps a raw pointer to the compiled slots. Every
 * evaluation copies values into the mapped slots, then reads the value. The row objects use one
 * input list with the parameters first, so x column j is input parameter_count + j. Parameters are
 * written once per call, and each row then overwrites only its own inputs.
 */
#include "numeric/formula/generic_function.h"

#include <algorithm>
#include <utility>

namespace velquor {

namespace {

std::vector<std::string> joined(const std::vector<std::string>& parameters, const std::vector<std::string>& x_names) {
    std::vector<std::string> inputs;
    inputs.reserve(parameters.size() + x_names.size());
    inputs.insert(inputs.end(), parameters.begin(), parameters.end());
    inputs.insert(inputs.end(), x_names.begin(), x_names.end());
    return inputs;
}

// Writes values[k] into the slot of input first + k, for every mapped input.
void write_inputs(const std::vector<int>& input_slots, std::size_t first, const std::vector<double>& values,
                  double* slots) {
    // Limits the writes to inputs that exist from first on; a first past the end writes nothing.
    // For example, with 5 inputs, first 3 and 4 values, only 2 values are written.
    const std::size_t n = std::min(values.size(), input_slots.size() - std::min(first, input_slots.size()));
    for (std::size_t k = 0; k < n; ++k) {
        const int slot = input_slots[first + k];
        if (slot >= 0) slots[slot] = values[k];
    }
}

}  // namespace

GenericFunction::GenericFunction(std::string formula, const std::vector<std::string>& inputs, bool strict,
                                 std::string label)
    : formula_(bind_formula(formula, inputs, strict, label)), slots_(formula_.compiled.slots()) {}

double GenericFunction::value(const std::vector<double>& values) {
    write_inputs(formula_.input_slots, 0, values, slots_);
    return formula_.compiled.value();
}

formula_over_rows::formula_over_rows(const std::string& formula, const std::vector<std::string>& parameters,
                                 const std::vector<std::string>& x_names, const std::vector<std::vector<double>>& x,
                                 const std::vector<double>& weights, bool strict, const std::string& label)
    : x_(x),
      weights_(weights),
      parameter_count_(parameters.size()),
      formula_(bind_formula(formula, joined(parameters, x_names), strict, label)),
      slots_(formula_.compiled.slots()) {
    // Every row needs its weight; the callers give one per row.
    x_.resize(std::min(x_.size(), weights_.size()));
}

void formula_over_rows::write_parameters(const std::vector<double>& parameters) {
    write_inputs(formula_.input_slots, 0, parameters, slots_);
}

std::vector<double> formula_over_rows::per_row(const std::vector<double>& parameters) {
    write_parameters(parameters);
    std::vector<double> values(x_.size());
    for (std::size_t r = 0; r < x_.size(); ++r) {
        write_row(r);
        values[r] = formula_.compiled.value();
    }
    return values;
}

void formula_over_rows::write_row(std::size_t r) { write_inputs(formula_.input_slots, parameter_count_, x_[r], slots_); }

GenericFunction2::GenericFunction2(std::string formula, const std::vector<std::string>& parameters,
                                   const std::vector<std::string>& x_names, const std::vector<std::vector<double>>& x,
                                   const std::vector<double>& y, const std::vector<double>& weights, bool strict,
                                   std::string label)
    : y_(y), rows_(formula, parameters, x_names, x, weights, strict, label) {
    // Missing targets are padded with 0, so y_[r] exists for every row that weighted_sum visits,
    // since those are at most x.size().
    y_.resize(x.size(), 0.0);
}

double GenericFunction2::value(const std::vector<double>& parameters) {
    // Each row adds w_r times the squared residual; for example, y 3, f 2.5 and weight 2 add 0.5.
    return rows_.weighted_sum(parameters, [this](std::size_t r, double f) { return (y_[r] - f) * (y_[r] - f); });
}

GenericFunction_Sum::GenericFunction_Sum(std::string formula, const std::vector<std::string>& parameters,
                                         const std::vector<std::string>& x_names,
                                         const std::vector<std::vector<double>>& x, const std::vector<double>& weights,
                                         bool strict, std::string label)
    : rows_(formula, parameters, x_names, x, weights, strict, label) {}

double GenericFunction_Sum::value(const std::vector<double>& parameters) {
    // The term is the formula value itself, so this is a plain weighted sum.
    return rows_.weighted_sum(parameters, [](std::size_t, double f) { return f; });
}

}  // namespace velquor
