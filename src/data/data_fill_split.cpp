// data_fill and split_str: small preparations of data held in cells.
#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "core/error.h"
#include "data/data_functions.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"

namespace velquor {

CellMatrix data_fill(const CellMatrix& inputData, const CellMatrix& value) {
    // The replacement must be exactly one cell; a larger range is refused before anything is
    // copied.
    if (value.RowsInStructure() != 1 || value.ColumnsInStructure() != 1)
        throw velquor::error("the input value must be in one cell");
    CellMatrix result = inputData;
    result.set_widening(true);
    for (std::size_t i = 0; i < result.RowsInStructure(); ++i)
        for (std::size_t j = 0; j < result.ColumnsInStructure(); ++j)
            if (result(i, j).IsEmpty()) result(i, j) = value(0, 0);
    return result;
}

CellMatrix split_str(const CellMatrix& text, const CellMatrix& delimiter) {
    // The delimiter is parsed before the text is read, so a bad delimiter is reported even when
    // the text is valid.
    const char d = parse_delimiter(delimiter);
    std::string line;
    arg_to_string_required(text, line, "Input text must be text string");
    std::vector<std::string> fields = split_line(line, d);
    CellMatrix result(1, fields.size());
    for (std::size_t j = 0; j < fields.size(); ++j) {
        // Mode 0 removes spaces, tabs and line ends at both ends of each field, so "a , b" gives
        // "a" and "b".
        trim_string(fields[j], 0);
        result(0, j) = fields[j];
    }
    result.set_widening(false);
    return result;
}

VELQUOR_FUNCTION(data_fill, " Fills missing data elements with a given value ",
                 range("inputData", " Input data table "),
                 range("value", " value to replace missing elements "))

VELQUOR_FUNCTION(split_str, " Splits a text string into a vector ",
                 range("text", " A text string "),
                 range("delimiter", " Optional: One character delimiter. 't' for a tab and 's' for a space. If the input is a string, its first character is used. Default: comma "))

}  // namespace velquor
