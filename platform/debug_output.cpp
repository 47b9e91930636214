/*
 * Sends the error stream to the debugger output. DebugOutputBuffer collects text and passes it to
 * OutputDebugStringA once a line is complete or the stream is flushed. A file-scope redirect puts
 * that buffer into std::cerr and restores the previous one on request or at unload.
 */
#include "debug_output.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "windows.h"

namespace win {

bool debugger_listening() {
    const char* flag = std::getenv("VELQUOR_DEBUG");
    // An unset or empty variable, or "0", means no one is listening; any other value, such as "1",
    // turns output on.
    return flag && *flag && std::strcmp(flag, "0") != 0;
}

DebugOutputBuffer::int_type DebugOutputBuffer::overflow(int_type ch) {
    // An EOF request writes nothing; not_eof turns it into a value that reports success.
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    char c = traits_type::to_char_type(ch);
    // A single character goes through xsputn, so it is buffered like any other text.
    xsputn(&c, 1);
    return ch;
}

std::streamsize DebugOutputBuffer::xsputn(const char* text, std::streamsize count) {
    pending_.append(text, static_cast<std::size_t>(count));
    // On a newline, everything pending is sent, including text after the last newline: "a\nb" goes
    // out whole.
    if (pending_.find('\n') != std::string::npos) sync();
    return count;
}

int DebugOutputBuffer::sync() {
    if (!pending_.empty()) {
        OutputDebugStringA(pending_.c_str());
        pending_.clear();
    }
    return 0;
}

namespace {
// Restores the stream when the library unloads without its close hook, so that the
// process never writes through a buffer that no longer exists.
struct ErrorStreamRedirect {
    DebugOutputBuffer buffer;
    std::streambuf* previous = nullptr;
    ~ErrorStreamRedirect() { restore(); }
    void restore() {
        if (!previous) return;
        // Flushing first sends any pending text through the buffer before it is swapped out.
        std::cerr.flush();
        std::cerr.rdbuf(previous);
        previous = nullptr;
    }
};
// Its destructor runs at unload or exit, restoring std::cerr if it was still redirected.
ErrorStreamRedirect g_redirect;
}  // namespace

void send_error_stream_to_debugger() {
    // A second call does nothing, so previous always holds the original buffer and never this one.
    if (g_redirect.previous) return;
    std::cerr.flush();
    g_redirect.previous = std::cerr.rdbuf(&g_redirect.buffer);
}

void restore_error_stream() { g_redirect.restore(); }

}  // namespace win
