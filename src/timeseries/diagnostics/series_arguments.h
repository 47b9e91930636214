// The series argument of the diagnostics functions: a column with a text header. The three
// shape messages are worded differently from function to function, so the caller passes them.
#pragma once

#include <string>
#include <vector>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

struct series_messages {
    const char* no_data;     // fewer than 2 rows
    const char* one_column;  // more than 1 column
    const char* header;      // the first cell is not a text
};

// "there is no input data for x", "Input data for x must be in one column", "Header for
// variable name x must be a string".
extern const series_messages x_series_messages;

// Checks the shape and the header in that order, then reads the trimmed header and the numbers
// below it ("non number cell asked to be a number" for any other cell).
void read_named_series(const CellMatrix& x, const series_messages& messages, std::string& name,
                       std::vector<double>& values);

// An optional integer argument by arg_to_int: the default when left out, and the message both
// for a bad cell and for a value below minimum.
int read_int_at_least(const CellMatrix& argument, int default_value, int minimum, const char* message);

}  // namespace velquor
