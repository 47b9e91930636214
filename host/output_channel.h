// Keeps the add-in's own printing apart from the host's output: while it lives, file
// descriptor 1 points at standard error when the debugger output is shown (else at
// /dev/null), and the host writes to the saved original.
#pragma once

#include <string>

namespace velquor::host {

class OutputChannel {
public:
    OutputChannel();
    ~OutputChannel();
    OutputChannel(const OutputChannel&) = delete;
    OutputChannel& operator=(const OutputChannel&) = delete;

    // Writes all of the text to the original standard output; false when that fails.
    bool write(const std::string& text);

private:
    int saved_ = -1;
};

}  // namespace velquor::host
