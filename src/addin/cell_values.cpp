/*
 * Turns one cell into a text or a number. cell_text and cell_to_double read both text kinds and
 * narrow wide texts through text_codec; cell_to_string and cell_to_upper_string reuse cell_text.
 */
#include "cell_values.h"

#include "core/error.h"
#include "core/text_codec.h"

namespace velquor {

std::string cell_text(const CellValue& cell) {
    if (cell.IsAString()) return cell.StringValue();
    if (cell.IsAWstring()) return text_codec::narrow(cell.WstringValue());
    throw velquor::error("non string cell asked to be a string");
}

double cell_to_double(const CellValue& cell) {
    // Numbers first: the kinds exclude each other, and tables are mostly numbers.
    if (cell.IsANumber()) return cell.NumericValue();
    if (cell.IsAString()) return vq_atof(cell.StringValue().c_str());
    if (cell.IsAWstring()) return vq_atof(text_codec::narrow(cell.WstringValue()).c_str());
    if (cell.IsBoolean()) return cell.BooleanValue() ? 1.0 : 0.0;
    return 0.0;
}

std::string cell_to_string(const CellValue& cell) {
    // Text is tested first, so a text "12" comes back as written and is never reformatted by
    // double_to_string.
    if (cell.IsText()) return cell_text(cell);
    if (cell.IsANumber()) return double_to_string(cell.NumericValue());
    if (cell.IsBoolean()) return cell.BooleanValue() ? "TRUE" : "FALSE";
    return std::string();
}

std::string cell_to_upper_string(const CellValue& cell) {
    std::string text = cell_text(cell);
    // cell_text throws for a non-text cell before any folding, so a number is never turned into
    // text here.
    for (char& c : text) c = ascii_toupper(c);
    return text;
}

}  // namespace velquor
