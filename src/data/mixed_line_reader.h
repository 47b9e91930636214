// The named columns of a data file one data line at a time, typed as read_file_mixed_table
// types them: each column 'N' or 'C' after its trimmed field on the first data line, and every
// data line as wide as the header. A caller that only counts or tallies needs no table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/table_reader.h"

namespace velquor {

class mixed_line_reader {
public:
    // Opens the file and reads its header line, trimmed.
    mixed_line_reader(const std::string& path, char delimiter);

    const std::vector<std::string>& header() const { return table_.header(); }

    // Takes the named columns (every column when names is empty; names then become the
    // header) and reads the first data line for their kinds; without a data line every column
    // is 'C'. Throws the reader's message for the first name missing from the header.
    void start(std::vector<std::string>& names);
    const std::string& kinds() const { return kinds_; }

    // Right after start: counts the data lines and starts again before the first one; the
    // lines read after this must be exactly that many (see expect_end).
    std::int64_t count_and_rewind();

    // The next data line, the one read by start first; false at the end of the file. Throws
    // when the line is not as wide as the header, or lies beyond the counted lines.
    bool next();
    std::int64_t line_number() const { return table_.line_number(); }
    void expect_end(std::int64_t counted) const { table_.expect_end(counted); }

    // Column j (in the order of the names) of the current line: a number as field_atof reads
    // it, or a text without the blanks, tabs and line feeds at its end. A view lasts until the
    // next line is read.
    double number(std::size_t j) const {
        double value;
        table_.number(columns_[j], value);
        return value;
    }
    std::string_view text(std::size_t j) const {
        std::string_view field = table_.fields()[columns_[j]];
        while (!field.empty() && (field.back() == ' ' || field.back() == '\t' || field.back() == '\n'))
            field.remove_suffix(1);
        return field;
    }

private:
    void check_width() const;

    table_reader table_;
    std::vector<std::size_t> columns_;
    std::string kinds_;
    bool first_read_ = false;    // start found a first data line
    bool pending_ = false;       // that line is read but not handed out yet
    std::int64_t counted_ = -1;  // after count_and_rewind: the data lines expected
};

}  // namespace velquor
