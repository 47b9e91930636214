#include "arguments.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/xlcall.h"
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

namespace {

// The number parse_number reads at the start of the text, as long as it goes, and its value;
// 0 when the text does not start with one. Reading a CSV finds a number's field end by it.
std::size_t number_length(std::string_view text, double& value) {
    std::size_t i = 0, n = text.size();
    const bool negative = i < n && text[i] == '-';
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    // The digits as an integer while they fit, and the power of ten that scales it.
    std::uint64_t mantissa = 0;
    const std::size_t integer_start = i;
    while (i < n && is_digit(text[i])) mantissa = mantissa * 10 + unsigned(text[i++] - '0');
    std::size_t mantissa_digits = i - integer_start;
    long exponent = 0;
    if (i < n && text[i] == '.') {
        const std::size_t fraction_start = ++i;
        while (i < n && is_digit(text[i])) mantissa = mantissa * 10 + unsigned(text[i++] - '0');
        mantissa_digits += i - fraction_start;
        exponent = -static_cast<long>(i - fraction_start);
    }
    if (mantissa_digits == 0) return 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        // An exponent without digits is no part of the number.
        std::size_t j = i + 1;
        const bool exponent_negative = j < n && text[j] == '-';
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t exponent_start = j;
        long written = 0;
        for (; j < n && is_digit(text[j]); ++j)
            if (written < 100000) written = written * 10 + (text[j] - '0');
        if (j != exponent_start) {
            i = j;
            exponent += exponent_negative ? -written : written;
        }
    }
    // An integer of at most 53 bits times or over an exact power of ten is one correctly rounded
    // operation: the same double from_chars reads, without its cost.
    static constexpr double k_powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (mantissa_digits <= 19 && mantissa <= (std::uint64_t(1) << 53) && exponent >= -22 && exponent <= 22) {
        value = static_cast<double>(mantissa);
        value = exponent < 0 ? value / k_powers[-exponent] : value * k_powers[exponent];
        if (negative) value = -value;
        return i;
    }
    // from_chars takes no '+'.
    const std::string_view digits = text.substr(text[0] == '+' ? 1 : 0, text[0] == '+' ? i - 1 : i);
    double read = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), read);
    if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
    value = read;
    return i;
}

// parse_number's work, its result in `value`: returning an optional through memory costs more
// than the reading.
bool read_number(std::string_view text, double& value) { return !text.empty() && number_length(text, value) == text.size(); }

}  // namespace

std::optional<double> parse_number(std::string_view text) {
    double value;
    if (!read_number(text, value)) return std::nullopt;
    return value;
}

std::optional<double> number_from_text(std::string_view text) { return parse_number(trim_blanks(text)); }

Cell parse_scalar(std::string_view text) {
    if (double x; read_number(text, x)) return x;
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

namespace {

[[noreturn]] void malformed(std::string_view text, std::size_t pos, const char* why) {
    // Every line break before a field ends a record or lies inside a quoted field.
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n');
    throw RefusedFile("CSV line " + std::to_string(line) + ": " + why);
}

std::string_view without_bom(std::string_view text) {
    if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) text.remove_prefix(3);
    return text;
}

// The first ',', line feed or quote at or after pos; n when there is none.
std::size_t field_end(const char* data, std::size_t pos, std::size_t n) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Eight bytes at a time: the lowest byte flagged in each mask is its first match.
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    const auto zero_bytes = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
    for (; pos + 8 <= n; pos += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + pos, 8);
        const std::uint64_t found =
            zero_bytes(word ^ (ones * ',')) | zero_bytes(word ^ (ones * '\n')) | zero_bytes(word ^ (ones * '"'));
        if (found) return pos + static_cast<std::size_t>(__builtin_ctzll(found) >> 3);
    }
#endif
    while (pos < n && data[pos] != ',' && data[pos] != '\n' && data[pos] != '"') ++pos;
    return pos;
}

