/*
 * Reads a names argument. An empty one throws the missing message, a single column (a single cell
 * included) is read downward, otherwise a single row is read across, and any other shape throws
 * the shape message.
 */
#include "stats/name_arguments.h"

#include "addin/arg_converters.h"
#include "addin/vector_converters.h"
#include "core/error.h"

namespace velquor {

std::vector<std::string> names_in_row_or_column(const CellMatrix& names, const char* missing_message,
                                                const char* shape_message) {
    if (is_empty_argument(names)) throw velquor::error(missing_message);
    std::vector<std::string> texts;
    if (names.ColumnsInStructure() == 1)
        column_to_string_vector(names, 0, texts);
    else if (names.RowsInStructure() == 1)
        row_to_string_vector(names, 0, texts);
    else
        throw velquor::error(shape_message);
    return texts;
}

}  // namespace velquor
