// The host's own messages (usage, an unknown function, a refused book) on standard error.
// They bypass std::cerr, which the add-in points at the debugger output while it is open.
#pragma once

#include <ostream>

namespace velquor::host {

std::ostream& messages();

// True when the add-in's debugger output is to be shown (--debug or VELQUOR_DEBUG).
bool debug_output_shown();
void show_debug_output();

}  // namespace velquor::host