// Walks the fields of a CSV without typing them: the sink gets each unquoted field (empty for
// an empty one), each quoted field's bytes between its quotes (with whether they hold doubled
// quotes) and each record's end. A sink that types may take an unquoted field that is a number
// whole, found where it starts: number() returns where the field ends, or 0 to leave it. One walk measures a file, a second one fills exactly what
// the first allocated. Starts at a record's start; throws RefusedFile when the text is malformed.
template <class Sink>
void scan_csv(std::string_view text, Sink& sink, std::size_t pos = 0) {
    const char* const data = text.data();
    const std::size_t n = text.size();
    while (pos < n) {
        if (data[pos] == '"') {
            bool doubled = false;
            std::size_t close = pos + 1;
            while (true) {
                const void* quote = close < n ? std::memchr(data + close, '"', n - close) : nullptr;
                if (!quote) malformed(text, pos, "a quoted field is not closed");
                close = static_cast<std::size_t>(static_cast<const char*>(quote) - data);
                if (close + 1 < n && data[close + 1] == '"') {
                    doubled = true;
                    close += 2;
                } else {
                    break;
                }
            }
            sink.quoted(text.substr(pos + 1, close - pos - 1), doubled);
            pos = close + 1;
            if (pos + 1 < n && data[pos] == '\r' && data[pos + 1] == '\n') ++pos;
            if (pos < n && data[pos] != ',' && data[pos] != '\n') malformed(text, pos, "text after a closing quote");
        } else if (const std::size_t end = sink.number(text, pos)) {
            pos = end;
        } else {
            const std::size_t stop = field_end(data, pos, n);
            if (stop < n && data[stop] == '"') malformed(text, pos, "a quote inside an unquoted field");
            std::size_t length = stop - pos;
            if (stop < n && data[stop] == '\n' && length != 0 && data[stop - 1] == '\r') --length;
            sink.plain(text.substr(pos, length));
            pos = stop;
        }
        if (pos + 1 == n && data[pos] == ',') sink.plain({});  // a comma ends the text: one more empty field
        if (pos + 1 >= n || data[pos] == '\n') sink.end_record();
        ++pos;
    }
}

// The first walk: the number of records and each one's length.
struct CsvShape {
    std::vector<std::size_t> widths;  // kept only when asked for
    bool keep_widths = false;
    std::size_t rows = 0, widest = 0, width = 0, fields = 0;

    std::size_t number(std::string_view, std::size_t) { return 0; }
    void plain(std::string_view) { ++width; }
    void quoted(std::string_view, bool) { ++width; }
    void end_record() {
        if (keep_widths) widths.push_back(width);
        fields += width;
        widest = std::max(widest, width);
        ++rows;
        width = 0;
    }
};

CsvShape csv_shape(std::string_view text, bool keep_widths) {
    CsvShape shape;
    shape.keep_widths = keep_widths;
    std::size_t record_start = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Up to the first quote, the usual numeric file, records are lines and fields one more than
    // their commas: counted eight bytes at a time. Only whole lines are counted so; the walk
    // takes the rest from the start of the line the counting stopped in.
    constexpr std::uint64_t ones = 0x0101010101010101u, lows = 0x7F7F7F7F7F7F7F7Fu, highs = 0x8080808080808080u;
    const auto equal_bytes = [](std::uint64_t word, char c) {
        const std::uint64_t x = word ^ (ones * static_cast<unsigned char>(c));
        return ~(((x & lows) + lows) | x) & highs;  // exact: no carry crosses a byte
    };
    const auto count = [](std::uint64_t flags) { return static_cast<std::size_t>(((flags >> 7) * ones) >> 56); };
    const char* const data = text.data();
    std::size_t commas = 0;
    for (std::size_t pos = 0; pos + 8 <= text.size(); pos += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + pos, 8);
        if (equal_bytes(word, '"')) break;
        std::uint64_t comma = equal_bytes(word, ',');
        for (std::uint64_t line = equal_bytes(word, '\n'); line; line &= line - 1) {
            const std::uint64_t before = (line & (~line + 1)) - 1;  // the bytes before this line feed
            commas += count(comma & before);
            comma &= ~before;
            shape.width = commas + 1;
            shape.end_record();
            commas = 0;
            record_start = pos + static_cast<std::size_t>(__builtin_ctzll(line) >> 3) + 1;
        }
        commas += count(comma);
    }
