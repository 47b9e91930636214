/*
 * Parses the constraints table and the objective sense. read_relations checks the width, then
 * takes the relation and right-hand-side columns. read_coefficients takes the n coefficient
 * columns as rows. Both must be called with the same n, so that column n holds the relations and
 * column n + 1 the right-hand sides.
 */
#include "optim/programming/constraint_rows.h"

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/vector_converters.h"
#include "core/error.h"

namespace velquor {

const char* const wrong_constraint_format = "Error: wrong format for constraints. The valid constraints are <=, >=, =";

void read_relations(const CellMatrix& constraints, int n, std::vector<std::string>& relations,
                    std::vector<double>& rhs) {
    const std::size_t columns = constraints.ColumnsInStructure();
    // n + 2 is the n coefficients plus one relation column and one right-hand-side column: with n
    // = 3 a valid table has 5 columns.
    if (columns != static_cast<std::size_t>(n) + 2)
        throw velquor::error("Constraints with " + std::to_string(columns) +
                             " columns are not consistent with the objective function with " + std::to_string(n) +
                             " variables");
    column_to_string_vector(constraints, n, relations);
    for (std::string& r : relations) trim_string(r, 0);
    column_j_to_vector(constraints, n + 1, rhs);
}

row_matrix read_coefficients(const CellMatrix& constraints, int n) {
    row_matrix rows(constraints.RowsInStructure(), std::vector<double>(n));
    std::vector<double> column;
    for (int j = 0; j < n; ++j) {
        column_j_to_vector(constraints, j, column);
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i][j] = column[i];
    }
    return rows;
}

bool read_objective_max(const CellMatrix& range, const char* default_sense, const std::string& convert_message,
                        const std::string& check_message) {
    // Seeded with the default, which an empty cell keeps; the word is upper-cased before it is
    // compared.
    std::string sense = default_sense;
    arg_to_string(range, sense, convert_message);
    for (char& ch : sense) ch = ascii_toupper(ch);
    if (sense != "MAX" && sense != "MIN") throw velquor::error(check_message);
    return sense == "MAX";
}

}  // namespace velquor
