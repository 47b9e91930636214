// The series of the two Holt-Winters worksheet functions: one column with a text header whose
// cells may be empty, texts or excluded numbers (all missing), cut at its first valid value
// for the engine.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/xlw/CellMatrix.h"
#include "timeseries/simplex/holt_winters.h"

namespace velquor {

struct holt_winters_series {
    std::string name;
    std::size_t rows = 0;   // data rows of x, leading missing ones included
    std::size_t first = 0;  // the row index of the first valid value
    std::vector<double> values;  // from the first valid value on
    std::vector<bool> mask;
};

// Checks, in order: the shape and header of x, excludeList, at least two valid values.
holt_winters_series read_holt_winters_series(const CellMatrix& x, const CellMatrix& excludeList);

// The report: n + H + 5 rows (n the data rows of x), type + 3 columns: title, constants,
// "MSE", the header row, one row per data row (the input cell copied unchanged; the rows
// before the first valid value hold nothing more), one row per forecast.
CellMatrix holt_winters_report(const char* title, const CellMatrix& x, const holt_winters_series& series,
                               const holt_winters_run& run, std::size_t rows, std::size_t H);

// n + H + 5 formed in 64 bits; past the 32-bit row count of a table it fails.
std::size_t holt_winters_report_rows(const holt_winters_series& series, int H);

}  // namespace velquor
