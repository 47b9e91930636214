// Which names of a formula are variables, and which of them must be given from outside,
// found by scanning the formula (no compilation).
#pragma once

#include <string>
#include <vector>

namespace velquor {

// Lists the formula's variables (lower case, ascending byte order, each once) and the free
// ones among them: those whose first occurrence is not an assignment ":=". Reserved names
// (the language's own and the six probability functions) and the constants pi, epsilon and
// inf are never variables. Both lists are emptied first. On a text that does not scan
// (empty, a lexer error, unbalanced brackets, a bad token sequence) the lists stay empty,
// `error` holds the diagnostic and the result is false.
bool collect_expression_variables(const std::string& formula, std::vector<std::string>& variables,
                                  std::vector<std::string>& free_variables, std::string& error);

// The names a formula can never use as variables: the installed exprtk's reserved symbols with
// the six probability functions ("prob_normal", ..., "cinv") after "trunc".
std::vector<std::string> formula_reserved_symbols();

}  // namespace velquor
