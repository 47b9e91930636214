/*
 * Reads named numeric columns of a data file through table_reader. The main readers use two
 * passes: the first counts the data lines and rewinds, so the matrix and any flags or mask are
 * sized once. The second fills them and checks that exactly that many lines came.
 * read_file_numeric_table splits raw lines itself, header included, and find_variables_in_data_set
 * reorders an in-memory matrix by name.
 */
#include "data/numeric_readers.h"

#include "core/matrix_utils.h"
#include "core/error.h"
#include "data/table_reader.h"

namespace velquor {

namespace {

// The two-pass read of read_file_x and its flagged and masked members.
void read_x_counted(const std::string& path, char delimiter, const std::vector<std::string>& names, row_matrix& x,
                    std::vector<bool>* flags, bool_matrix* mask) {
    table_reader t(path, delimiter);
    const column_map map = map_columns(t.header(), names);
    const std::int64_t counted = t.count_and_rewind();
    const std::size_t n = checked_size(counted), k = names.size();
    // Each row is built from a line parsed into one scratch row, never zeroed first and then
    // written again: on a large file that halves the writes to the matrix's memory.
    x.clear();
    x.reserve(n);
    std::vector<double> row(k);
    if (flags) flags->assign(n, false);
    if (mask) *mask = new_bool_matrix(n, k);
    // The per-field number tests are only combined when flags or a mask are wanted; otherwise only
    // the values are kept.
    const bool test = flags || mask;
    while (t.next()) {
        t.expect_within(counted);
        t.require_width(map.width);
        // line_number counts data lines from 1, so r is the 0-based row. expect_within keeps it
        // below counted, inside the flags and the mask.
        const std::size_t r = static_cast<std::size_t>(t.line_number() - 1);
        bool line_ok = true;
        for (std::size_t j = 0; j < k; ++j) {
            const bool ok = t.number(map.index[j], row[j]);
            if (test) {
                line_ok = line_ok && ok;
                if (mask) (*mask)[r][j] = ok;
            }
        }
        if (flags) (*flags)[r] = line_ok;
        // row is reused for every line; push_back copies it into x.
        x.push_back(row);
    }
    t.expect_end(counted);
}

}  // namespace

void read_file_x(const std::string& path, char delimiter, const std::vector<std::string>& names, row_matrix& x) {
    read_x_counted(path, delimiter, names, x, nullptr, nullptr);
}

void read_file_x_flagged(const std::string& path, char delimiter, const std::vector<std::string>& names,
                         row_matrix& x, std::vector<bool>& flags) {
    read_x_counted(path, delimiter, names, x, &flags, nullptr);
}

void read_file_x_masked(const std::string& path, char delimiter, const std::vector<std::string>& names,
                        row_matrix& x, bool_matrix& mask) {
    read_x_counted(path, delimiter, names, x, nullptr, &mask);
}

void read_file_x_columns(const std::string& path, char delimiter, const std::vector<std::string>& names,
                         std::vector<std::vector<double>>& columns, std::vector<int>& missing) {
    table_reader t(path, delimiter);
    const column_map map = map_columns(t.header(), names);
    const std::size_t k = names.size();
    columns.assign(k, std::vector<double>());
    missing.assign(k, 0);
    while (t.next()) {
        t.require_width(map.width);
        for (std::size_t j = 0; j < k; ++j) {
            double value;
            if (t.number(map.index[j], value)) columns[j].push_back(value);
        }
    }
    // Every data line counts once, so a column's missing count is the lines read minus its numeric
    // fields. For example, 10 lines with 7 numbers give 3.
    for (std::size_t j = 0; j < k; ++j)
        missing[j] = checked_count(t.line_number() - static_cast<std::int64_t>(columns[j].size()));
}

void read_file_all_flagged(const std::string& path, char delimiter, std::vector<std::string>& names, row_matrix& x,
                           std::vector<bool>& flags) {
    table_reader t(path, delimiter, false);
    names = t.header();
    // The first data line fixes the width.
    const bool any = t.next();
    const std::size_t width = any ? t.fields().size() : 0;
    // The first data line was read before counting, so it is added back. A file without data lines
    // gives width 0 and no rows.
    const std::int64_t counted = (any ? 1 : 0) + t.count_and_rewind();
    const std::size_t n = checked_size(counted);
    x.clear();
    x.reserve(n);
    std::vector<double> row(width);
    flags.assign(n, true);
    while (t.next()) {
        t.expect_within(counted);
        const std::size_t r = static_cast<std::size_t>(t.line_number() - 1);
        bool line_ok = true;
        // All width columns are tested on every line, so one non-number field clears that line's
        // flag.
        for (std::size_t c = 0; c < width; ++c) {
            const bool ok = t.number(c, row[c]);
            line_ok = line_ok && ok;
        }
        flags[r] = line_ok;
        x.push_back(row);
    }
    t.expect_end(counted);
}

void read_file_numeric_table(const std::string& path, char delimiter, std::vector<std::string>& labels,
                             std::vector<std::vector<double>>& rows) {
    labels.clear();
    rows.clear();
    line_reader reader;
    open_data_file(reader, path);
    std::string_view line;
    std::vector<std::string_view> fields;
    // No header is skipped: the first line becomes a label and a row like any other. A line of one
    // field gives an empty row.
    while (reader.read_line(line)) {
        split_fields(line, delimiter, fields);
        labels.emplace_back(fields[0]);
        std::vector<double> row(fields.size() - 1);
        for (std::size_t i = 1; i < fields.size(); ++i) row[i - 1] = field_atof(fields[i]);
        rows.push_back(std::move(row));
    }
}

void find_variables_in_data_set(const std::vector<std::string>& names, const std::vector<std::string>& table_names,
                                row_matrix& x) {
    std::vector<std::size_t> index;
    for (const std::string& name : names) {
        std::size_t j = 0;
        while (j < table_names.size() && table_names[j] != name) ++j;
        if (j == table_names.size())
            throw velquor::error(std::string("Error: cannot find the variable (") + name + ") in data set");
        index.push_back(j);
    }
    row_matrix picked = new_matrix(x.size(), names.size());
    for (std::size_t r = 0; r < x.size(); ++r)
        for (std::size_t k = 0; k < index.size(); ++k) picked[r][k] = x[r].at(index[k]);
    x = std::move(picked);
}

}  // namespace velquor
