/*
 * Builds a formula object's binding in a fixed order: scan the text for its variables, check the
 * caller's input names against them, then compile with the scan's sorted list as slot names.
 * Because of that list, slot i is variables[i], and each input finds its slot by binary search.
 * Every name check runs before compilation, so a compile error is reported only for names that
 * already passed.
 */
#include "numeric/formula/formula_binding.h"

#include <algorithm>
#include <cctype>

#include "core/error.h"
#include "numeric/formula/expression_variables.h"

namespace velquor {

std::string formula_variable_name(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

int formula_variable_slot(const std::vector<std::string>& variables, const std::string& lowered) {
    // The scan's list is sorted ascending, which is what makes lower_bound valid here. For
    // example, input "w" against variables {a, b} returns -1.
    auto it = std::lower_bound(variables.begin(), variables.end(), lowered);
    return (it != variables.end() && *it == lowered) ? static_cast<int>(it - variables.begin()) : -1;
}

formula_variables scan_formula(const std::string& formula) {
    formula_variables found;
    std::string error;
    if (!collect_expression_variables(formula, found.variables, found.free_variables, error))
        throw velquor::error(error);
    return found;
}

bound_formula bind_formula(const std::string& formula, const std::vector<std::string>& inputs, bool strict,
                          const std::string& label) {
    const formula_variables found = scan_formula(formula);

    std::vector<std::string> lowered;
    lowered.reserve(inputs.size());
    for (const std::string& name : inputs) lowered.push_back(formula_variable_name(name));
    std::vector<std::string> sorted = lowered;
    std::sort(sorted.begin(), sorted.end());
    // Equal neighbours after sorting the lowered names catch inputs such as X and x.
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        throw velquor::error("There are duplicated variables in '" + label + "'");

    for (const std::string& name : found.free_variables)
        if (!std::binary_search(sorted.begin(), sorted.end(), name))
            throw velquor::error("The variable '" + name + "' in the expression is not in the input '" + label + "'");

    std::vector<int> input_slots;
    input_slots.reserve(inputs.size());
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        const int slot = formula_variable_slot(found.variables, lowered[k]);
        if (slot < 0 && strict)
            throw velquor::error("The variable '" + inputs[k] + "' from the input '" + label +
                                 "' is not in the expression of the function");
        input_slots.push_back(slot);
    }
    return bound_formula{compiled_formula(formula, found.variables), std::move(input_slots)};
}

}  // namespace velquor
