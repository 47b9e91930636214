/*
 * Reads a model argument and a file name through one helper, last_piece_upper, which takes the
 * text after the last dot and upper-cases it. model_type_of cuts a handle at its first '-',
 * names_pmml_file tests the trimmed text for an "XML" piece, and code_language_of maps the piece
 * to a language.
 */
#include "models/scoring/model_type_names.h"

#include "core/text_numbers.h"

namespace velquor {

namespace {

// The text after the last "." (the whole text without one), upper-cased a to z.
std::string last_piece_upper(const std::string& text) {
    const std::size_t dot = text.rfind('.');
    // A text without a dot is its own piece, so "xml" alone counts as XML; "file." gives an empty
    // piece.
    std::string piece = dot == std::string::npos ? text : text.substr(dot + 1);
    for (char& c : piece) c = ascii_toupper(c);
    return piece;
}

}  // namespace

// "abc-12" gives "abc"; with no '-', find returns npos and the whole text comes back.
std::string model_type_of(const std::string& model) { return model.substr(0, model.find('-')); }

bool names_pmml_file(const std::string& model) {
    std::string trimmed = model;
    trim_string(trimmed, 0);
    return last_piece_upper(trimmed) == "XML";
}

std::string code_language_of(const std::string& filename) {
    const std::string extension = last_piece_upper(filename);
    if (extension == "XML") return "XML";
    // "tree.cpp" and "Model.JAVA" give "C"; "run.txt", or a path without a dot whose whole text
    // matches none of these, gives "SAS".
    if (extension == "C" || extension == "CPP" || extension == "H" || extension == "JAVA") return "C";
    return "SAS";
}

}  // namespace velquor
