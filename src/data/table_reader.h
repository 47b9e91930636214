// The skeleton shared by the readers of named variables: open, header, column map, an
// optional counting pass, and data lines split one at a time with their width checked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "data/delimited_file.h"
#include "data/line_reader.h"
#include "core/padded_number.h"

namespace velquor {

class table_reader {
public:
    // Opens the file and reads its header line, trimmed or as split.
    table_reader(const std::string& path, char delimiter, bool trim_header = true);

    const std::vector<std::string>& header() const { return header_; }
    bool has_header() const { return has_header_; }
    const std::string& path() const { return path_; }

    // Counts the data lines, then starts again at the first data line; the parse that
    // follows must meet exactly that many (see expect_more and expect_end).
    std::int64_t count_and_rewind();

    // Reads and splits the next data line; false at the end of the file.
    bool next();
    // The fields of the current line, and its 1-based data-line number.
    const std::vector<std::string_view>& fields() const { return fields_; }
    std::int64_t line_number() const { return line_number_; }
    // The field at a column; a line too short for it reads as an empty field.
    std::string_view field(std::size_t column) const {
        return column < fields_.size() ? fields_[column] : std::string_view();
    }

    // The field at a column as field_atof reads it, and whether field_is_number holds, in one
    // pass; the line lies in the reader's padded buffer, so the fast read applies.
    bool number(std::size_t column, double& value) const {
        const std::string_view f = field(column);
        return read_padded_number(f.data(), f.data() + f.size(), value);
    }

    // Throws the short-line message unless the current line has at least width fields.
    void require_width(std::size_t width) const {
        if (fields_.size() < width) throw velquor::error(short_line_message(line_number_, fields_.size(), path_));
    }
    // In a counted parse: throws when the file now holds more, or fewer, lines than counted.
    void expect_within(std::int64_t counted) const {
        if (line_number_ > counted) throw velquor::error(changed_file_message(path_));
    }
    void expect_end(std::int64_t counted) const {
        if (line_number_ != counted) throw velquor::error(changed_file_message(path_));
    }

private:
    line_reader reader_;
    std::string path_;
    char delimiter_;
    bool has_header_ = false;
    std::vector<std::string> header_;
    std::vector<std::string_view> fields_;
    std::int64_t line_number_ = 0;
};

// Sizes of outputs come from line counts; they must fit the memory's size type.
std::size_t checked_size(std::int64_t count);
// A count handed out as an int; beyond the int range it fails.
int checked_count(std::int64_t count);

}  // namespace velquor
