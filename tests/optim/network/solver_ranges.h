// Ranges for the solvers' tests: labelled cost tables, vectors and the numbers of a report.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

using namespace velquor;

// Column labels "d1".. in row 0, row labels "s1".. in column 0, the costs below.
inline CellMatrix labelled_costs(const row_matrix& costs) {
    const std::size_t n = costs.size(), m = n ? costs[0].size() : 0;
    CellMatrix range(n + 1, m + 1);
    for (std::size_t j = 0; j < m; ++j) range(0, j + 1) = "d" + std::to_string(j + 1);
    for (std::size_t i = 0; i < n; ++i) {
        range(i + 1, 0) = "s" + std::to_string(i + 1);
        for (std::size_t j = 0; j < m; ++j) range(i + 1, j + 1) = costs[i][j];
    }
    return range;
}

inline CellMatrix column_of(const std::vector<double>& values) {
    CellMatrix range(values.size(), 1);
    for (std::size_t i = 0; i < values.size(); ++i) range(i, 0) = values[i];
    return range;
}

// rows x columns numbers of a report, from (top, left).
inline row_matrix report_block(const CellMatrix& report, std::size_t top, std::size_t left, std::size_t rows,
                               std::size_t columns) {
    row_matrix block(rows, std::vector<double>(columns));
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < columns; ++j) block[i][j] = report(top + i, left + j).NumericValue();
    return block;
}

// The head every solver report shares: its shape, title (row 0), total (row 2) and block title (row 3).
inline void expect_report_head(const CellMatrix& report, std::size_t rows, std::size_t columns, const char* title,
                               const char* total_label, double total, const char* block_title) {
    ASSERT_EQ(report.RowsInStructure(), rows);
    ASSERT_EQ(report.ColumnsInStructure(), columns);
    EXPECT_EQ(report(0, 0), CellValue(title));
    EXPECT_EQ(report(2, 0), CellValue(total_label));
    EXPECT_EQ(report(2, 1), CellValue(total));
    EXPECT_EQ(report(3, 0), CellValue(block_title));
}
