/*
 * Turns the worksheet's formula column into one formula text, so a formula may be typed across
 * several rows.
 */
#include "numeric/formula/formula_argument.h"

#include <vector>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/vector_converters.h"
#include "core/error.h"

namespace velquor {

std::string formula_argument(const CellMatrix& func) {
    if (is_empty_argument(func)) throw velquor::error("Input func is empty");
    if (func.ColumnsInStructure() != 1) throw velquor::error("Input func must be in one column");
    std::vector<std::string> lines;
    column_j_to_text_vector(func, 0, lines);
    std::string formula;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each row is trimmed before joining, so blanks at a row's ends never add to the single
        // separator.
        trim_string(lines[i], 0);
        if (i > 0) formula += ' ';
        formula += lines[i];
    }
    return formula;
}

}  // namespace velquor
