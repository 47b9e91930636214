#include "output_channel.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

#include "messages.h"

namespace velquor::host {

OutputChannel::OutputChannel() {
    std::cout.flush();
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    if (saved_ < 0) return;
    // What the add-in prints is debugger output: shown on standard error on request, else dropped.
    if (debug_output_shown()) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
    } else {
        int null_fd = ::open("/dev/null", O_WRONLY);
        if (null_fd >= 0) {
            dup2(null_fd, STDOUT_FILENO);
            ::close(null_fd);
        } else {
            dup2(STDERR_FILENO, STDOUT_FILENO);
        }
    }
}

OutputChannel::~OutputChannel() {
    std::cout.flush();
    std::fflush(stdout);
    if (saved_ >= 0) {
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
}

bool OutputChannel::write(const std::string& text) {
    // Whatever the add-in left in the buffers belongs on standard error, before our output.
    std::cout.flush();
    std::fflush(stdout);
    int fd = saved_ >= 0 ? saved_ : STDOUT_FILENO;
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace velquor::host
