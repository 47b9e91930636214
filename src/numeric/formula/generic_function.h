// Formula objects: a formula compiled once for a list of input names, then evaluated many times
// (objectives of the solvers, the evaluator of function_eval). Construction throws its message
// as velquor::error (see bind_formula); an object is never copied, since its compiled formula
// refers to the object's own value slots. Inputs, parameters and x names match the formula's
// names without regard to case; the label names the worksheet argument in messages.
//
// Evaluation writes the given values into the mapped slots and runs the compiled formula;
// slots keep their contents between calls. The callers pass exactly one value per input (or
// parameter) and x rows of one value per x name. A probability function given values outside
// its domain throws its failure; any other value, NaN and infinities included, is returned.
#pragma once

#include <string>
#include <vector>

#include "numeric/formula/formula_binding.h"

namespace velquor {

// f(values): one value per input name, in input order.
class GenericFunction {
public:
    GenericFunction(std::string formula, const std::vector<std::string>& inputs, bool strict, std::string label);
    virtual ~GenericFunction() = default;
    GenericFunction(const GenericFunction&) = delete;
    GenericFunction& operator=(const GenericFunction&) = delete;

    double value(const std::vector<double>& values);

private:
    bound_formula formula_;
    double* slots_;
};

// The part the two sums over data rows share: the rows, their weights and the formula, whose
// inputs are the parameter names followed by the x names.
class formula_over_rows {
public:
    formula_over_rows(const std::string& formula, const std::vector<std::string>& parameters,
                    const std::vector<std::string>& x_names, const std::vector<std::vector<double>>& x,
                    const std::vector<double>& weights, bool strict, const std::string& label);
    // Sum over rows r of w_r * term(r, f(p, x_r)), the rows taken in order.
    template <typename Term>
    double weighted_sum(const std::vector<double>& parameters, Term term);
    // f(p, x_r) for every row r in order, without weight.
    std::vector<double> per_row(const std::vector<double>& parameters);

private:
    void write_parameters(const std::vector<double>& parameters);
    void write_row(std::size_t r);

    std::vector<std::vector<double>> x_;
    std::vector<double> weights_;
    std::size_t parameter_count_;
    bound_formula formula_;
    double* slots_;
};

template <typename Term>
double formula_over_rows::weighted_sum(const std::vector<double>& parameters, Term term) {
    write_parameters(parameters);
    double sum = 0.0;
    for (std::size_t r = 0; r < x_.size(); ++r) {
        write_row(r);
        sum += term(r, formula_.compiled.value()) * weights_[r];
    }
    return sum;
}

// Sum over rows r of w_r * (y_r - f(p, x_r))^2.
class GenericFunction2 {
public:
    GenericFunction2(std::string formula, const std::vector<std::string>& parameters,
                     const std::vector<std::string>& x_names, const std::vector<std::vector<double>>& x,
                     const std::vector<double>& y, const std::vector<double>& weights, bool strict, std::string label);
    virtual ~GenericFunction2() = default;
    GenericFunction2(const GenericFunction2&) = delete;
    GenericFunction2& operator=(const GenericFunction2&) = delete;

    double value(const std::vector<double>& parameters);
    std::vector<double> per_row(const std::vector<double>& parameters) { return rows_.per_row(parameters); }

private:
    std::vector<double> y_;
    formula_over_rows rows_;
};

// Sum over rows r of w_r * f(p, x_r).
class GenericFunction_Sum {
public:
    GenericFunction_Sum(std::string formula, const std::vector<std::string>& parameters,
                        const std::vector<std::string>& x_names, const std::vector<std::vector<double>>& x,
                        const std::vector<double>& weights, bool strict, std::string label);
    virtual ~GenericFunction_Sum() = default;
    GenericFunction_Sum(const GenericFunction_Sum&) = delete;
    GenericFunction_Sum& operator=(const GenericFunction_Sum&) = delete;

    double value(const std::vector<double>& parameters);
    std::vector<double> per_row(const std::vector<double>& parameters) { return rows_.per_row(parameters); }

private:
    formula_over_rows rows_;
};

// The formula's value at the parameters for every data row of the object, in row order,
// without weight and without y.
inline std::vector<double> eval_formula_per_record(GenericFunction2& f, std::vector<double> parameters) {
    return f.per_row(parameters);
}
inline std::vector<double> eval_formula_per_record(GenericFunction_Sum& f, std::vector<double> parameters) {
    return f.per_row(parameters);
}

}  // namespace velquor
