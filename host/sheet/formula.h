// A formula of the sheet: =NAME(arg, ...) with the call's argument forms (texts in double
// quotes) and references, or Excel's legacy array form {=NAME(...)}@D1:D20.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cells.h"
#include "references.h"

namespace velquor::host::sheet {

// A formula that cannot be read; the message says why.
class FormulaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FormulaArgument {
    bool is_reference = false;
    Argument literal;     // a left-out argument, a value or an array constant
    Reference reference;  // when is_reference
};

struct Formula {
    std::string function;
    std::vector<FormulaArgument> arguments;
    std::optional<Area> array_range;  // the range a legacy array formula covers
};

// A cell that holds a formula: a text beginning with "=" or "{=".
bool is_formula(const Cell& cell);
// Throws FormulaError.
Formula parse_formula(std::string_view text);

}  // namespace velquor::host::sheet
