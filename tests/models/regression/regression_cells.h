// Building x, y and weight ranges for the regression tests, and reading reports back.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "cell_tables.h"
#include "tests/data/temp_folder.h"

using namespace velquor;

// A one-column range: the name, then the values.
inline CellMatrix named_column(const std::string& name, const std::vector<double>& values) {
    CellMatrix m(values.size() + 1, 1);
    m(0, 0) = name;
    for (std::size_t i = 0; i < values.size(); ++i) m(i + 1, 0) = values[i];
    return m;
}

// Names in the first row, one row per observation.
inline CellMatrix named_table(const std::vector<std::string>& names, const row_matrix& rows) {
    CellMatrix m(rows.size() + 1, names.size());
    for (std::size_t j = 0; j < names.size(); ++j) m(0, j) = names[j];
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < names.size(); ++j) m(i + 1, j) = rows[i][j];
    return m;
}

inline double number(const CellMatrix& m, std::size_t r, std::size_t c) { return m(r, c).NumericValue(); }
inline std::string text(const CellMatrix& m, std::size_t r, std::size_t c) {
    return m(r, c).IsAString() ? m(r, c).StringValue() : std::string();
}

