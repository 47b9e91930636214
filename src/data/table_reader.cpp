/*
 * Reads a delimited data file line by line. The constructor opens the file and reads an optional
 * header. count_and_rewind counts the remaining lines, then reopens the file and skips the header
 * so reading restarts at the first data line. next splits each line into fields. Two checks turn a
 * 64-bit line count into a size or an int.
 */
#include "data/table_reader.h"

#include <limits>
#include <new>

#include "core/error.h"

namespace velquor {

table_reader::table_reader(const std::string& path, char delimiter, bool trim_header)
    : path_(path), delimiter_(delimiter) {
    open_data_file(reader_, path);
    has_header_ = read_header_line(reader_, delimiter, trim_header, header_);
}

std::int64_t table_reader::count_and_rewind() {
    std::int64_t count = reader_.count_remaining_lines();
    open_data_file(reader_, path_);
    std::string_view line;
    // If the header cannot be read again after reopening, the file changed between the two reads.
    if (has_header_ && !reader_.read_line(line)) throw velquor::error(changed_file_message(path_));
    // Any lines read before the count are read again, so data line numbering restarts.
    line_number_ = 0;
    return count;
}

bool table_reader::next() {
    std::string_view line;
    if (!reader_.read_line(line)) return false;
    // Incremented before splitting, so the first data line is numbered 1.
    ++line_number_;
    split_fields(line, delimiter_, fields_);
    return true;
}

std::size_t checked_size(std::int64_t count) {
    // Negative counts and counts above half of size_t's range are reported as a failed allocation.
    if (count < 0 || static_cast<std::uint64_t>(count) > std::numeric_limits<std::size_t>::max() / 2)
        throw std::bad_alloc();
    return static_cast<std::size_t>(count);
}

int checked_count(std::int64_t count) {
    // Counts beyond int's range are rejected rather than narrowed.
    if (count < 0 || count > std::numeric_limits<int>::max()) throw velquor::error("Error: too many data lines");
    return static_cast<int>(count);
}

}  // namespace velquor
