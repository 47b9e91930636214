/*
 * Keeps the columns of a table that kept_columns selects from the indicators, copying every row.
 */
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "data/ranges/column_numbers.h"
#include "data/ranges/range_functions.h"
#include "data/ranges/result_cells.h"

namespace velquor {

CellMatrix subset(const CellMatrix& inputData, const CellMatrix& indicator) {
    std::vector<double> indicators;
    range_to_vector(indicator, indicators, "Indicators must be integers 1 or 0 in subset()");
    // Only columns are filtered; every row of inputData is copied.
    const std::vector<std::size_t> columns = kept_columns(indicators, inputData.ColumnsInStructure());

    const std::size_t rows = inputData.RowsInStructure();
    CellMatrix result(rows, columns.size());
    for (std::size_t i = 0; i < rows; ++i) copy_row_cells(inputData, i, columns, result, i);
    // Returned at its own size: Excel shows #N/A beyond it, and #N/A alone when nothing is kept.
    result.set_widening(false);
    // With no rows or no kept columns, the table has no cells, and the single #N/A cell keeps the
    // non-widening flag set above.
    return with_cells(std::move(result), CellError{xlerrNA});
}

VELQUOR_FUNCTION(subset, " Gets a subset of a data table ",
                 range("inputData", " Input data for subsetting "),
                 range("indicator", " Indicators in one row or column for subsetting, 1 for keeping and 0 for deleting "))

}  // namespace velquor
