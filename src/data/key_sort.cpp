#include "data/key_sort.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "addin/cell_values.h"
#include "data/delimited_file.h"
#include "data/key_order.h"
#include "data/output_file.h"

bool compare_key_records::operator()(const keyRecord& x, const keyRecord& y) const {
    return key_records_order(keyTypes, x.numericKeys.data(), y.numericKeys.data(), x.textKeys.data(),
                             y.textKeys.data()) < 0;
}

void order_by_key_columns(const std::vector<std::vector<std::string>>& key_columns, const std::string& kinds,
                          const std::vector<int>& signed_columns, std::vector<int>& order) {
    compare_key_records compare;
    std::size_t numeric = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const bool is_numeric = kinds[i] == 'N';
        numeric += is_numeric;
        char letter = is_numeric ? 'N' : 'C';
        if (signed_columns[i] < 0) letter = static_cast<char>(letter - 'A' + 'a');
        compare.keyTypes += letter;
    }
    const std::size_t n = key_columns.empty() ? 0 : key_columns[0].size();
    keyRecord record;
    record.numericKeys.assign(numeric, 0.0);
    record.textKeys.assign(kinds.size() - numeric, std::string());
    std::vector<keyRecord> records;
    records.reserve(n);
    for (std::size_t r = 0; r < n; ++r) {
        std::size_t a = 0, b = 0;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            if (kinds[i] == 'N') record.numericKeys[a++] = vq_atof(key_columns[i][r].c_str());
            else record.textKeys[b++] = key_columns[i][r];
        }
        record.row = static_cast<int>(r);
        records.push_back(record);
    }
    std::sort(records.begin(), records.end(), compare);
    order.resize(n);
    for (std::size_t k = 0; k < n; ++k) order[k] = records[k].row;
}

namespace {

// The whole file in one buffer, a carriage return before a line feed dropped.
bool read_whole_file(const std::string& path, std::string& content) {
    std::FILE* file = open_input_file(path);
    if (!file) return false;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::size_t used = 0;
    content.clear();
    content.resize(error ? (std::size_t(1) << 16) : static_cast<std::size_t>(size) + 1);
    for (;;) {
        if (used == content.size()) content.resize(content.size() * 2);
        std::size_t got = std::fread(&content[used], 1, content.size() - used, file);
        if (got == 0) break;
        used += got;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) throw read_error_message(path);
    content.resize(used);
    char* data = &content[0];
    char* write = data;
    const char* read = data;
    const char* end = data + used;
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
    std::string key_types;
    std::vector<std::size_t> key_column;
    std::size_t numeric = 0;
    for (int c : signed_columns) {
        const std::size_t column = static_cast<std::size_t>(std::abs(static_cast<long long>(c))) - 1;
        // A column beyond the first data line has no type: its fields read as empty texts.
        char letter = column < column_types.size() ? column_types[column] : 'C';
        if (letter == 'N') ++numeric;
        if (c < 0) letter = static_cast<char>(letter - 'A' + 'a');
        key_types += letter;
        key_column.push_back(column);
    }
    const std::size_t text = key_types.size() - numeric;

    std::string content;
    if (!read_whole_file(input_path, content)) throw std::string("Error: cannot open input file ") + input_path;

    // The header line as read, its line end included.
    const char* base = content.data();
    const char* end = base + content.size();
    const char* lf = static_cast<const char*>(std::memchr(base, '\n', content.size()));
    const char* body = lf ? lf + 1 : end;
    std::string_view header(base, static_cast<std::size_t>(body - base));

    std::vector<std::string_view> lines, text_keys, fields;
    std::vector<double> numeric_keys;
    for (const char* p = body; p < end;) {
        const char* stop = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        std::string_view line(p, static_cast<std::size_t>((stop ? stop : end) - p));
        p = stop ? stop + 1 : end;
        lines.push_back(line);
        split_fields(line, delimiter, fields);
        for (std::size_t i = 0; i < key_types.size(); ++i) {
            std::string_view field = key_column[i] < fields.size() ? fields[key_column[i]] : std::string_view();
            if (key_types[i] == 'N' || key_types[i] == 'n') numeric_keys.push_back(field_atof(field));
            else text_keys.push_back(field);
        }
    }

    std::vector<std::size_t> order(lines.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    const double* nk = numeric_keys.data();
    const std::string_view* tk = text_keys.data();
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        return key_records_order(key_types, nk + x * numeric, nk + y * numeric, tk + x * text, tk + y * text) < 0;
    });

    replacing_output out;
    if (!out.open(output_path)) throw std::string("Error: cannot open output file ") + output_path;
    out.write(header);
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k > 0) out.write('\n');
        out.write(lines[order[k]]);
    }
    out.commit();
}
