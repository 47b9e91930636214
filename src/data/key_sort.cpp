/*
 * Sorts records by a list of typed, directed keys: either in-memory key columns, giving a
 * permutation, or a whole delimited file, rewritten in key order. Both paths fill a flat_keys.
 * add_key is called once per key to fix the type letters and per-record counts, then each record's
 * keys are appended in key order, and sort builds the permutation through key_records_order. The
 * file path reads the whole file into one buffer, keeps the header line as it is, takes views of
 * the data lines and their key fields into that buffer, and writes the header followed by the
 * lines in sorted order.
 */
#include "data/key_sort.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "core/text_numbers.h"
#include "core/error.h"
#include "core/file_names.h"
#include "data/delimited_file.h"
#include "data/key_order.h"
#include "data/output_file.h"

namespace velquor {

// The comparison is a strict less-than, so records with equal keys compare false both ways, as
// std::sort requires.
bool compare_key_records::operator()(const keyRecord& x, const keyRecord& y) const {
    return key_records_order(keyTypes, x.numericKeys.data(), y.numericKeys.data(), x.textKeys.data(),
                             y.textKeys.data()) < 0;
}

namespace {

// The letter of a key: its kind ('N' or 'C'), in lower case when it sorts descending.
char key_letter(char kind, int signed_column) {
    // Subtracting 'A' and adding 'a' lowers the letter: 'N' becomes 'n' and 'C' becomes 'c'. A
    // column of zero counts as ascending.
    return signed_column < 0 ? static_cast<char>(kind - 'A' + 'a') : kind;
}

// The keys of every record held flat, record after record, so that building them allocates
// nothing per record; the records are then sorted by position.
struct flat_keys {
    std::string key_types;
    // The counts split the keys into numeric and text, so record r's numeric keys start at
    // numeric[r * numeric_per_record] and its text keys at text[r * text_per_record].
    std::size_t numeric_per_record = 0, text_per_record = 0;
    std::vector<double> numeric;
    std::vector<std::string_view> text;

    void add_key(char kind, int signed_column) {
        key_types += key_letter(kind, signed_column);
        // Any kind but 'N' counts as a text key.
        ++(kind == 'N' ? numeric_per_record : text_per_record);
    }
    bool is_numeric(std::size_t key) const { return key_types[key] == 'N' || key_types[key] == 'n'; }

    // Positions 0 to n - 1 in sorted order.
    template <typename Position>
    void sort(std::size_t n, std::vector<Position>& order) const {
        order.resize(n);
        for (std::size_t k = 0; k < n; ++k) order[k] = static_cast<Position>(k);
        const double* nk = numeric.data();
        const std::string_view* tk = text.data();
        const std::size_t nn = numeric_per_record, nt = text_per_record;
        // std::sort is not stable, so records whose keys are all equal may come out in any
        // relative order.
        std::sort(order.begin(), order.end(), [&](Position x, Position y) {
            const std::size_t a = static_cast<std::size_t>(x), b = static_cast<std::size_t>(y);
            // With key types "Nc", record 3's keys are nk[3] and tk[3]; key_records_order advances
            // each pointer as it meets that pointer's kind of letter.
            return key_records_order(key_types, nk + a * nn, nk + b * nn, tk + a * nt, tk + b * nt) < 0;
        });
    }
};

}  // namespace

void order_by_key_columns(const std::vector<std::vector<std::string>>& key_columns, const std::string& kinds,
                          const std::vector<int>& signed_columns, std::vector<int>& order) {
    flat_keys keys;
    for (std::size_t i = 0; i < kinds.size(); ++i) keys.add_key(kinds[i] == 'N' ? 'N' : 'C', signed_columns[i]);
    // n is taken from the first key column, so every key column must hold at least that many
    // entries.
    const std::size_t n = key_columns.empty() ? 0 : key_columns[0].size();
    keys.numeric.reserve(n * keys.numeric_per_record);
    keys.text.reserve(n * keys.text_per_record);
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const std::string& text = key_columns[i][r];
            if (keys.is_numeric(i)) keys.numeric.push_back(vq_atof(text.c_str()));
            else keys.text.push_back(text);
        }
    keys.sort(n, order);
}

