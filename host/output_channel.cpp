#include "output_channel.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <iostream>

#include "messages.h"
#include "system.h"

namespace velquor::host {

OutputChannel::OutputChannel() {
    std::cout.flush();
    std::fflush(stdout);
    saved_ = dup(1);
    if (saved_ < 0) return;
    system::binary_mode(saved_);
    // What the add-in prints is debugger output: shown on standard error on request, else dropped.
    if (debug_output_shown()) {
        dup2(2, 1);
    } else {
        int null_fd = ::open(system::null_device(), O_WRONLY);
        if (null_fd >= 0) {
            dup2(null_fd, 1);
            ::close(null_fd);
        } else {
            dup2(2, 1);
        }
    }
}

OutputChannel::~OutputChannel() {
    std::cout.flush();
    std::fflush(stdout);
    // That was the add-in's debugger output: failing to show it is no failure of the host's output,
    // which the end of the program checks by these streams' state.
    std::cout.clear();
    std::clearerr(stdout);
    if (saved_ >= 0) {
        dup2(saved_, 1);
        close(saved_);
    }
}

bool OutputChannel::write(const std::string& text) {
    // Whatever the add-in left in the buffers belongs on standard error, before our output.
    std::cout.flush();
    std::fflush(stdout);
    return system::write_all(saved_ >= 0 ? saved_ : 1, text.data(), text.size());
}

}  // namespace velquor::host
