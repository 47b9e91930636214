/*
 * Reads and writes A1-style cell references. parse_reference strips an optional sheet part, either
 * quoted with doubled quotes inside or plain characters before the first "!". parse_area reads one
 * or two corners through read_corner, which takes optional "$" signs, column letters and row
 * digits. Both are counted from 0 and bounded by k_max_columns and k_max_rows. Corners are ordered
 * into first and last, and two column-only corners make a whole-column area. column_name and
 * cell_name go the other way, writing digits and letters backwards into a fixed buffer.
 */
#include "references.h"

#include <algorithm>

namespace velquor::host::sheet {

namespace {

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Column letters at text[pos]; advances pos. Nothing beyond XFD.
std::optional<std::size_t> read_column(std::string_view text, std::size_t& pos) {
    std::size_t value = 0, letters = 0;
    while (pos < text.size() && is_letter(text[pos])) {
        // More than three letters fails at once, so `value` stays small; "ABCD" stops at its
        // fourth letter.
        if (++letters > 3) return std::nullopt;
        char c = text[pos++];
        // A counts 1 and Z 26, with no zero digit: "XFD" is (24×26+6)×26+4 = 16384, the highest
        // that passes, giving column 16383.
        value = value * 26 + static_cast<std::size_t>((c >= 'a' ? c - 'a' : c - 'A') + 1);
    }
    if (letters == 0 || value > k_max_columns) return std::nullopt;
    return value - 1;
}

// Row digits at text[pos] (no leading zero); advances pos.
std::optional<std::size_t> read_row(std::string_view text, std::size_t& pos) {
    std::size_t value = 0, digits = 0;
    // A leading zero is refused, so "A01" and "A0" are not references and a row of 0 never reaches
    // value - 1.
    if (pos < text.size() && text[pos] == '0') return std::nullopt;
    while (pos < text.size() && is_digit(text[pos])) {
        // Seven digits hold k_max_rows (1048576); the check below refuses larger seven-digit rows.
        if (++digits > 7) return std::nullopt;
        value = value * 10 + static_cast<std::size_t>(text[pos++] - '0');
    }
    if (digits == 0 || value > k_max_rows) return std::nullopt;
    return value - 1;
}

void skip_dollar(std::string_view text, std::size_t& pos) {
    if (pos < text.size() && text[pos] == '$') ++pos;
}

struct Corner {
    std::size_t row = 0, column = 0;
    bool has_row = false;
};

// One corner: $A$1, A1, or a column alone (A, $A) when columns_only.
std::optional<Corner> read_corner(std::string_view text, std::size_t& pos) {
    Corner corner;
    skip_dollar(text, pos);
    auto column = read_column(text, pos);
    if (!column) return std::nullopt;
    corner.column = *column;
    // A "$" not followed by digits is put back: in "A$" pos returns to the "$", and parse_area
    // then fails on the leftover text.
    std::size_t before = pos;
    skip_dollar(text, pos);
    if (pos < text.size() && is_digit(text[pos])) {
        auto row = read_row(text, pos);
        if (!row) return std::nullopt;
        corner.row = *row;
        corner.has_row = true;
    } else {
        pos = before;
    }
    return corner;
}

// Writes the column's letters backwards, ending before `end`; returns where they begin.
char* column_letters_before(char* end, std::size_t column) {
    // Each step emits (n-1) % 26 and moves to (n-1) / 26: column 26 gives n = 27, then "A" and n =
    // 1, then "A", so "AA".
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) *--end = static_cast<char>('A' + (n - 1) % 26);
    return end;
}

}  // namespace

std::string column_name(std::size_t column) {
    char name[16];
    char* const end = name + sizeof name;
    return std::string(column_letters_before(end, column), end);
}

std::string cell_name(std::size_t row, std::size_t column) {
    // Built from its end, the row's digits and then the column's letters, without joining texts
    // (a book may name millions of cells).
    char name[48];
    char* const end = name + sizeof name;
    char* start = end;
    // Rows are written counted from 1: row 2 gives the digits "3".
    for (std::size_t n = row + 1; n > 0; n /= 10) *--start = static_cast<char>('0' + n % 10);
    // The letters go just before the digits, so row 2, column 1 gives "B3".
    return std::string(column_letters_before(start, column), end);
}

std::optional<Area> parse_area(std::string_view text) {
    std::size_t pos = 0;
    auto first = read_corner(text, pos);
    if (!first) return std::nullopt;
    // A single corner stands for both, so "B3" is the area B3:B3.
    Corner second = *first;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        auto other = read_corner(text, pos);
        if (!other) return std::nullopt;
        second = *other;
    }
    // Leftover text fails, as do mixed corners such as "A1:B" where one corner has a row and the
    // other does not.
    if (pos != text.size() || first->has_row != second.has_row) return std::nullopt;
    Area area;
    area.first_column = std::min(first->column, second.column);
    area.last_column = std::max(first->column, second.column);
    if (!first->has_row) {
        // A alone is a name, not a column; a whole column is written A:A.
        if (text.find(':') == std::string_view::npos) return std::nullopt;
        area.whole_columns = true;
        // A whole column spans rows 0 to 1048575, first_row staying 0.
        area.last_row = k_max_rows - 1;
    } else {
        area.first_row = std::min(first->row, second.row);
        area.last_row = std::max(first->row, second.row);
    }
    return area;
}

std::optional<Reference> parse_reference(std::string_view text) {
    Reference reference;
    std::string_view rest = text;
    if (!text.empty() && text[0] == '\'') {
        // 'name'!A1, a quote inside the name doubled.
        std::size_t i = 1;
        for (; i < text.size(); ++i) {
            if (text[i] != '\'') {
                reference.sheet.push_back(text[i]);
            } else if (i + 1 < text.size() && text[i + 1] == '\'') {
                reference.sheet.push_back('\'');
                ++i;
            } else {
                break;
            }
        }
        // The closing quote must be followed by "!", and the name must not be empty: "''!A1"
        // fails, "'a b'!A1" gives the sheet "a b".
        if (i + 1 >= text.size() || text[i + 1] != '!' || reference.sheet.empty()) return std::nullopt;
        rest = text.substr(i + 2);
    } else if (std::size_t bang = text.find('!'); bang != std::string_view::npos) {
        reference.sheet = std::string(text.substr(0, bang));
        for (char c : reference.sheet)
            if (!is_letter(c) && !is_digit(c) && c != '_' && c != '.' && c != '-') return std::nullopt;
        if (reference.sheet.empty()) return std::nullopt;
        rest = text.substr(bang + 1);
    }
    // The part after the sheet is read like a bare reference, so other.csv!A:C is a whole-column
    // area too.
    auto area = parse_area(rest);
    if (!area) return std::nullopt;
    reference.area = *area;
    return reference;
}

}  // namespace velquor::host::sheet
