/*
 * Accepts a name only if it is non-empty, starts with an ASCII letter or underscore, and contains
 * nothing but ASCII letters, digits and underscores.
 */
#include "models/scoring/code_name_check.h"

#include "core/error.h"

namespace velquor {

namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void check_code_name(const std::string& name) {
    bool plain = !name.empty() && is_letter(name[0]);
    // For example, "x_1" passes, while "1x" and "a b" fail.
    for (char c : name) plain = plain && (is_letter(c) || is_digit(c));
    if (!plain)
        throw velquor::error("Variable name " + name +
            " cannot be written in scoring code: use only letters, digits and underscores, not beginning with a digit");
}

}  // namespace velquor
