// Reading result tables and checking lists of failing calls, for the worksheet-function tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/addin/range_builder.h"

// Message the tests expect when a call reads a cell that holds no number as a number.
inline const char* const k_not_number = "non number cell asked to be a number";

// Copies row i across ColumnsInStructure() columns; i is not checked against the row count.
inline std::vector<CellValue> row_of(const CellMatrix& m, std::size_t i) {
    std::vector<CellValue> row;
    for (std::size_t j = 0; j < m.ColumnsInStructure(); ++j) row.push_back(m(i, j));
    return row;
}

inline double number(const CellMatrix& m, std::size_t i, std::size_t j) { return m(i, j).NumericValue(); }

struct failure_case {
    std::function<void()> call;
    std::string message;
};

// Cases run in order, and EXPECT_EQ does not stop the loop, so every mismatch is reported, tagged
// with its index in cases.
inline void expect_failures(const std::vector<failure_case>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(failure_of(cases[i].call), cases[i].message) << i;
}
