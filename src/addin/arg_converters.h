// One-cell argument converters. Each requires a 1 x 1 range, else throws the caller's message
// (as a std::string); an empty cell leaves the destination at the caller's default, except in
// the required variants, which throw the message.
#pragma once

#include <string>

#include "core/text_numbers.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

bool is_empty_argument(const CellMatrix& range);

void arg_to_int(const CellMatrix& range, int& value, const std::string& message);
void arg_to_double(const CellMatrix& range, double& value, const std::string& message);
void arg_to_bool(const CellMatrix& range, bool& value, const std::string& message);
void arg_to_string(const CellMatrix& range, std::string& value, const std::string& message);
void arg_to_text(const CellMatrix& range, std::string& value, const std::string& message);
void arg_cell_text(const CellMatrix& range, std::string& value, const std::string& message);
void arg_to_int_required(const CellMatrix& range, int& value, const std::string& message);
void arg_to_double_required(const CellMatrix& range, double& value, const std::string& message);
void arg_to_string_required(const CellMatrix& range, std::string& value, const std::string& message);

}  // namespace velquor
