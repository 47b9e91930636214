// Names written raw into generated scoring code must be plain identifiers there: letters,
// digits and underscores, not starting with a digit. Anything else (a blank, "*/", a quote)
// could end a comment or a statement early and change what the code does.
#pragma once

#include <string>

namespace velquor {

// Throws "Variable name <name> cannot be written in scoring code: use only letters, digits and
// underscores, not beginning with a digit" unless the name is a plain identifier.
void check_code_name(const std::string& name);

}  // namespace velquor
