#include "csv_output.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "arguments.h"
#include "core/text_codec.h"

namespace velquor::host {

void append_number(std::string& out, double x) {
    if (!std::isfinite(x)) {
        out += "#NUM!";
        return;
    }
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    out.append(buffer, result.ptr);
}

std::string format_number(double x) {
    std::string text;
    append_number(text, x);
    return text;
}

std::string general_number_text(double x) {
    if (x == 0) return "0";  // Excel has no negative zero
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", x);
    return buffer;
}

void append_csv_field(std::string& out, const Cell& cell) {
    if (auto* x = std::get_if<double>(&cell)) {
        append_number(out, *x);
    } else if (auto* s = std::get_if<std::string>(&cell)) {
        out.push_back('"');
        // A book's cell holds its bytes as read, UTF-8 or not; the output is UTF-8, as the
        // formulas that read the cell see it.
        std::string_view rest = *s;
        std::string clean;
        if (std::any_of(s->begin(), s->end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            clean = text_codec::well_formed_utf8(*s);
            rest = clean;
        }
        // Each quote doubled: the text goes in runs up to and including a quote.
        for (std::size_t quote; (quote = rest.find('"')) != std::string_view::npos; rest.remove_prefix(quote + 1)) {
            out.append(rest.data(), quote + 1);
            out.push_back('"');
        }
        out.append(rest);
        out.push_back('"');
    } else if (auto* b = std::get_if<bool>(&cell)) {
        out += *b ? "TRUE" : "FALSE";
    } else if (auto* e = std::get_if<ErrorCode>(&cell)) {
        out += error_literal(e->code);
    }
}

void append_csv_record(std::string& out, const Cell* cells, std::size_t count, std::size_t width) {
    for (std::size_t c = 0; c < count; ++c) {
        if (c) out.push_back(',');
        append_csv_field(out, cells[c]);
    }
    // Empty fields are empty: only their commas.
    if (width > count) out.append(width - std::max<std::size_t>(count, 1), ',');
    out.push_back('\n');
}

std::string to_csv(const Table& table) {
    std::string out;
    // Room for any table without texts (a number is at most 24 bytes, each field ends with a comma
    // or a line end), so it is written without copying; pages never written cost nothing.
    out.reserve(table.cells.size() * 25);
    for (std::size_t r = 0; r < table.rows; ++r)
        append_csv_record(out, table.cells.data() + r * table.columns, table.columns, table.columns);
    return out;
}

}  // namespace velquor::host
