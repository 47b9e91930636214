#include "csv_output.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "arguments.h"

namespace velquor::host {

std::string format_number(double x) {
    if (!std::isfinite(x)) return "#NUM!";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

std::string general_number_text(double x) {
    if (x == 0) return "0";  // Excel has no negative zero
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", x);
    return buffer;
}

void append_csv_field(std::string& out, const Cell& cell) {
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

std::string to_csv(const Table& table) {
    std::string out;
    for (std::size_t r = 0; r < table.rows; ++r) {
        for (std::size_t c = 0; c < table.columns; ++c) {
            if (c) out.push_back(',');
            append_csv_field(out, table.at(r, c));
        }
        out.push_back('\n');
    }
    return out;
}

}  // namespace velquor::host
