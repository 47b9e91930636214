// The construction steps the formula objects share: scan the formula for its variables, check
// them against the caller's input names, and compile it with one slot per variable.
#pragma once

#include <string>
#include <vector>

#include "numeric/formula/compiled_formula.h"

namespace velquor {

struct formula_variables {
    std::vector<std::string> variables;       // lower case, ascending
    std::vector<std::string> free_variables;  // the ones given from outside
};

// collect_expression_variables, throwing its diagnostic as velquor::error.
formula_variables scan_formula(const std::string& formula);

// A name as the scan lists it (only A to Z folded), and its position in the scan's ascending
// variable list, or -1 when the formula has no such variable.
std::string formula_variable_name(std::string name);
int formula_variable_slot(const std::vector<std::string>& variables, const std::string& lowered);

// A compiled formula and, for each input name in order, the index of its slot, or -1 when the
// formula does not use it.
struct bound_formula {
    compiled_formula compiled;
    std::vector<int> input_slots;
};

// Throws velquor::error, in this order: the scan's diagnostic; "There are duplicated variables
// in '<label>'" when two inputs are equal without regard to case; "The variable '<v>' in the
// expression is not in the input '<label>'" for the first free variable no input names;
// with strict, "The variable '<input>' from the input '<label>' is not in the expression of the
// function" for the first input the formula does not use; last the compiler's diagnostic.
bound_formula bind_formula(const std::string& formula, const std::vector<std::string>& inputs, bool strict,
                          const std::string& label);

}  // namespace velquor
