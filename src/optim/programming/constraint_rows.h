// Reading the constraints table of the programming functions: one row per constraint, n
// coefficient columns, a relation text and a right-hand side; no header row.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// "Error: wrong format for constraints. The valid constraints are <=, >=, =".
extern const char* const wrong_constraint_format;

// Checks that the table has n + 2 columns, then reads the relations (trimmed of blanks, tabs
// and line feeds at both ends) and the right-hand sides.
void read_relations(const CellMatrix& constraints, int n, std::vector<std::string>& relations,
                    std::vector<double>& rhs);
// The n coefficient columns, one row per constraint as entered.
row_matrix read_coefficients(const CellMatrix& constraints, int n);

// The objective sense: one text cell in any letter case, or an empty cell for the default.
// A cell that is not text throws convert_message, any word other than MAX or MIN check_message.
// True for MAX.
bool read_objective_max(const CellMatrix& range, const char* default_sense, const std::string& convert_message,
                        const std::string& check_message);

}  // namespace velquor