namespace {

// The whole file in one buffer, a carriage return before a line feed dropped.
bool read_whole_file(const std::string& path, std::string& content) {
    std::FILE* file = open_input_file(path);
    if (!file) return false;
    std::error_code error;
    const auto size = std::filesystem::file_size(native_file_name(path), error);
    std::size_t used = 0;
    content.clear();
    // One byte past the known size lets the read loop reach end of file without growing the
    // buffer; when the size is unknown, the buffer starts at 64 KiB.
    content.resize(error ? (std::size_t(1) << 16) : static_cast<std::size_t>(size) + 1);
    for (;;) {
        // A full buffer doubles before the next read, so any file size fits.
        if (used == content.size()) content.resize(content.size() * 2);
        std::size_t got = std::fread(&content[used], 1, content.size() - used, file);
        if (got == 0) break;
        used += got;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) throw velquor::error(read_error_message(path));
    content.resize(used);
    char* data = &content[0];
    char* write = data;
    const char* read = data;
    const char* end = data + used;
    // A carriage return is removed in place only when a line feed follows it: "a\r\nb\rc" becomes
    // "a\nb\rc". write never passes read, so memmove copies forward within the buffer.
    while (read < end) {
        const char* cr = static_cast<const char*>(std::memchr(read, '\r', static_cast<std::size_t>(end - read)));
        const char* stop = cr ? cr : end;
        if (write != read) std::memmove(write, read, static_cast<std::size_t>(stop - read));
        write += stop - read;
        if (!cr) break;
        if (cr + 1 < end && cr[1] == '\n') {
            read = cr + 1;
        } else {
            *write++ = '\r';
            read = cr + 1;
        }
    }
    content.resize(static_cast<std::size_t>(write - data));
    return true;
}

}  // namespace

void sort_file_by_keys(const std::string& input_path, char delimiter, const std::string& column_types,
                       const std::vector<int>& signed_columns, const std::string& output_path) {
    flat_keys keys;
    std::vector<std::size_t> key_column;
    for (int c : signed_columns) {
        // Columns count from 1 and the sign gives the direction: -3 means column index 2,
        // descending.
        const std::size_t column = static_cast<std::size_t>(std::abs(static_cast<long long>(c))) - 1;
        // A column beyond the first data line has no type: its fields read as empty texts.
        keys.add_key(column < column_types.size() && column_types[column] == 'N' ? 'N' : 'C', c);
        key_column.push_back(column);
    }

    std::string content;
    if (!read_whole_file(input_path, content))
        throw velquor::error(std::string("Error: cannot open input file ") + input_path);

    // The header line as read, its line end included.
    const char* base = content.data();
    const char* end = base + content.size();
    const char* lf = static_cast<const char*>(std::memchr(base, '\n', content.size()));
    // Without any line feed, the whole file is the header and there are no data lines.
    const char* body = lf ? lf + 1 : end;
    std::string_view header(base, static_cast<std::size_t>(body - base));

    std::vector<std::string_view> lines, fields;
    for (const char* p = body; p < end;) {
        const char* stop = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        std::string_view line(p, static_cast<std::size_t>((stop ? stop : end) - p));
        // A final line feed ends the last line without adding an empty one, but an empty line in
        // the middle is kept as a record.
        p = stop ? stop + 1 : end;
        lines.push_back(line);
        split_fields(line, delimiter, fields);
        for (std::size_t i = 0; i < key_column.size(); ++i) {
            // A line too short for a key column is keyed by an empty field.
            std::string_view field = key_column[i] < fields.size() ? fields[key_column[i]] : std::string_view();
            if (keys.is_numeric(i)) keys.numeric.push_back(field_atof(field));
            else keys.text.push_back(field);
        }
    }

    std::vector<std::size_t> order;
    // lines and the text keys are views into content, which stays alive until the output is
    // written.
    keys.sort(lines.size(), order);

    replacing_output out;
    if (!out.open(output_path)) throw velquor::error(std::string("Error: cannot open output file ") + output_path);
    // The header keeps its own line feed; the sorted lines are joined by '\n', so the output has
    // no line feed after the last line.
    out.write(header);
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k > 0) out.write('\n');
        out.write(lines[order[k]]);
    }
    // commit is reached only after every line is written.
    out.commit();
}

}  // namespace velquor
