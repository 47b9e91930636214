// Ranges and report readers shared by the programming tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/xlw/CellMatrix.h"

inline CellMatrix row_of(const std::vector<double>& values) {
    CellMatrix range(1, values.size());
    for (std::size_t j = 0; j < values.size(); ++j) range(0, j) = values[j];
    return range;
}

inline CellMatrix matrix_of(const std::vector<std::vector<double>>& rows) {
    CellMatrix range(rows.size(), rows.empty() ? 0 : rows[0].size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j) range(i, j) = rows[i][j];
    return range;
}

// Checks a "Solution found" report of two columns: x in column 0 from row 2, the objective at (2, 1).
inline void expect_solution(const CellMatrix& report, const std::vector<double>& x, double objective,
                            double tolerance) {
    ASSERT_EQ(report.RowsInStructure(), x.size() + 2);
    ASSERT_EQ(report.ColumnsInStructure(), 2u);
    ASSERT_EQ(report(0, 0), CellValue("Solution found"));
    EXPECT_EQ(report(1, 0), CellValue("X"));
    EXPECT_EQ(report(1, 1), CellValue("Objective function"));
    for (std::size_t k = 0; k < x.size(); ++k) EXPECT_NEAR(report(k + 2, 0).NumericValue(), x[k], tolerance) << k;
    EXPECT_NEAR(report(2, 1).NumericValue(), objective, tolerance);
}

// A one-message report: the text at (0, 0) and every other cell empty.
inline void expect_message_only(const CellMatrix& report, std::size_t rows, const char* message) {
    ASSERT_EQ(report.RowsInStructure(), rows);
    ASSERT_EQ(report.ColumnsInStructure(), 2u);
    EXPECT_EQ(report(0, 0), CellValue(message));
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < 2; ++j) {
            if (i == 0 && j == 0) continue;
            EXPECT_EQ(report(i, j), CellValue()) << i << "," << j;
        }
}
