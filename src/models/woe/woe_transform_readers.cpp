/*
 * Reads every variable named in a data file's header, either as masked numbers or as raw texts,
 * after checking that a header exists.
 */
#include "models/woe/woe_transform_readers.h"

#include "core/error.h"
#include "data/delimited_file.h"
#include "data/numeric_readers.h"
#include "data/text_readers.h"

namespace velquor {

namespace {

std::vector<std::string> header_of(const std::string& filename, char delimiter) {
    std::vector<std::string> names = get_file_variable_names(filename.c_str(), delimiter);
    // No line at all would transform nothing and still report a saved file.
    if (names.empty()) throw velquor::error(no_header_message(filename));
    return names;
}

}  // namespace

void load_all_x_masked_from_file(const std::string& filename, char delimiter, std::vector<std::string>& names,
                                 row_matrix& values, bool_matrix& present) {
    names = header_of(filename, delimiter);
    // The header names are passed back to the reader so that every column is read.
    read_file_x_masked(filename, delimiter, names, values, present);
}

void load_all_x_text_from_file(const std::string& filename, char delimiter, std::vector<std::string>& names,
                               string_matrix& values) {
    names = header_of(filename, delimiter);
    // The line limit is the largest 32-bit signed int, which serves as the "no limit" the header
    // promises.
    read_file_text_rows(filename, delimiter, names, values, 2147483647);
}

}  // namespace velquor
