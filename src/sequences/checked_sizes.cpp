/*
 * Forms sizes in 64 bits with the compiler's overflow-checking builtins, and throws velquor::error
 * with the caller's message when a sum or product wraps or a count is too large.
 */
#include "sequences/checked_sizes.h"

#include <cstdint>

#include "core/error.h"

namespace velquor {

const char* const table_too_large_message = "The result table is too large";

std::uint64_t checked_product(std::uint64_t a, std::uint64_t b, const char* message) {
    std::uint64_t result;
    if (__builtin_mul_overflow(a, b, &result)) throw velquor::error(message);
    return result;
}

std::uint64_t checked_sum(std::uint64_t a, std::uint64_t b, const char* message) {
    std::uint64_t result;
    if (__builtin_add_overflow(a, b, &result)) throw velquor::error(message);
    return result;
}

std::size_t checked_count(std::uint64_t count, std::size_t element_size, const char* message) {
    // The limit is PTRDIFF_MAX bytes, so the byte size also fits a signed pointer difference.
    // Dividing first keeps the test itself from overflowing; element_size must be nonzero.
    if (count > static_cast<std::uint64_t>(PTRDIFF_MAX) / element_size) throw velquor::error(message);
    return static_cast<std::size_t>(count);
}

}  // namespace velquor
