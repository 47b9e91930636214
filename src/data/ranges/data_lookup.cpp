/*
 * Implements the data_lookup cell function. Each key name is found in the dataTable header and its
 * column read as texts. Each key row is then matched to a data row, and the result holds the
 * chosen header cells and matched rows. Cells left uncopied go to with_cells with an #N/A error.
 */
#include <numeric>

#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/mixed_tables.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "data/ranges/column_numbers.h"
#include "data/ranges/key_lookup.h"
#include "data/ranges/range_functions.h"
#include "data/ranges/result_cells.h"

namespace velquor {

CellMatrix data_lookup(const CellMatrix& keys, const CellMatrix& dataTable, const CellMatrix& columnIndexesForOutput) {
    std::vector<std::string> key_names;
    string_matrix key_rows;
    range_to_text_table(keys, key_names, key_rows);

    std::vector<std::string> header;
    row_i_to_text_vector(dataTable, 0, header);
    const std::size_t width = header.size();

    std::vector<std::vector<std::string>> data_keys(key_names.size());
    for (std::size_t k = 0; k < key_names.size(); ++k) {
        std::size_t j = 0;
        while (j < width && header[j] != key_names[k]) ++j;
        if (j == width)
            throw velquor::error("key '" + key_names[k] + "' in the input 'keys' is not in the input 'dataTable'");
        column_j_to_text_vector(dataTable, static_cast<int>(j), data_keys[k]);
        // The column read includes its header cell, so that cell is dropped to line the texts up
        // with the data rows.
        data_keys[k].erase(data_keys[k].begin());  // the header
    }

    std::vector<double> numbers;
    range_to_vector_optional(columnIndexesForOutput, numbers,
                             "The input 'columnIndexesForOutput' must be in one row or one column");
    // The numbers are 1-based and truncated, so 2.9 outputs the second column; 0 or width + 1
    // throws.
    std::vector<std::size_t> columns = truncated_column_indexes(
        numbers, width, "The input indexes in 'columnIndexesForOutput' must be from 1 to " + std::to_string(width));
    // Without any indexes, every column is output in order.
    if (columns.empty()) {
        columns.resize(width);
        std::iota(columns.begin(), columns.end(), std::size_t{0});
    }

    // An empty dataTable has no header row, so the data rows count 0 rather than wrapping below
    // zero.
    const std::size_t data_rows = dataTable.RowsInStructure() > 0 ? dataTable.RowsInStructure() - 1 : 0;
    const std::vector<std::size_t> found = first_matching_rows(data_keys, data_rows, key_rows);

    CellMatrix result(found.size() + 1, columns.size());
    if (dataTable.RowsInStructure() > 0) copy_row_cells(dataTable, 0, columns, result, 0);
    for (std::size_t p = 0; p < found.size(); ++p)
        if (found[p] != no_matching_row) copy_row_cells(dataTable, found[p] + 1, columns, result, p + 1);
    return with_cells(std::move(result), CellError{xlerrNA});
}

VELQUOR_FUNCTION(data_lookup, " Looks up data by matching multiple keys ",
                 range("keys", " The variables for lookup keys "),
                 range("dataTable", " The data table including the lookup keys. The keys in dataTable must be unique; "
                                    "otherwise the first matching row will be selected "),
                 range("columnIndexesForOutput", " Optional: 1-based column indexes in one row or one column for "
                                                 "outputting columns in the dataTable. Default: output all columns in "
                                                 "matching row if omitted "))

}  // namespace velquor
