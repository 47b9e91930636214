/*
 * Splits delimited text lines into fields and reads the header and first data line of a data file.
 * Every split here goes through split_fields, which sends a blank delimiter to the run-of-blanks
 * path and any other character to the byte-scanning path; both give views into the caller's line,
 * so the line must outlive the views. The header functions open the file, split its first line and
 * trim the names. map_columns then turns requested names into field indexes plus the field count a
 * data line must reach, and the message builders give the readers shared error texts.
 */
#include "data/delimited_file.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/error.h"
#include "core/text_numbers.h"

namespace velquor {

namespace {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// The word-at-a-time scan is used only on little-endian targets, where the lowest set bit of a
// match mask belongs to the byte at the lowest address.
constexpr bool words_little_endian = true;
#else
constexpr bool words_little_endian = false;
#endif

// The top bit of each byte of word that equals the byte repeated in pattern, exactly (no
// carry from one byte into the next).
std::uint64_t byte_matches(std::uint64_t word, std::uint64_t pattern) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t x = word ^ pattern;
    // A byte of x is zero exactly where word matches. Adding low7 to the low seven bits sets the
    // top bit unless they are all zero, and cannot carry because 0x7F + 0x7F is 0xFE. Or-ing in x
    // adds a set top bit, and or-ing low7 then inverting leaves 0x80 only for a zero byte. For x
    // byte 0x00: 0x7F | 0x00 | 0x7F = 0x7F, inverted 0x80. For 0x80: 0x7F | 0x80 = 0xFF, inverted
    // 0x00.
    return ~(((x & low7) + low7) | x | low7);
}

// Splits at every delimiter, sixteen or eight bytes at a time: a field costs a bit scan, not a
// call.
void split_at_every(std::string_view line, char delimiter, std::vector<std::string_view>& fields) {
    const char* p = line.data();
    const char* const end = p + line.size();
    const char* start = p;
    // cut records the field ending before hit and starts the next one after it. It returns true
    // once max_fields_per_line fields are held, and the caller then returns at once, so the text
    // after the last cut is dropped rather than becoming one more field.
    auto cut = [&](const char* hit) {
        fields.emplace_back(start, static_cast<std::size_t>(hit - start));
        start = hit + 1;
        return fields.size() >= max_fields_per_line;
    };
#if defined(__SSE2__)
    // Sixteen bytes a compare; SSE2 is part of every x86-64 processor.
    const __m128i repeated = _mm_set1_epi8(delimiter);
    // Each stage leaves p where it stopped, so the next, narrower stage continues from there:
    // sixteen bytes, then eight, then single bytes for a tail under eight.
    for (; end - p >= 16; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Bit k of the movemask is byte k of the block; clearing the lowest set bit each turn
        // visits the matches left to right, which keeps the fields in line order.
        for (unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, repeated))); hits != 0;
             hits &= hits - 1)
            if (cut(p + __builtin_ctz(hits))) return;
    }
#endif
    if (words_little_endian) {
        // Multiplying by 0x0101010101010101 repeats the delimiter byte into all eight bytes; the
        // cast to unsigned char keeps a negative char from sign-extending.
        const std::uint64_t pattern = 0x0101010101010101ULL * static_cast<unsigned char>(delimiter);
        for (; end - p >= 8; p += 8) {
            std::uint64_t word;
            // memcpy reads the eight bytes with no alignment requirement.
            std::memcpy(&word, p, 8);
            for (std::uint64_t hits = byte_matches(word, pattern); hits != 0; hits &= hits - 1)
                if (cut(p + (__builtin_ctzll(hits) >> 3))) return;
        }
    }
    for (; p != end; ++p)
        if (*p == delimiter && cut(p)) return;
    // The last field runs from the last cut to the end and is always added. An empty line gives
    // one empty field, and "a,b," gives "a", "b" and "".
    fields.emplace_back(start, static_cast<std::size_t>(end - start));
}

// A run of blanks is one separator; leading and trailing blanks give no field.
void split_at_blanks(std::string_view line, std::vector<std::string_view>& fields) {
    // Only the space character counts as a blank here; tabs stay inside fields.
    std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) throw std::out_of_range("Error: a blank line has no field to split at blanks");
    for (;;) {
        const std::size_t stop = line.find(' ', start);
        if (stop == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return;
        }
        fields.push_back(line.substr(start, stop - start));
        // The limit is checked only after a field that a blank follows, so the field that ends the
        // line is always kept.
        if (fields.size() >= max_fields_per_line) return;
        start = line.find_first_not_of(' ', stop + 1);
        // Trailing blanks end the loop without an empty field: "  a  b " gives "a" and "b".
        if (start == std::string_view::npos) return;
    }
}

}  // namespace

