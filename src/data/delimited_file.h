// The delimited data file: splitting a line into fields, the header line, the column map of
// requested names, and the shared messages of every reader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/line_reader.h"

namespace velquor {

// No more fields than this are taken from one line.
constexpr std::size_t max_fields_per_line = 100000;

// The fields of a line as views into it. Line feeds at the end are cut first; with a blank
// delimiter leading blanks are skipped and a run of blanks is one separator. A blank
// delimiter on an empty or all-blank line throws std::out_of_range.
void split_fields(std::string_view line, char delimiter, std::vector<std::string_view>& fields);
std::vector<std::string> split_line(const std::string& line, char delimiter);

// The number a field holds as atof reads it, and whether the whole field is one number; the
// field is taken alone, never with the characters that follow it in its line.
double field_atof(std::string_view field);
bool field_is_number(std::string_view field);

// Header names of the file (trimmed at both ends). A file without any line has none.
void read_header(const char* path, char delimiter, std::vector<std::string>& names);
std::vector<std::string> get_file_variable_names(const char* path, char delimiter);
std::vector<std::string> list_file_variables(const std::string& path, char delimiter);
// The header names, and in record_count the number of lines after the header.
std::vector<std::string> read_file_info(const std::string& path, char delimiter, std::int64_t& record_count);
// 'N' or 'C' for each trimmed field of the first data line (of the header line when there is
// no data line); empty for a file without any line.
std::string read_column_types(const std::string& path, char delimiter);

// Reads and splits the header line of an open reader into names, trimmed or as split.
// False (and no names) for a file without any line.
bool read_header_line(line_reader& reader, char delimiter, bool trim, std::vector<std::string>& names);

// For each requested name, the index of the first header name equal to it; throws
// "Error: cannot find the variable (" + name + ") in data file" for the first one missing.
struct column_map {
    std::vector<std::size_t> index;
    std::size_t width = 0;  // a data line needs more fields than the highest index
};
void map_column(const std::vector<std::string>& header, const std::string& name, column_map& map);
column_map map_columns(const std::vector<std::string>& header, const std::vector<std::string>& names);

// "Error: data line N has M fields, which is less than expected in " + path
std::string short_line_message(std::int64_t line_number, std::size_t field_count, const std::string& path);
// Said where a file without any line would give an empty result, which reads as success.
std::string no_header_message(const std::string& path);
// Said when a file read twice does not hold the same number of lines the second time.
std::string changed_file_message(const std::string& path);

}  // namespace velquor
