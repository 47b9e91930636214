// data_sort and sort_file: data rows or file lines ordered by a list of named keys.
#include <cmath>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/mixed_tables.h"
#include "addin/table_converters.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "data/data_functions.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "data/key_sort.h"

namespace velquor {

namespace {

// One message shared by both sorts for a keys range that is not two columns wide.
const char* const keys_shape_message =
    "keys must have two columns, one for variable names and the other for values of sorting order";

// The signed 1-based column of the k-th key: positive when its order value is above 0.
int signed_column(std::size_t j, double order) {
    const int column = static_cast<int>(j) + 1;
    return order > 0 ? column : -column;
}

// Returns the first exact, case-sensitive match; where names the source in the error.
std::size_t header_index(const std::vector<std::string>& header, const std::string& name, const char* where) {
    std::size_t j = 0;
    while (j < header.size() && header[j] != name) ++j;
    if (j == header.size()) throw velquor::error("key " + name + " cannot be found in " + where);
    return j;
}

}  // namespace

CellMatrix data_sort(const CellMatrix& inputData, const CellMatrix& keys) {
    const std::size_t rows = inputData.RowsInStructure(), width = inputData.ColumnsInStructure();
    // The shape of keys is checked before any data is read.
    if (keys.ColumnsInStructure() != 2) throw velquor::error(keys_shape_message);
    std::vector<std::string> key_names, header;
    row_matrix orders;
    range_to_row_labelled_matrix(keys, key_names, orders);
    range_header_names(inputData, header);

    std::vector<std::vector<std::string>> key_columns(key_names.size());
    std::string kinds;
    std::vector<int> columns;
    for (std::size_t k = 0; k < key_names.size(); ++k) {
        // Each key is looked up in the header, and its signed column, its texts and one kind
        // letter are gathered in key order. kinds holds 'N' for a numeric column and 'C'
        // otherwise.
        const std::size_t j = header_index(header, key_names[k], "data table");
        columns.push_back(signed_column(j, orders[k][0]));
        std::string name;
        column_c_to_named_text_vector(inputData, static_cast<int>(j), name, key_columns[k]);
        kinds += is_numeric_column(inputData, static_cast<int>(j)) ? 'N' : 'C';
    }
    std::vector<int> order;
    // order holds data row indices counted from 0, without the header row. With one row or none
    // there is nothing to sort, so order stays empty.
    if (rows > 1) order_by_key_columns(key_columns, kinds, columns, order);
    else order.clear();

    CellMatrix result(rows, width);
    // The header row is copied unchanged, and data rows are placed after it in sorted order, hence
    // the +1 offsets.
    for (std::size_t c = 0; c < width && rows > 0; ++c) result(0, c) = inputData(0, c);
    for (std::size_t k = 0; k < order.size(); ++k)
        for (std::size_t c = 0; c < width; ++c)
            result(k + 1, c) = inputData(static_cast<std::size_t>(order[k]) + 1, c);
    // Without keys every row keeps its place.
    if (key_names.empty()) result = inputData;
    result.set_widening(true);
    return result;
}

CellMatrix sort_file(const std::string& filename, const CellMatrix& keys, const CellMatrix& outfilename,
                     const CellMatrix& delimiter) {
    // The shape of keys is checked before the delimiter or the file is looked at.
    if (keys.ColumnsInStructure() != 2) throw velquor::error(keys_shape_message);
    const char d = parse_delimiter(delimiter);
    std::vector<std::string> key_names;
    row_matrix orders;
    range_to_row_labelled_matrix(keys, key_names, orders);
    // output starts as the input name, so the input file is overwritten unless arg_to_string finds
    // a name in outfilename.
    std::string output = filename;
    arg_to_string(outfilename, output, "outfilename must be in one cell");

    const std::vector<std::string> header = list_file_variables(filename, d);
    // The column types are read from the file, since the file's lines are not in cells whose kinds
    // could be checked.
    const std::string types = read_column_types(filename, d);
    std::vector<int> columns;
    for (std::size_t k = 0; k < key_names.size(); ++k)
        columns.push_back(signed_column(header_index(header, key_names[k], "data file"), orders[k][0]));
    sort_file_by_keys(filename, d, types, columns, output);

    CellMatrix result(1, 1);
    result(0, 0) = "Sorted data is saved to " + output;
    return result;
}

VELQUOR_FUNCTION(data_sort, " Sorts a data table given keys and orders ",
                 range("inputData", " Input data table "),
                 range("keys", " Two column input with variable names in the 1st column and sorting order (1 for ascending, -1 for descending) in the 2nd column "))

VELQUOR_FUNCTION(sort_file, " Sorts a data file given keys and orders ",
                 text("filename", " Input data file name. The first line of the file is the header line with variable names "),
                 range("keys", " Two column input with variable names in the 1st column and sorting order (1 for ascending, -1 for descending) in the 2nd column "),
                 range("outfilename", " Optional: output data file name. Default: overwrite the input data file "),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the input is a string, its first character is used. Default: comma "))

}  // namespace velquor
