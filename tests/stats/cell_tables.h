// Cell tables for the worksheet-function tests: built from rows, compared row by row.
#pragma once

#include <cmath>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/xlw/CellMatrix.h"

namespace xlw {
inline void PrintTo(const CellValue& cell, std::ostream* out) {
    if (cell.IsANumber()) *out << "number " << cell.NumericValue();
    else if (cell.IsAString()) *out << "text '" << cell.StringValue() << "'";
    else if (cell.IsBoolean()) *out << (cell.BooleanValue() ? "TRUE" : "FALSE");
    else if (cell.IsEmpty()) *out << "empty";
    else *out << "other";
}
}  // namespace xlw

using cell_rows = std::vector<std::vector<CellValue>>;

inline CellMatrix table(const cell_rows& rows) {
    CellMatrix m(rows.size(), rows.empty() ? 0 : rows[0].size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j) m(i, j) = rows[i][j];
    return m;
}

// Rows padded with empty cells to the table's width.
inline cell_rows cells(const CellMatrix& m) {
    cell_rows rows(m.RowsInStructure());
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < m.ColumnsInStructure(); ++j) rows[i].push_back(m(i, j));
    return rows;
}

inline cell_rows padded(cell_rows rows, std::size_t width) {
    for (auto& row : rows) row.resize(width);
    return rows;
}

const CellValue blank;
const CellMatrix left_out(1, 1);

inline CellMatrix one(const CellValue& v) { return CellMatrix(v); }

// Numbers within a relative 1e-15 (results whose last digit depends on the form of a
// formula), every other cell equal.
inline void expect_cells_near(const cell_rows& actual, const cell_rows& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        ASSERT_EQ(actual[i].size(), expected[i].size()) << "row " << i;
        for (std::size_t j = 0; j < actual[i].size(); ++j) {
            if (actual[i][j].IsANumber() && expected[i][j].IsANumber()) {
                const double e = expected[i][j].NumericValue();
                EXPECT_NEAR(actual[i][j].NumericValue(), e, 1e-15 * (1.0 + std::fabs(e))) << "cell " << i << "," << j;
            } else {
                EXPECT_EQ(actual[i][j], expected[i][j]) << "cell " << i << "," << j;
            }
        }
    }
}

inline cell_rows as_cells(const std::vector<double>& numbers) {
    return {std::vector<CellValue>(numbers.begin(), numbers.end())};
}
