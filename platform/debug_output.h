// The debugger output. On Windows the add-in's error stream goes to it and nobody sees it
// unless a debugger listens; here it is silent unless VELQUOR_DEBUG is set (not "0"), in
// which case it goes to standard error.
#pragma once

#include <streambuf>
#include <string>

namespace win {

bool debugger_listening();

// Sends each completed line (or whatever is flushed) to OutputDebugStringA.
class DebugOutputBuffer : public std::streambuf {
protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    std::string pending_;
};

// Points std::cerr at the debugger output until restore_error_stream (or unload).
void send_error_stream_to_debugger();
void restore_error_stream();

}  // namespace win