#endif
    scan_csv(text, shape, record_start);
    return shape;
}

std::string unquoted(std::string_view inside, bool doubled) {
    std::string text(inside);
    if (doubled) {
        // Inside the quotes every quote is one of a doubled pair.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            text[kept++] = text[i];
            if (text[i] == '"') ++i;
        }
        text.resize(kept);
    }
    return text;
}

// The second walk: each field typed, in order, and handed to take.cell(); take.end_record()
// after each record, which is first padded with empty cells up to `width` (0: not padded).
template <class Take>
struct TypedFields {
    Take& take;
    std::size_t width;
    std::size_t column = 0;

    std::size_t number(std::string_view text, std::size_t pos) {
        double x;
        const std::size_t length = number_length(text.substr(pos), x);
        if (length == 0) return 0;
        // The field ends right after the number: a comma, a line end or the text's end.
        std::size_t end = pos + length;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
        if (end < text.size() && text[end] != ',' && text[end] != '\n') return 0;
        take.cell(Cell(x));
        ++column;
        return end;
    }
    void plain(std::string_view field) {
        take.cell(field.empty() ? Cell() : parse_scalar(field));
        ++column;
    }
    void quoted(std::string_view inside, bool doubled) {
        take.cell(Cell(unquoted(inside, doubled)));
        ++column;
    }
    void end_record() {
        for (; column < width; ++column) take.cell(Cell());
        column = 0;
        take.end_record();
    }
};

template <class Take>
void type_csv(std::string_view text, std::size_t width, Take& take) {
    TypedFields<Take> fields{take, width};
    scan_csv(text, fields);
}

// An empty text is one blank cell.
std::size_t table_rows(const CsvShape& shape) { return std::max<std::size_t>(shape.rows, 1); }
std::size_t table_columns(const CsvShape& shape) { return shape.rows ? shape.widest : 1; }

// The text typed into a table of its shape, short rows padded.
Table typed_table(std::string_view text, std::size_t rows, std::size_t columns) {
    Table table;
    table.rows = rows;
    table.columns = columns;
    // Each cell written once, where it belongs.
    table.cells.reserve(rows * columns);
    struct CellAppender {
        std::vector<Cell>& cells;
        void cell(Cell&& c) { cells.push_back(std::move(c)); }
        void end_record() {}
    } appender{table.cells};
    type_csv(text, columns, appender);
    table.cells.resize(rows * columns);  // an empty text: its one blank cell
    return table;
}

std::string read_file(const std::string& path) {
    const std::filesystem::path file = system::native_path(path);
    std::error_code ec;
    // Some systems open a folder as a file, which then fails to read.
    if (std::filesystem::is_directory(file, ec)) throw RefusedFile("cannot read " + path + ": it is a folder");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RefusedFile("cannot read " + path);
    // A read that fails midway throws the stream's failure, with the system's reason in its code.
    in.exceptions(std::ios::badbit);
    std::string text;
    try {
        // A file is read at its size in one go; the rest (all of a pipe or a device, what a
        // growing file gained) as it comes.
        const std::uintmax_t size =
            std::filesystem::is_regular_file(file, ec) ? std::filesystem::file_size(file, ec) : 0;
        if (!ec && size > 0) {
            text.resize(static_cast<std::size_t>(size));
            in.read(text.data(), static_cast<std::streamsize>(size));
            text.resize(static_cast<std::size_t>(in.gcount()));
        }
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure& e) {
        throw RefusedFile("cannot read " + path + ": " + e.code().message());
    }
    return text;
}

}  // namespace

