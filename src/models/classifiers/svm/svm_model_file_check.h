// A model file is read by libsvm's own loader, which trusts it: a missing or inconsistent
// field (class counts, coefficient columns, support-vector lines) makes it read uninitialised
// values or write past its arrays. Before a file reaches it, this check holds the file to the
// form libsvm's writer gives it: one field a line, each known field once with the right number
// of values, the counts consistent, then "SV" and total_sv support-vector lines of nr_class - 1
// coefficients and increasing index:value pairs, numbers decimal only.
#pragma once

#include <string>

namespace velquor {

// True when the file can be opened and has that form.
bool svm_model_file_is_sound(const std::string& path);

}  // namespace velquor