void split_fields(std::string_view line, char delimiter, std::vector<std::string_view>& fields) {
    fields.clear();
    while (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (delimiter == ' ') split_at_blanks(line, fields);
    else split_at_every(line, delimiter, fields);
}

std::vector<std::string> split_line(const std::string& line, char delimiter) {
    std::vector<std::string_view> views;
    split_fields(line, delimiter, views);
    // The views point into line, so each is copied into its own string here.
    return std::vector<std::string>(views.begin(), views.end());
}

// Passing the field end bounds the parse to the field, since a view's characters are not
// terminated where the field ends.
double field_atof(std::string_view field) { return vq_atof(field.data(), field.data() + field.size()); }

bool field_is_number(std::string_view field) { return is_number_string(field.data(), field.data() + field.size()); }

bool read_header_line(line_reader& reader, char delimiter, bool trim, std::vector<std::string>& names) {
    // names is cleared first, so a false return leaves it empty.
    names.clear();
    std::string_view line;
    if (!reader.read_line(line)) return false;
    std::vector<std::string_view> fields;
    split_fields(line, delimiter, fields);
    names.assign(fields.begin(), fields.end());
    if (trim)
        for (std::string& name : names) trim_string(name, 0);
    return true;
}

namespace {

// The result of read_header_line is not checked, so a file with no line gives an empty name list;
// record_count, when given, receives the count of lines left after the header.
std::vector<std::string> header_names(const std::string& path, char delimiter, std::int64_t* record_count) {
    line_reader reader;
    open_data_file(reader, path);
    std::vector<std::string> names;
    read_header_line(reader, delimiter, true, names);
    if (record_count) *record_count = reader.count_remaining_lines();
    return names;
}

}  // namespace

void read_header(const char* path, char delimiter, std::vector<std::string>& names) {
    names = header_names(path, delimiter, nullptr);
}

std::vector<std::string> get_file_variable_names(const char* path, char delimiter) {
    return header_names(path, delimiter, nullptr);
}

std::vector<std::string> list_file_variables(const std::string& path, char delimiter) {
    return header_names(path, delimiter, nullptr);
}

std::vector<std::string> read_file_info(const std::string& path, char delimiter, std::int64_t& record_count) {
    record_count = 0;
    return header_names(path, delimiter, &record_count);
}

std::string read_column_types(const std::string& path, char delimiter) {
    line_reader reader;
    open_data_file(reader, path);
    std::string_view line, data_line;
    if (!reader.read_line(line)) return std::string();
    // A file of only the header line has its header typed.
    std::string kept(line);
    if (!reader.read_line(data_line)) data_line = kept;
    std::vector<std::string_view> fields;
    split_fields(data_line, delimiter, fields);
    // Every column starts as text 'C' and becomes 'N' only when its trimmed field is a whole
    // number: a data line "1.5, abc" gives "NC".
    std::string types(fields.size(), 'C');
    std::string field;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        field.assign(fields[i]);
        trim_string(field, 0);
        if (is_number_string(field)) types[i] = 'N';
    }
    return types;
}

void map_column(const std::vector<std::string>& header, const std::string& name, column_map& map) {
    // The first equal header name wins, so a duplicated header name maps to its leftmost column.
    std::size_t j = 0;
    while (j < header.size() && header[j] != name) ++j;
    if (j == header.size())
        throw velquor::error(std::string("Error: cannot find the variable (") + name + ") in data file");
    map.index.push_back(j);
    // width is one past the highest index seen: mapping "c" against header a,b,c gives index 2 and
    // width 3, so data lines need at least three fields.
    if (j + 1 > map.width) map.width = j + 1;
}

column_map map_columns(const std::vector<std::string>& header, const std::vector<std::string>& names) {
    column_map map;
    map.index.reserve(names.size());
    for (const std::string& name : names) map_column(header, name, map);
    return map;
}

std::string short_line_message(std::int64_t line_number, std::size_t field_count, const std::string& path) {
    return "Error: data line " + std::to_string(line_number) + " has " + std::to_string(field_count) +
           " fields, which is less than expected in " + path;
}

std::string no_header_message(const std::string& path) {
    return "Error: data file " + path + " has no header line";
}

std::string changed_file_message(const std::string& path) {
    return "Error: data file " + path + " changed while it was being read";
}

}  // namespace velquor
