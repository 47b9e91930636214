/*
 * Writes the host's messages straight to file descriptor 2 through an unbuffered stream buffer,
 * and reads and sets the debug switch in the environment.
 */
#include "messages.h"

#include <streambuf>
#include <string>

#include "system.h"

namespace velquor::host {

namespace {
class StandardErrorBuffer : public std::streambuf {
protected:
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        char c = traits_type::to_char_type(ch);
        return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        return system::write_all(2, text, static_cast<std::size_t>(count)) ? count : 0;
    }
};
}  // namespace

std::ostream& messages() {
    static StandardErrorBuffer buffer;
    static std::ostream stream(&buffer);
    return stream;
}

bool debug_output_shown() {
    const std::string flag = system::environment("VELQUOR_DEBUG");
    // Any non-empty value other than "0" turns it on, so "1" or "yes" shows the output, while "0"
    // or an unset variable hides it.
    return !flag.empty() && flag != "0";
}

// The add-in reads the same variable, so one switch serves both.
void show_debug_output() { system::set_environment("VELQUOR_DEBUG", "1"); }

}  // namespace velquor::host
