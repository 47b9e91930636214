#include "timeseries/arima/arima_arguments.h"

#include <cstdint>

#include "addin/arg_converters.h"
#include "addin/vector_converters.h"


void read_series(const CellMatrix& x, std::string& name, std::vector<double>& values) {
    if (x.RowsInStructure() < 2) throw "There is no input data for x";
    if (x.ColumnsInStructure() > 1) throw "Input data for x must be in one column";
    if (!x(0, 0).IsText()) throw "Header for variable name of x must be a string";
    range_to_named_vector(x, name, values);
}

int read_num_forecast(const CellMatrix& numForecast) {
    int steps = 0;
    arg_to_int_required(numForecast, steps, "Input numForecast must be a positive integer");
    if (steps < 1) throw "Input numForecast must be a positive integerr";
    return steps;
}

std::size_t checked_table_rows(std::uint64_t rows) {
    if (rows > static_cast<std::uint64_t>(INT32_MAX)) throw "The result table is too large";
    return static_cast<std::size_t>(rows);
}

std::uint64_t saturating_sum(std::uint64_t a, std::uint64_t b) {
    std::uint64_t r;
    return __builtin_add_overflow(a, b, &r) ? UINT64_MAX : r;
}

std::uint64_t saturating_product(std::uint64_t a, std::uint64_t b) {
    std::uint64_t r;
    return __builtin_mul_overflow(a, b, &r) ? UINT64_MAX : r;
}
