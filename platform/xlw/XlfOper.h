// Excel values: conversion of arguments into the add-in's types and of results into arrays
// that live in the calling thread's temporary memory.
#pragma once

#include <string>

#include "../xlcall.h"
#include "CellMatrix.h"

namespace xlw {

class XlfOper {
public:
    explicit XlfOper(LPXLOPER12 value) : value_(value) {}

    // Missing or empty: 1 x 1 empty; an error: 1 x 1 holding it; otherwise the value's cells
    // (texts as wide texts). An array or a single value is read in place, so it must outlive the
    // table (an argument does: it lives for the whole call).
    CellMatrix AsCellMatrix(const char* name) const;
    // A text passes unchanged (through the Windows-1252 table); left out or blank is the empty
    // text; anything else is coerced by Excel.
    std::string AsString(const char* name) const;

    // Results, allocated in the thread's temporary memory.
    static LPXLOPER12 FromCellMatrix(const CellMatrix& table);
    static LPXLOPER12 FromBool(bool value);
    static LPXLOPER12 FromString(const std::string& text);
    static LPXLOPER12 FromError(int code);

private:
    LPXLOPER12 value_;
};

// A text from Excel as a program text (through the Windows-1252 table).
std::string text_from_excel(const XCHAR* str);

}  // namespace xlw
