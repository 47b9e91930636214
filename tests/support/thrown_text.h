// Tests: the message a call throws, in any of the add-in's forms.
#pragma once

#include <exception>
#include <string>

#include "core/error.h"

// The message of a text thrown by the call, whichever of the add-in's forms it takes.
template <typename Call>
std::string thrown_text(Call&& call) {
    try {
        call();
    } catch (const std::string& s) {
        return s;
    } catch (const char* s) {
        return s;
    } catch (const velquor::error& e) {
        return e.message();
    } catch (const std::exception& e) {
        return std::string("std::exception: ") + e.what();
    }
    return "(nothing thrown)";
}
