/*
 * Three readers over delimited text files. Two of them build on table_reader, which supplies the
 * header, the column map and width-checked data lines. The mixed-table reader instead uses
 * mixed_line_reader, which fixes each column's kind and then counts the lines, so that both blocks
 * are allocated at their final size before any value is stored. Fields are copied into strings
 * because fields() hands out views into the reader's line buffer.
 */
#include "data/text_readers.h"

#include "core/text_numbers.h"
#include "core/matrix_utils.h"
#include "data/mixed_line_reader.h"
#include "data/table_reader.h"

namespace velquor {

void read_file_text_columns(const std::string& path, char delimiter, const std::vector<std::string>& names,
                            std::vector<std::vector<std::string>>& columns, std::vector<int>& missing) {
    table_reader t(path, delimiter);
    const column_map map = map_columns(t.header(), names);
    const std::size_t k = names.size();
    columns.assign(k, std::vector<std::string>());
    // Empty fields are not stored, so a column can end shorter than the line count; the difference
    // becomes its missing count.
    missing.assign(k, 0);
    std::string text;
    while (t.next()) {
        t.require_width(map.width);
        for (std::size_t j = 0; j < k; ++j) {
            text.assign(t.fields()[map.index[j]]);
            // Trimmed on the right, as the header states; a field that trims to nothing is counted
            // as missing rather than stored.
            trim_string(text, 1);
            if (!text.empty()) columns[j].push_back(text);
        }
    }
    // Example: 10 data lines with 7 non-empty values in a column give a missing count of 3;
    // checked_count throws instead of wrapping past the int range.
    for (std::size_t j = 0; j < k; ++j)
        missing[j] = checked_count(t.line_number() - static_cast<std::int64_t>(columns[j].size()));
}

void read_file_mixed_table(const std::string& path, char delimiter, std::vector<std::string>& names,
                           mixedTable& table) {
    mixed_line_reader in(path, delimiter);
    in.start(names);
    const std::string& kinds = in.kinds();
    const std::size_t k = names.size();
    table.column_kinds = kinds;
    table.column_positions.assign(k, 0);
    int numeric = 0, text = 0;
    // Each column gets its position inside its own block: kinds "NCN" give positions 0, 0 and 1,
    // with two numeric columns and one text column.
    for (std::size_t j = 0; j < k; ++j) table.column_positions[j] = kinds[j] == 'N' ? numeric++ : text++;
    // The count sizes the blocks before any data is stored; expect_end at the close throws if the
    // second pass met a different number of lines.
    const std::int64_t counted = in.count_and_rewind();
    const std::size_t n = checked_size(counted);
    table.row_count = checked_count(counted);
    // A block is made only when some column is of its kind, so an all-text table leaves
    // numeric_block untouched.
    if (numeric > 0) table.numeric_block = new_matrix(n, static_cast<std::size_t>(numeric));
    if (text > 0) table.text_block = new_string_matrix(n, static_cast<std::size_t>(text));
    while (in.next()) {
        // line_number is 1-based, so the first data line fills row 0.
        const std::size_t r = static_cast<std::size_t>(in.line_number() - 1);
        for (std::size_t j = 0; j < k; ++j) {
            const std::size_t position = static_cast<std::size_t>(table.column_positions[j]);
            if (kinds[j] == 'N')
                table.numeric_block[r][position] = in.number(j);
            else
                table.text_block[r][position].assign(in.text(j));
        }
    }
    in.expect_end(counted);
}

void read_file_text_rows(const std::string& path, char delimiter, std::vector<std::string>& names,
                         string_matrix& rows, int max_records) {
    rows.clear();
    // With no names every column is taken and names become the header; otherwise map_columns
    // resolves each name against the header.
    const bool all_columns = names.empty();
    table_reader t(path, delimiter);
    column_map map;
    if (all_columns) names = t.header();
    else map = map_columns(t.header(), names);
    // width starts at the header's width and grows with the widest line. In all-columns mode names
    // and every row are then padded with empty strings to that width: a 3-field header and one
    // 5-field line make everything 5 wide.
    std::size_t width = t.header().size();
    // taken counts the lines kept, so a max_records of zero or less reads no line at all.
    for (std::int64_t taken = 0; taken < max_records && t.next(); ++taken) {
        const auto& fields = t.fields();
        if (fields.size() > width) width = fields.size();
        if (all_columns) {
            rows.emplace_back(fields.begin(), fields.end());
            continue;
        }
        t.require_width(map.width);
        std::vector<std::string> row;
        row.reserve(map.index.size());
        for (std::size_t j : map.index) row.emplace_back(fields[j]);
        rows.push_back(std::move(row));
    }
    if (all_columns) {
        if (names.size() < width) names.resize(width);
        for (auto& row : rows)
            if (row.size() < width) row.resize(width);
    }
}

}  // namespace velquor
