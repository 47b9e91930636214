/*
 * Joins two worksheet tables on one numeric key column each. Each row of table1 whose key matches
 * a row of table2 gives one result row: the chosen columns of table1, followed by the chosen
 * columns of table2. Key and output column numbers are checked against each table's width. The key
 * columns are read as numbers, merge_rows pairs the rows, and copy_row_cells fills each result row
 * in two side-by-side blocks.
 */
#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "data/ranges/column_numbers.h"
#include "data/ranges/merge_rows.h"
#include "data/ranges/range_functions.h"
#include "data/ranges/result_cells.h"

namespace velquor {

namespace {

// The 1-based key column of a table, checked against its width.
int key_column(const CellMatrix& key, const CellMatrix& table, const std::string& name, const std::string& table_name) {
    const std::string message = name + " must be a positive integer";
    int column = 0;
    arg_to_int_required(key, column, message);
    // Zero and negative numbers are rejected here; a number past the table's width is rejected
    // next.
    if (column < 1) throw velquor::error(message);
    if (static_cast<std::size_t>(column) > table.ColumnsInStructure())
        throw velquor::error(name + " cannot larger than the number of columns in " + table_name);
    return column;
}

}  // namespace

CellMatrix merge_tables(const CellMatrix& table1, const CellMatrix& table2, const CellMatrix& key1,
                        const CellMatrix& key2, const CellMatrix& output1, const CellMatrix& output2) {
    const int column1 = key_column(key1, table1, "key1", "table1");
    const int column2 = key_column(key2, table2, "key2", "table2");
    std::vector<double> keys1, keys2;
    // Column numbers are 1-based, so they are lowered by one for the 0-based column read.
    column_j_to_vector(table1, column1 - 1, keys1);
    column_j_to_vector(table2, column2 - 1, keys2);

    // Both lists are read before either is checked against its table.
    const std::string message1 = "output columns must be from columns of table1";
    const std::string message2 = "output columns must be from columns of table2";
    std::vector<double> numbers1, numbers2;
    // Each list carries its own message, so an error names the table the list belongs to.
    range_to_vector(output1, numbers1, message1);
    range_to_vector(output2, numbers2, message2);
    // The width and message passed with each list make a bad column number report its own table.
    const std::vector<std::size_t> columns1 = lowered_column_indexes(numbers1, table1.ColumnsInStructure(), message1);
    const std::vector<std::size_t> columns2 = lowered_column_indexes(numbers2, table2.ColumnsInStructure(), message2);

    const std::vector<key_match> matches = merge_rows(keys1, keys2);
    // There is one row per match, and the width is the two output lists together. Example: output1
    // [1, 3] and output2 [2] give 3 columns, with table2's column 2 last.
    CellMatrix result(matches.size(), columns1.size() + columns2.size());
    for (std::size_t r = 0; r < matches.size(); ++r) {
        copy_row_cells(table1, matches[r].row1, columns1, result, r);
        // The offset columns1.size() places table2's cells to the right of table1's.
        copy_row_cells(table2, matches[r].row2, columns2, result, r, columns1.size());
    }
    // No match: the calling range shows the empty cells of a widened empty result.
    return with_cells(std::move(result), CellValue{});
}

VELQUOR_FUNCTION(merge_tables, " Merge two data tables by a single numerical key ",
                 range("table1", " Input data table1 "), range("table2", " Input data table2 "),
                 range("key1", " A column number (1-based) as a key in table1. The values of the merge key must be "
                               "numbers and sorted "),
                 range("key2", " A column number (1-based) as a key in table2. The values of the merge key must be "
                               "numbers and sorted "),
                 range("output1", " An array of column numbers (1-based) for output from table1 "),
                 range("output2", " An array of column numbers (1-based) for output from table2 "))

}  // namespace velquor
