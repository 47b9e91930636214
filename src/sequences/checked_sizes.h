// Sizes from user counts, formed in 64 bits and checked, so that a huge request gives a message
// instead of a wrapped size.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velquor {

// a * b and a + b; the message when the result leaves 64 bits.
std::uint64_t checked_product(std::uint64_t a, std::uint64_t b, const char* message);
std::uint64_t checked_sum(std::uint64_t a, std::uint64_t b, const char* message);

// A count of elements of that size that memory's address range can hold, or the message.
std::size_t checked_count(std::uint64_t count, std::size_t element_size, const char* message);

// "The result table is too large"
extern const char* const table_too_large_message;

}  // namespace velquor
