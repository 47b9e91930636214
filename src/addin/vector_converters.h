// Lists from ranges: vectors of numbers and texts, named vectors (the name in the first cell),
// all the cells of a range as value lists, and plain numeric matrices.
//
// Number reading: strict (a non-number cell throws the caller's message), lenient
// (cell_to_double, never fails) or direct (the cell's own accessor, which throws
// "non number cell asked to be a number"). Each converter says which it uses. Every converter
// replaces the whole contents of its outputs.
#pragma once

#include <string>
#include <vector>

#include "platform/xlw/CellMatrix.h"
#include "core/row_matrix.h"

namespace velquor {

// One row (a single cell too) or else one column; strict. Other shapes: "Data must be in 1 row or 1 column".
void range_to_vector(const CellMatrix& range, std::vector<double>& values, const std::string& message);
// As range_to_vector, but a single empty cell leaves the vector unchanged and every failure
// throws the message.
void range_to_vector_optional(const CellMatrix& range, std::vector<double>& values, const std::string& message);
// One column, else one row; direct. Other shapes: "A vector must be in one column or one row".
std::vector<double> range_as_vector(const CellMatrix& range);
// Direct readers of row 0, column 0, column j, and the first n cells of column j.
void row_to_vector(const CellMatrix& range, std::vector<double>& values);
void column_to_vector(const CellMatrix& range, std::vector<double>& values);
void column_j_to_vector(const CellMatrix& range, int j, std::vector<double>& values);
void column_j_head_to_vector(const CellMatrix& range, int j, int n, std::vector<double>& values);

// Text cells only ("non string cell asked to be a string"), untrimmed. Other shapes throw
// name + " must be in 1 row or 1 column".
void range_to_string_vector(const CellMatrix& range, std::vector<std::string>& texts, const std::string& name);
void row_to_string_vector(const CellMatrix& range, int i, std::vector<std::string>& texts);
void column_to_string_vector(const CellMatrix& range, int j, std::vector<std::string>& texts);
// Any cell, by cell_to_string, untrimmed.
void row_i_to_text_vector(const CellMatrix& range, int i, std::vector<std::string>& texts);
void column_j_to_text_vector(const CellMatrix& range, int j, std::vector<std::string>& texts);

// Named vectors: the header cell must be a text (trimmed at both ends); the values follow it.
// Column 0, direct; header failure "non string cell asked to be a string".
void range_to_named_vector(const CellMatrix& range, std::string& name, std::vector<double>& values);
// Column c, lenient; header failure "Header for variable name must be a string".
void column_to_named_vector(const CellMatrix& range, int c, std::string& name, std::vector<double>& values);
// One row (fewer than 2 rows, more than 1 column) or one column; lenient with a present mask.
void range_to_named_vector_masked(const CellMatrix& range, std::string& name, std::vector<double>& values,
                                  std::vector<bool>& present);
void column_to_named_vector_masked(const CellMatrix& range, std::string& name, std::vector<double>& values,
                                   std::vector<bool>& present);
void row_to_named_vector_masked(const CellMatrix& range, std::string& name, std::vector<double>& values,
                                std::vector<bool>& present);
// Texts by cell_to_string trimmed at the end. Column 0 with header failure "non string cell
// asked to be a string"; column c with "Header for variable name must be a string".
void column_to_named_text_vector(const CellMatrix& range, std::string& name, std::vector<std::string>& texts);
void column_c_to_named_text_vector(const CellMatrix& range, int c, std::string& name,
                                   std::vector<std::string>& texts);

// All cells row by row: cell_to_string trimmed at the end; empty results are only counted.
void range_to_text_list(const CellMatrix& range, std::vector<std::string>& texts, int& empty_count);
// As range_to_text_list, except that number cells go to the numbers.
void range_to_value_lists(const CellMatrix& range, std::vector<std::string>& texts, std::vector<double>& numbers,
                          int& empty_count);

// Every cell, direct.
row_matrix range_to_matrix(const CellMatrix& range);
// An optional matrix: no cells or one empty cell leaves it unchanged; one number gives 1 x 1;
// any other single cell throws the message; larger ranges are read direct.
void arg_to_matrix(const CellMatrix& range, row_matrix& matrix, const std::string& message);

}  // namespace velquor
