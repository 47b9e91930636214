/*
 * Reads the series argument after checking its shape, and reads optional integer arguments against
 * a minimum. The checks run in a fixed order, so the first failing rule decides the message.
 */
#include "timeseries/diagnostics/series_arguments.h"

#include "addin/arg_converters.h"
#include "addin/vector_converters.h"
#include "core/error.h"

namespace velquor {

const series_messages x_series_messages = {"there is no input data for x", "Input data for x must be in one column",
                                           "Header for variable name x must be a string"};

void read_named_series(const CellMatrix& x, const series_messages& messages, std::string& name,
                       std::vector<double>& values) {
    // At least two rows are needed: one header and at least one value.
    if (x.RowsInStructure() < 2) throw velquor::error(messages.no_data);
    if (x.ColumnsInStructure() > 1) throw velquor::error(messages.one_column);
    if (!x(0, 0).IsText()) throw velquor::error(messages.header);
    range_to_named_vector(x, name, values);
}

int read_int_at_least(const CellMatrix& argument, int default_value, int minimum, const char* message) {
    int value = default_value;
    // The value stays at default_value when the argument is omitted, so the minimum check also
    // applies to the default.
    arg_to_int(argument, value, message);
    if (value < minimum) throw velquor::error(message);
    return value;
}

}  // namespace velquor
