// The library's one exception type. A worksheet call that fails returns message(): the text
// exactly as thrown, every byte of it (what() would stop at an embedded NUL).
#pragma once

#include <stdexcept>
#include <string>

namespace velquor {

class error : public std::runtime_error {
public:
    explicit error(const std::string& message) : std::runtime_error(message), message_(message) {}
    // A null text reads as an empty message.
    explicit error(const char* message) : error(std::string(message ? message : "")) {}

    const std::string& message() const noexcept { return message_; }

private:
    std::string message_;
};

}  // namespace velquor
