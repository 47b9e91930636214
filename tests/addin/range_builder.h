// Builds a CellMatrix from rows of cells written inline; E is an empty cell.
#pragma once

#include <exception>
#include <initializer_list>
#include <string>

#include "core/error.h"
#include "platform/xlw/CellMatrix.h"

inline const CellValue E{};

inline CellMatrix range_of(std::initializer_list<std::initializer_list<CellValue>> rows) {
    std::size_t cols = rows.size() ? rows.begin()->size() : 0;
    CellMatrix m(rows.size(), cols);
    std::size_t i = 0;
    for (const auto& row : rows) {
        std::size_t j = 0;
        for (const auto& cell : row) m(i, j++) = cell;
        ++i;
    }
    return m;
}

// The text a failing call threw: the library's error or a standard exception.
template <typename F>
std::string failure_of(F&& f) {
    try {
        f();
    } catch (const velquor::error& e) {
        return e.message();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no failure)";
}
