// Result tables as RFC 4180 CSV: every text quoted, numbers in the shortest form that reads
// back to the same double, booleans and errors as their literals, empty cells as empty fields.
#pragma once

#include <string>

#include "cells.h"

namespace velquor::host {

// Shortest round-trip text of a finite number; "#NUM!" for a non-finite one, as Excel shows it.
std::string format_number(double x);
// The same text appended to `out`.
void append_number(std::string& out, double x);
// Excel's general text of a number: at most 15 significant digits, "1E+20" style exponents.
std::string general_number_text(double x);
// One field of a CSV record.
void append_csv_field(std::string& out, const Cell& cell);
// One record: the cells, then empty fields up to `width` in all, ended by "\n".
void append_csv_record(std::string& out, const Cell* cells, std::size_t count, std::size_t width);
// The table, one record per row, each ended by "\n".
std::string to_csv(const Table& table);

}  // namespace velquor::host
