// variable_list and data_info: what a data file holds, without loading its data.
#include <cstdint>

#include "addin/frame.h"
#include "core/error.h"
#include "data/data_functions.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"

namespace velquor {

// A file whose header yields no names is an error, rather than an empty result.
CellMatrix variable_list(const std::string& filename, const CellMatrix& delimiter) {
    const char d = parse_delimiter(delimiter);
    const std::vector<std::string> names = list_file_variables(filename, d);
    if (names.empty()) throw velquor::error(no_header_message(filename));
    CellMatrix result(names.size(), 1);
    for (std::size_t k = 0; k < names.size(); ++k) result(k, 0) = names[k];
    return result;
}

CellMatrix data_info(const std::string& filename, const CellMatrix& delimiter) {
    const char d = parse_delimiter(delimiter);
    // Filled in by read_file_info together with the names.
    std::int64_t records = 0;
    const std::vector<std::string> names = read_file_info(filename, d, records);
    // Rows 0 to 2 are label/value pairs, row 3 stays blank and row 4 holds column titles. Each
    // variable then takes one row from row 5, so a file with three variables gives an 8 by 2
    // result.
    CellMatrix result(names.size() + 5, 2);
    result(0, 0) = "Filename";
    result(0, 1) = filename;
    result(1, 0) = "Number of records";
    // The count goes into the cell as a double.
    result(1, 1) = static_cast<double>(records);
    result(2, 0) = "Number of variables";
    result(2, 1) = static_cast<double>(names.size());
    result(4, 0) = "Variable";
    result(4, 1) = "Variable name";
    for (std::size_t k = 0; k < names.size(); ++k) {
        // Variables are numbered from 1 in the order of the header.
        result(5 + k, 0) = static_cast<double>(k + 1);
        result(5 + k, 1) = names[k];
    }
    return result;
}

VELQUOR_FUNCTION(variable_list, " Prints the variable names in an input data file ",
                 text("filename", " Input data file name. The first line of the file is the header line with variable names "),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the input is a string, its first character is used. Default: comma for comma-separated-value (.csv) file "))

VELQUOR_FUNCTION(data_info, " Prints the number of records and variable names from an input data file ",
                 text("filename", " Input data file name "),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If a string is input, its first character is used. Default: comma for comma-separated-value (.csv) file "))

}  // namespace velquor
