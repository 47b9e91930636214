#include "arguments.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>

#include "system.h"

namespace velquor::host {

namespace {

struct ErrorName {
    int code;
    const char* literal;
};
constexpr ErrorName k_errors[] = {{0, "#NULL!"},  {7, "#DIV/0!"}, {15, "#VALUE!"},       {23, "#REF!"},
                                  {29, "#NAME?"}, {36, "#NUM!"},  {42, "#N/A"}, {43, "#GETTING_DATA"},
                                  {k_spill_error, "#SPILL!"}};

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::size_t read_quoted(std::string_view text, std::size_t pos, std::string& out) {
    out.clear();
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        if (text[i] != '"') {
            out.push_back(text[i]);
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
            out.push_back('"');
            ++i;
        } else {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

const char* error_literal(int code) {
    for (const ErrorName& e : k_errors)
        if (e.code == code) return e.literal;
    return "#VALUE!";
}

std::optional<int> parse_error_literal(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    for (const ErrorName& e : k_errors)
        if (e.code != 43 && e.code != k_spill_error && equal_ignoring_case(text, e.literal)) return e.code;
    return std::nullopt;
}

std::optional<double> parse_number(std::string_view text) {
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
    // from_chars takes no '+'.
    std::string_view digits = text[0] == '+' ? text.substr(1) : text;
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<double> number_from_text(std::string_view text) { return parse_number(trim_blanks(text)); }

Cell parse_scalar(std::string_view text) {
    if (auto x = parse_number(text)) return *x;
    if (equal_ignoring_case(text, "TRUE")) return true;
    if (equal_ignoring_case(text, "FALSE")) return false;
    if (auto e = parse_error_literal(text)) return ErrorCode{*e};
    return std::string(text);
}

Table parse_array_constant(std::string_view text) {
    auto fail = [&](const char* why) {
        return UsageError(std::string("bad array constant ") + std::string(text) + ": " + why);
    };
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') throw fail("it must be enclosed in { }");
    Table table;
    std::size_t row_width = 0;
    std::size_t pos = 1;
    const std::size_t end = text.size() - 1;
    std::string quoted;
    while (true) {
        while (pos < end && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
        if (pos < end && text[pos] == '"') {
            std::size_t after = read_quoted(text.substr(0, end), pos, quoted);
            if (after == std::string_view::npos) throw fail("a text is not closed");
            table.cells.emplace_back(quoted);
            pos = after;
            while (pos < end && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
        } else {
            std::size_t stop = pos;
            while (stop < end && text[stop] != ',' && text[stop] != ';') ++stop;
            std::string_view token = trim_blanks(text.substr(pos, stop - pos));
            if (token.empty()) throw fail("an element is empty");
            Cell cell = parse_scalar(token);
            if (std::holds_alternative<std::string>(cell)) throw fail("texts must be in double quotes");
            table.cells.push_back(std::move(cell));
            pos = stop;
        }
        ++row_width;
        if (pos == end || text[pos] == ';') {
            if (table.rows == 0) table.columns = row_width;
            else if (row_width != table.columns) throw fail("rows differ in length");
            ++table.rows;
            row_width = 0;
            if (pos == end) break;
        } else if (text[pos] != ',') {
            throw fail("a text must be followed by , ; or }");
        }
        ++pos;
    }
    return table;
}

CsvRows parse_csv_rows(std::string_view text) {
    if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) text.remove_prefix(3);
    CsvRows rows;
    std::vector<Cell> row;
    std::size_t line = 1;
    std::size_t pos = 0;
    const std::size_t n = text.size();
    std::string quoted;
    while (pos < n) {
        // One field.
        if (text[pos] == '"') {
            std::size_t after = read_quoted(text, pos, quoted);
            if (after == std::string_view::npos)
                throw UsageError("CSV line " + std::to_string(line) + ": a quoted field is not closed");
            for (std::size_t i = pos; i < after; ++i)
                if (text[i] == '\n') ++line;
            pos = after;
            if (pos < n && text[pos] == '\r' && pos + 1 < n && text[pos + 1] == '\n') ++pos;
            if (pos < n && text[pos] != ',' && text[pos] != '\n')
                throw UsageError("CSV line " + std::to_string(line) + ": text after a closing quote");
            row.emplace_back(quoted);
        } else {
            std::size_t stop = pos;
            while (stop < n && text[stop] != ',' && text[stop] != '\n') ++stop;
            std::string_view field = text.substr(pos, stop - pos);
            if (stop < n && text[stop] == '\n' && !field.empty() && field.back() == '\r') field.remove_suffix(1);
            if (field.find('"') != std::string_view::npos)
                throw UsageError("CSV line " + std::to_string(line) + ": a quote inside an unquoted field");
            if (field.empty()) row.emplace_back();
            else row.push_back(parse_scalar(field));
            pos = stop;
        }
        if (pos + 1 == n && text[pos] == ',') row.emplace_back();  // a comma ends the text: one more empty field
        if (pos + 1 >= n || text[pos] == '\n') {
            row.shrink_to_fit();
            rows.push_back(std::move(row));
            row = {};
            ++line;
        }
        ++pos;
    }
    if (rows.empty()) rows.emplace_back(1);  // an empty file: one blank cell
    return rows;
}

std::size_t widest_row(const CsvRows& rows) {
    std::size_t widest = 0;
    for (const std::vector<Cell>& row : rows) widest = std::max(widest, row.size());
    return widest;
}

namespace {

Table padded(CsvRows rows) {
    Table table(rows.size(), widest_row(rows));
    for (std::size_t r = 0; r < rows.size(); ++r)
        std::move(rows[r].begin(), rows[r].end(), table.cells.begin() + static_cast<std::ptrdiff_t>(r * table.columns));
    return table;
}

}  // namespace

Table parse_csv(std::string_view text) { return padded(parse_csv_rows(text)); }

CsvRows read_csv_rows(const std::string& path) {
    std::ifstream in(system::native_path(path), std::ios::binary);
    if (!in) throw UsageError("cannot read " + path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw UsageError("cannot read " + path);
    return parse_csv_rows(text);
}

Table read_csv_file(const std::string& path) {
    CsvRows rows = read_csv_rows(path);
    // The add-in takes a range whole, its short rows padded: refused before that is allocated.
    const std::size_t widest = widest_row(rows);
    if (widest > k_max_formula_cells / rows.size())
        throw UsageError(path + " spans " + std::to_string(rows.size()) + "x" + std::to_string(widest) +
                         " cells (its rows by its widest row); a range read from a file holds at most " +
                         std::to_string(k_max_formula_cells) + " cells");
    return padded(std::move(rows));
}

Argument parse_argument(std::string_view text) {
    if (text.empty()) return Argument::missing();
    if (text[0] == '@' && text.size() > 1) return Argument::array(read_csv_file(std::string(text.substr(1))));
    if (text[0] == '{') return Argument::array(parse_array_constant(text));
    return Argument::value(parse_scalar(text));
}

}  // namespace velquor::host
