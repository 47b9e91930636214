// The readers' number read of a field that lies in a padded buffer: the common short decimals
// are read a word at a time, in line where the field is split, and everything else as
// read_number reads it, with the same value and the same verdict.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text_numbers.h"

namespace velquor {

// Doubles that hold these powers of ten exactly: a mantissa below 2^53 multiplied or divided
// by one of them is correctly rounded by that single operation.
inline constexpr double exact_powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17,
                                                 1e18, 1e19, 1e20, 1e21, 1e22};

namespace padded_number_detail {

inline std::uint64_t load_eight(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

constexpr std::uint64_t ascii_zeros = 0x3030303030303030ULL, byte_tops = 0x8080808080808080ULL;

// The top bit of each byte of word that is not '0' to '9': x ^ '0' below 10, without carries.
inline __attribute__((always_inline)) std::uint64_t non_digits(std::uint64_t word) {
    const std::uint64_t t = word ^ ascii_zeros;
    return (((t & 0x7F7F7F7F7F7F7F7FULL) + 0x7676767676767676ULL) | t) & byte_tops;
}

// The value of the n (1 to 8) digit characters that start word.
inline __attribute__((always_inline)) std::uint64_t eight_digits_value(std::uint64_t word, int n) {
    // The n digits moved to the top bytes (the ones below read as leading zeros), then summed
    // in pairs, fours and eights.
    std::uint64_t d = (word - ascii_zeros) << (8 * (8 - n));
    d = d * 10 + (d >> 8);
    return (((d & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
            (((d >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >> 32;
}

// The sign set as a bit: a branch on it would be mispredicted on mixed signs.
inline __attribute__((always_inline)) double with_sign(double magnitude, bool negative) {
    std::uint64_t b;
    std::memcpy(&b, &magnitude, sizeof b);
    b |= static_cast<std::uint64_t>(negative) << 63;
    std::memcpy(&magnitude, &b, sizeof b);
    return magnitude;
}

// [sign already taken] digits with at most one point, 1 to 8 characters in all and at least one
// digit: the whole text in one word. The point's byte is dropped by moving the digits before
// it up one byte, a '0' taking their first place, so one conversion reads both sides.
inline __attribute__((always_inline)) bool one_word_decimal(const char* p, std::ptrdiff_t length, double& magnitude) {
    if (length < 1 || length > 8) return false;
    const std::uint64_t word = load_eight(p);
    const std::uint64_t inside = length == 8 ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * length)) - 1;
    const std::uint64_t stops = non_digits(word) & inside;
    if (stops == 0) {
        magnitude = static_cast<double>(eight_digits_value(word, static_cast<int>(length)));
        return true;
    }
    // Exactly one stop, and it is a point with a digit beside it.
    if ((stops & (stops - 1)) != 0 || length == 1) return false;
    const int point = __builtin_ctzll(stops) >> 3;
    if (p[point] != '.') return false;
    const std::uint64_t before = (std::uint64_t(1) << (8 * point)) - 1;  // point < 8
    const std::uint64_t through = (before << 8) | 0xFF;
    const std::uint64_t joined = ((word & before) << 8) | (word & ~through) | 0x30;
    const int fraction = static_cast<int>(length) - 1 - point;
    magnitude = static_cast<double>(eight_digits_value(joined, static_cast<int>(length))) / exact_powers_of_ten[fraction];
    return true;
}

}  // namespace padded_number_detail

// [begin, end) followed by at least number_padding readable bytes: the one-word shapes here,
// in line, and every other text out of line.
bool read_padded_number_rest(const char* begin, const char* end, double& value);

inline __attribute__((always_inline)) bool read_padded_number(const char* begin, const char* end, double& value) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (begin != end) {
        const bool negative = *begin == '-';
        const char* p = begin + (negative | (*begin == '+'));
        double magnitude;
        if (padded_number_detail::one_word_decimal(p, end - p, magnitude)) {
            value = padded_number_detail::with_sign(magnitude, negative);
            return true;
        }
    }
#endif
    return read_padded_number_rest(begin, end, value);
}

}  // namespace velquor
