// Tests: the message a call throws.
#pragma once

#include <exception>
#include <string>

#include "core/error.h"

// The message of the library's error thrown by the call; another standard exception is marked.
template <typename Call>
std::string thrown_text(Call&& call) {
    try {
        call();
    } catch (const velquor::error& e) {
        return e.message();
    } catch (const std::exception& e) {
        return std::string("std::exception: ") + e.what();
    }
    return "(nothing thrown)";
}
