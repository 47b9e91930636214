// Host values as Excel values and back.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "cells.h"
#include "platform/xlcall.h"

namespace velquor::host {

// The Excel values of a call's arguments, all owned here: a left-out argument is missing, a
// value a scalar, an array an array whose blank cells are nil. Texts longer than Excel's
// limit are cut with a note on standard error.
class OperArguments {
public:
    explicit OperArguments(const std::vector<const Argument*>& arguments);
    OperArguments(const OperArguments&) = delete;
    OperArguments& operator=(const OperArguments&) = delete;
    LPXLOPER12 at(std::size_t i) { return &tops_[i]; }

private:
    struct FreeLargeBlock {
        void operator()(XLOPER12* block) const;
    };
    void set(XLOPER12& oper, const Cell& cell, bool in_array);
    std::vector<XLOPER12> tops_;
    std::vector<std::unique_ptr<XLOPER12[], FreeLargeBlock>> arrays_;
    std::vector<XCHAR> texts_;
    std::vector<std::pair<XLOPER12*, std::size_t>> text_slots_;  // fixed up once texts_ stops growing
};

// What Excel stores for a number a function returns: #NUM! for an infinity or NaN ("If a DLL
// function returns IEEE +/- infinity or an invalid double, Excel converts it to #NUM!"), 0 for
// a subnormal number, else the number.
Cell stored_number(double x);
// One value as a cell, as Excel stores it: texts as UTF-8, missing and nil as empty, integers
// and numbers as stored_number gives them; a reference or any other kind shows as #VALUE!.
Cell cell_from_oper(const XLOPER12& oper);
// A value as a table: an array keeps its shape, anything else is 1 x 1.
Table table_from_oper(const XLOPER12& oper);

}  // namespace velquor::host
