// The host's earlier CSV reading and number output, kept as they were: the reference the
// faster forms are checked against (tests) and measured against (bench/host).
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/arguments.h"
#include "host/cells.h"
#include "host/system.h"

namespace velquor::host::reference {

// Checks ASCII digits only, independent of the locale.
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Casts to unsigned char because std::toupper on a negative char value is undefined.
inline bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// First checks the whole grammar: an optional sign, digits with an optional fraction (at least one
// digit in total), an optional exponent that needs a digit, and nothing after. So "7." and "+.5"
// pass while "-", "." and "1e" fail. std::from_chars then gives the value.
inline std::optional<double> parse_number(std::string_view text) {
    std::size_t i = 0, n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissa_digits = 0;
    while (i < n && is_digit(text[i])) ++i, ++mantissa_digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && is_digit(text[i])) ++i, ++mantissa_digits;
    }
    if (mantissa_digits == 0) return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponent_digits = 0;
        while (i < n && is_digit(text[i])) ++i, ++exponent_digits;
        if (exponent_digits == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    // std::from_chars rejects a leading '+', so it is stripped here. text[0] exists because at
    // least one digit was seen.
    std::string_view digits = text[0] == '+' ? text.substr(1) : text;
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // An out-of-range value such as 1e400 makes from_chars fail, so the word stays text.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Tried in order: number, TRUE or FALSE in any case, error literal, and otherwise the text
// verbatim.
inline Cell parse_scalar(std::string_view text) {
    if (auto x = parse_number(text)) return *x;
    if (equal_ignoring_case(text, "TRUE")) return true;
    if (equal_ignoring_case(text, "FALSE")) return false;
    if (auto e = parse_error_literal(text)) return ErrorCode{*e};
    return std::string(text);
}

inline CsvRows parse_csv_rows(std::string_view text) {
    if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) text.remove_prefix(3);
    CsvRows rows;
    std::vector<Cell> row;
    std::size_t line = 1;
    std::size_t pos = 0;
    const std::size_t n = text.size();
    std::string quoted;
    // Each pass reads one field and leaves pos on the separator or newline after it.
    while (pos < n) {
        if (text[pos] == '"') {
            std::size_t after = read_quoted(text, pos, quoted);
            // npos from read_quoted is treated as a field that is never closed.
            if (after == std::string_view::npos)
                throw UsageError("CSV line " + std::to_string(line) + ": a quoted field is not closed");
            // Newlines inside the quoted field are counted so that later messages name the right
            // line.
            for (std::size_t i = pos; i < after; ++i)
                if (text[i] == '\n') ++line;
            pos = after;
            // A CR directly before LF after a closing quote is skipped, so CRLF ends the record.
            if (pos < n && text[pos] == '\r' && pos + 1 < n && text[pos + 1] == '\n') ++pos;
            if (pos < n && text[pos] != ',' && text[pos] != '\n')
                throw UsageError("CSV line " + std::to_string(line) + ": text after a closing quote");
            row.emplace_back(quoted);
        } else {
            std::size_t stop = pos;
            while (stop < n && text[stop] != ',' && text[stop] != '\n') ++stop;
            std::string_view field = text.substr(pos, stop - pos);
            // A CR is trimmed from an unquoted field only when an LF follows it.
            if (stop < n && text[stop] == '\n' && !field.empty() && field.back() == '\r') field.remove_suffix(1);
            if (field.find('"') != std::string_view::npos)
                throw UsageError("CSV line " + std::to_string(line) + ": a quote inside an unquoted field");
            if (field.empty()) row.emplace_back();
            else row.push_back(parse_scalar(field));
            pos = stop;
        }
        // The loop stops after a trailing comma at the very end, so the last empty field is added
        // here: "x," gives "x" and an empty cell.
        if (pos + 1 == n && text[pos] == ',') row.emplace_back();
        // A record ends at a newline or at the end of the text. A final newline therefore adds no
        // extra empty row.
        if (pos + 1 >= n || text[pos] == '\n') {
            row.shrink_to_fit();
            rows.push_back(std::move(row));
            row = {};
            ++line;
        }
        ++pos;
    }
    // Empty text (or only a byte order mark) gives one row holding one empty cell.
    if (rows.empty()) rows.emplace_back(1);
    return rows;
}

inline Table padded(CsvRows rows) {
    // Sized to rows x widest row. Shorter rows leave their remaining cells empty, row-major.
    Table table(rows.size(), widest_row(rows));
    for (std::size_t r = 0; r < rows.size(); ++r)
        std::move(rows[r].begin(), rows[r].end(), table.cells.begin() + static_cast<std::ptrdiff_t>(r * table.columns));
    return table;
}

inline Table parse_csv(std::string_view text) { return padded(parse_csv_rows(text)); }

inline Table read_csv_file(const std::string& path) {
    std::ifstream in(system::native_path(path), std::ios::binary);
    if (!in) throw UsageError("cannot read " + path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw UsageError("cannot read " + path);
    CsvRows rows = parse_csv_rows(text);
    const std::size_t widest = widest_row(rows);
    // Dividing instead of multiplying rows by width avoids overflow. rows.size() is never zero,
    // because parsing always yields a row.
    if (widest > k_max_padded_cells / rows.size())
        throw UsageError(path + " spans " + std::to_string(rows.size()) + "x" + std::to_string(widest) +
                         " cells (its rows by its widest row); a range read from a file holds at most " +
                         std::to_string(k_max_padded_cells) + " cells");
    return padded(std::move(rows));
}

inline std::string format_number(double x) {
    if (!std::isfinite(x)) return "#NUM!";
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that parses back to the same double.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

// A cell matching none of these alternatives writes nothing, which leaves an empty field.
inline void append_csv_field(std::string& out, const Cell& cell) {
    if (auto* x = std::get_if<double>(&cell)) {
        out += format_number(*x);
    } else if (auto* s = std::get_if<std::string>(&cell)) {
        out.push_back('"');
        for (char c : *s) {
            if (c == '"') out.push_back('"');
            out.push_back(c);
        }
        out.push_back('"');
    } else if (auto* b = std::get_if<bool>(&cell)) {
        out += *b ? "TRUE" : "FALSE";
    } else if (auto* e = std::get_if<ErrorCode>(&cell)) {
        out += error_literal(e->code);
    }
}

// Every row ends with '\n', the last one included.
inline std::string to_csv(const Table& table) {
    std::string out;
    for (std::size_t r = 0; r < table.rows; ++r) {
        const Cell* cells = table.cells.data() + r * table.columns;
        for (std::size_t c = 0; c < table.columns; ++c) {
            if (c) out.push_back(',');
            reference::append_csv_field(out, cells[c]);
        }
        out.push_back('\n');
    }
    return out;
}

}  // namespace velquor::host::reference