CsvRows parse_csv_rows(std::string_view text) {
    text = without_bom(text);
    const CsvShape shape = csv_shape(text, true);
    CsvRows rows;
    if (shape.rows == 0) {
        rows.emplace_back(1);  // an empty file: one blank cell
        return rows;
    }
    rows.reserve(shape.rows);
    for (std::size_t width : shape.widths) rows.emplace_back(width);
    struct RowWriter {
        CsvRows& rows;
        std::size_t row = 0;
        Cell* next = rows[0].data();
        void cell(Cell&& c) { *next++ = std::move(c); }
        void end_record() {
            if (++row < rows.size()) next = rows[row].data();
        }
    } writer{rows};
    type_csv(text, 0, writer);
    return rows;
}

std::size_t widest_row(const CsvRows& rows) {
    std::size_t widest = 0;
    for (const std::vector<Cell>& row : rows) widest = std::max(widest, row.size());
    return widest;
}

CsvRange::CsvRange(std::string text) : text_(std::move(text)) {
    const CsvShape shape = csv_shape(body(), false);
    rows_ = table_rows(shape);
    columns_ = table_columns(shape);
    fields_ = shape.fields;
}

std::string_view CsvRange::body() const { return without_bom(text_); }

Table CsvRange::table() const { return typed_table(body(), rows_, columns_); }

void CsvRange::each_cell(void (*take)(void*, Cell&&), void* context) const {
    struct Forward {
        void (*take)(void*, Cell&&);
        void* context;
        void cell(Cell&& c) { take(context, std::move(c)); }
        void end_record() {}
    } forward{take, context};
    if (body().empty()) take(context, Cell());
    type_csv(body(), columns_, forward);
}

Table parse_csv(std::string_view text) {
    text = without_bom(text);
    const CsvShape shape = csv_shape(text, false);
    return typed_table(text, table_rows(shape), table_columns(shape));
}

CsvRows read_csv_rows(const std::string& path) { return parse_csv_rows(read_file(path)); }

CsvRange read_csv_range(const std::string& path) {
    CsvRange range(read_file(path));
    // The add-in takes a range whole, its short rows padded: a file whose padding would swell it
    // far beyond what it holds is refused before that is allocated. A full table of any size is
    // taken, as Excel takes a whole sheet.
    const std::size_t most = std::max(k_max_padded_cells, 2 * range.fields());
    if (range.columns() > most / range.rows())
        throw RefusedFile(path + " spans " + std::to_string(range.rows()) + "x" + std::to_string(range.columns()) +
                         " cells (its rows by its widest row) for " + std::to_string(range.fields()) +
                         " fields; a range read from a file holds at most twice its fields or " +
                         std::to_string(k_max_padded_cells) + " cells, whichever is more");
    // No range of Excel's is larger than its sheet.
    require_within_sheet(path, range.rows(), range.columns());
    return range;
}

void require_within_sheet(const std::string& path, std::size_t rows, std::size_t columns) {
    if (rows > static_cast<std::size_t>(xlMaxRows) || columns > static_cast<std::size_t>(xlMaxColumns))
        throw RefusedFile(path + " spans " + std::to_string(rows) + "x" + std::to_string(columns) +
                         " cells, more than Excel's sheet of " + std::to_string(xlMaxRows) + " rows by " +
                         std::to_string(xlMaxColumns) + " columns");
}

Argument parse_argument(std::string_view text) {
    if (text.empty()) return Argument::missing();
    if (text[0] == '@' && text.size() > 1)
        return Argument::range(std::make_shared<const CsvRange>(read_csv_range(std::string(text.substr(1)))));
    if (text[0] == '{') return Argument::array(parse_array_constant(text));
    return Argument::value(parse_scalar(text));
}

}  // namespace velquor::host
