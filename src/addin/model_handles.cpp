#include "model_handles.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/windows.h"

namespace velquor {

namespace {

// A number from the environment's VELQUOR_FIRST_HANDLE: decimal digits only, from 1 to
// k_max_first_handle_number; 0 when unset or not such a number.
std::uint64_t first_handle_number_from_environment() {
    const char* text = std::getenv("VELQUOR_FIRST_HANDLE");
    if (!text || !*text) return 0;
    std::uint64_t number = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9' || number > k_max_first_handle_number) {
            number = 0;
            break;
        }
        number = number * 10 + static_cast<std::uint64_t>(*c - '0');
    }
    if (number >= 1 && number <= k_max_first_handle_number) return number;
    // On standard error itself, not the debugger output that nobody sees: whoever set the
    // variable expects the numbers it names.
    const std::string line = "VELQUOR_FIRST_HANDLE=" + std::string(text) + " is not a number from 1 to " +
                             std::to_string(k_max_first_handle_number) + "; handles start at a random number\n";
    std::fputs(line.c_str(), stderr);
    return 0;
}

std::uint64_t draw_first_handle_number() {
    if (const std::uint64_t fixed = first_handle_number_from_environment()) return fixed;
    // The system's source, not rand() (whose state seeded functions share) nor the clock (two
    // Excel processes may start in the same tick).
    std::uint32_t drawn = 0;
    if (!win::system_random(&drawn, sizeof drawn)) {
        std::cerr << "The system's random source failed; handles start at a number from the clock" << std::endl;
        drawn = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                           std::chrono::system_clock::now().time_since_epoch().count());
    }
    return 1 + drawn % k_max_first_handle_number;
}

// Numbers only grow from the first; 64 bits never wrap in a process's life.
std::uint64_t next_handle_number() {
    static std::uint64_t next = draw_first_handle_number();
    return next++;
}

}  // namespace

base_handle_c::base_handle_c(base_c* body, bool no_delete)
    : m_body(body), m_reference_count(new shared_count{1, next_handle_number()}), m_no_delete(no_delete) {}

base_handle_c::base_handle_c(const base_handle_c& other)
    : base_c(), m_body(other.m_body), m_reference_count(other.m_reference_count), m_no_delete(other.m_no_delete) {
    ++m_reference_count->count;
}

base_handle_c::~base_handle_c() { release(); }

void base_handle_c::release() {
    if (--m_reference_count->count != 0) return;
    if (!m_no_delete) delete m_body;
    delete m_reference_count;
}

base_handle_c& base_handle_c::operator=(const base_handle_c& other) {
    // The same object (or both empty): the counts stay as they are.
    if (m_body == other.m_body) return *this;
    // Take the other's share first: releasing this object may destroy the other handle (when
    // this object owns it).
    base_c* body = other.m_body;
    shared_count* count = other.m_reference_count;
    bool no_delete = other.m_no_delete;
    ++count->count;
    release();
    m_body = body;
    m_reference_count = count;
    m_no_delete = no_delete;
    return *this;
}

}  // namespace velquor
