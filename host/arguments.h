// Reading the command line's argument forms: numbers, TRUE/FALSE, error literals, array
// constants {1,2;3,"a"}, @file.csv ranges, '' for a left-out argument, anything else a text.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "cells.h"

namespace velquor::host {

// A command line the host cannot act on (exit status 2): its message, then the usage text.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file the host refuses (it cannot be read, is malformed, is too large or is the wrong one):
// exit status 2 too, but its message alone, as the command line itself was well formed.
class RefusedFile : public UsageError {
public:
    using UsageError::UsageError;
};

// A sheet's #SPILL!: Excel's C interface has no code for it, so it never reaches the add-in.
constexpr int k_spill_error = 1000;

// Excel's literal of an error code ("#N/A" for 42); "#VALUE!" for a code Excel does not have.
const char* error_literal(int code);
// The code of an error literal, any case; nothing when the text is not one.
std::optional<int> parse_error_literal(std::string_view text);
// The whole text as one decimal number (sign, digits, point, exponent; no blanks, no "inf",
// "nan" or hexadecimal); nothing otherwise, also when it lies outside the double range.
std::optional<double> parse_number(std::string_view text);

// Excel's reading of a text as a number: parse_number with blanks around allowed.
std::optional<double> number_from_text(std::string_view text);

// A number, TRUE/FALSE (any case), an error literal, or else the text itself.
Cell parse_scalar(std::string_view text);
// A quoted text starting at text[pos] == '"'; doubled quotes stand for one. Returns the
// position after the closing quote, or npos when it is not closed.
std::size_t read_quoted(std::string_view text, std::size_t pos, std::string& out);
// Excel's array constant, braces included; throws UsageError when malformed.
Table parse_array_constant(std::string_view text);
// The records of a CSV, each at its own length: a short row is not padded, so a jagged file
// costs what it holds, not its rows times its widest row.
using CsvRows = std::vector<std::vector<Cell>>;
// RFC 4180 CSV: unquoted fields typed by parse_scalar, empty fields empty cells, quoted
// fields always texts; an empty text is one blank cell. Throws RefusedFile when malformed.
CsvRows parse_csv_rows(std::string_view text);
// A CSV file read whole; throws RefusedFile when it cannot be read.
CsvRows read_csv_rows(const std::string& path);
// The length of the longest row.
std::size_t widest_row(const CsvRows& rows);
// The CSV as a table, short rows padded with empty cells.
Table parse_csv(std::string_view text);

// The most cells one formula on a sheet hands to the add-in and asks back (its ranges and its
// array range together): 33 whole columns, as Excel hands them at full height, so that a
// whole-column table of 32 columns (1 GiB of Excel's values) goes with a formula's other ranges.
// Excel's own bound is memory; this one only stops a formula that would exhaust it.
constexpr std::size_t k_max_formula_cells = std::size_t(33) << 20;
// A range read from a file for `call` is taken whole when its rows are full; padding its short
// rows may not make it more than twice its fields and more than this many cells (see
// read_csv_range).
constexpr std::size_t k_max_padded_cells = std::size_t(1) << 22;

// A range read from a CSV file, held as the file's text and typed only where it is used: handed
// to the add-in it becomes Excel's values with no table of cells in between. Its shape is the
// table's of parse_csv; a malformed text throws RefusedFile on construction.
class CsvRange {
public:
    explicit CsvRange(std::string text);
    std::size_t rows() const { return rows_; }
    std::size_t columns() const { return columns_; }
    // The fields the file holds: the cells before its short rows are padded.
    std::size_t fields() const { return fields_; }
    // The cells as parse_csv gives them.
    Table table() const;
    // The same cells in the same order, row by row, each handed to take(context, cell).
    void each_cell(void (*take)(void*, Cell&&), void* context) const;
    template <class Take>
    void each_cell(Take&& take) const {
        each_cell([](void* t, Cell&& cell) { (*static_cast<std::remove_reference_t<Take>*>(t))(std::move(cell)); }, &take);
    }

private:
    std::string_view body() const;  // the text without its byte order mark
    std::string text_;
    std::size_t rows_ = 0, columns_ = 0, fields_ = 0;
};

// A CSV file as a range; throws RefusedFile when it cannot be read, is malformed, or its rows by
// its widest row would hold more than twice its fields and more than k_max_padded_cells cells.
CsvRange read_csv_range(const std::string& path);

// Throws RefusedFile when a CSV file's rows by its widest row would not fit Excel's sheet: Excel
// opens no such sheet and hands no such range.
void require_within_sheet(const std::string& path, std::size_t rows, std::size_t columns);

// One command-line argument in any of the forms above.
Argument parse_argument(std::string_view text);

}  // namespace velquor::host
