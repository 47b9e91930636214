// Reading a model argument and a code file name: the model type of a handle text, the PMML
// file test of the scoring road and the language a file name's extension chooses.
#pragma once

#include <string>

namespace velquor {

// The untrimmed text before the first "-" (the whole text without one).
std::string model_type_of(const std::string& model);
// True when the trimmed text's last "."-piece, upper-cased, is "XML".
bool names_pmml_file(const std::string& model);
// "XML" for the extension xml, "C" for c, cpp, h and java, "SAS" for any other; the extension
// is the whole path's last "."-piece, in any letter case.
std::string code_language_of(const std::string& filename);

}  // namespace velquor
