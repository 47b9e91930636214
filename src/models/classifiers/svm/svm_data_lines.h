// One line of a libsvm data file: a label, then index:value pairs with increasing indices,
// separated by blanks and tabs. Numbers are decimal only, so a value written for a NaN or an
// infinity ("nan", "inf") is a format error, never a value handed to libsvm.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <libsvm/svm.h>

namespace velquor {

// Parses the line (its line feed, if any, is ignored) into the label and the pairs, closed by
// a node of index -1 (nodes is cleared first). False when the line breaks the format.
bool parse_svm_data_line(std::string_view line, double& label, std::vector<svm_node>& nodes);

// "Wrong input format at line " + line number (from 1).
std::string svm_line_format_message(long long line_number);

}  // namespace velquor
