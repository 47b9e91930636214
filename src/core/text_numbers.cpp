#include "text_numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <fast_float/fast_float.h>

#include "error.h"
#include "padded_number.h"

namespace velquor {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// White space of the classic locale, as atof and a stream skip it.
bool is_c_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

constexpr std::uint64_t exact_mantissa_limit = std::uint64_t(1) << 53;

// One pass over [p, end): after leading white space, the longest prefix that reads as a decimal
// number, [sign] (digits [. digits] | . digits) [(e|E) [sign] digits], sets value as atof
// reads it (0 without such a prefix, the signed infinity on overflow). True when that prefix
// is the whole rest of the text and does not overflow.
bool read_decimal(const char* p, const char* end, double& value) {
    while (p != end && is_c_space(*p)) ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    const char* digits = p;
    // The first 19 significant digits as an integer; a longer mantissa goes to the full parse.
    std::uint64_t mantissa = 0;
    std::int64_t significant = 0, fraction_digits = 0;
    bool any = false;
    for (; p != end && is_digit(*p); ++p) {
        any = true;
        if ((mantissa != 0 || *p != '0') && ++significant <= 19) mantissa = mantissa * 10 + unsigned(*p - '0');
    }
    if (p != end && *p == '.') {
        const char* r = p + 1;
        for (; r != end && is_digit(*r); ++r) {
            any = true;
            ++fraction_digits;
            if ((mantissa != 0 || *r != '0') && ++significant <= 19) mantissa = mantissa * 10 + unsigned(*r - '0');
        }
        if (any) p = r;
    }
    if (!any) {
        value = 0.0;
        return false;
    }
    std::int64_t exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        const char* r = p + 1;
        bool negative_exponent = false;
        if (r != end && (*r == '+' || *r == '-')) negative_exponent = *r++ == '-';
        const char* first = r;
        for (; r != end && is_digit(*r); ++r)
            if (exponent < 100000000) exponent = exponent * 10 + (*r - '0');
        if (r != first) {
            p = r;
            if (negative_exponent) exponent = -exponent;
        } else {
            exponent = 0;
        }
    }
    const std::int64_t scale = exponent - fraction_digits;
    if (significant == 0) {
        value = 0.0;
    } else if (significant <= 19 && mantissa <= exact_mantissa_limit && scale >= -22 && scale <= 22) {
        const double m = static_cast<double>(mantissa);
        value = scale < 0 ? m / exact_powers_of_ten[-scale] : m * exact_powers_of_ten[scale];
    } else {
        // The digits without their sign: a decimal text, never "inf" or "nan".
        fast_float::from_chars(digits, p, value);
    }
    const bool overflow = std::isinf(value);
    if (negative) value = -value;
    return p == end && !overflow;
}

}  // namespace

std::string int_to_string(int value) { return std::to_string(value); }

std::string double_to_string(double value) {
    char buffer[32];
    int n = std::snprintf(buffer, sizeof buffer, "%.16g", value);
    return std::string(buffer, static_cast<std::size_t>(n));
}

double vq_atof(const char* text) { return vq_atof(text, text + std::strlen(text)); }

double vq_atof(const char* begin, const char* end) {
    double value;
    read_decimal(begin, end, value);
    return value;
}

char ascii_toupper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_number_string(const std::string& text) { return is_number_string(text.data(), text.data() + text.size()); }

bool is_number_string(const char* p, const char* end) {
    double value;
    return read_decimal(p, end, value);
}

bool read_number(const char* begin, const char* end, double& value) { return read_decimal(begin, end, value); }

namespace {

using padded_number_detail::byte_tops;
using padded_number_detail::eight_digits_value;
using padded_number_detail::load_eight;
using padded_number_detail::non_digits;

// The digits at the start of [p, end), at most eight, and their value; reads the eight bytes
// from p whatever end is. Bytes are in memory order: the first is the lowest (little-endian).
inline __attribute__((always_inline)) int leading_digits(const char* p, const char* end, std::uint64_t& value) {
    const std::uint64_t word = load_eight(p);
    std::uint64_t stops = non_digits(word);
    const std::ptrdiff_t room = end - p;
    if (room < 8) stops |= byte_tops << (8 * room);
    const int n = stops ? __builtin_ctzll(stops) >> 3 : 8;
    if (n == 0) {
        value = 0;
        return 0;
    }
    value = eight_digits_value(word, n);
    return n;
}

}  // namespace

bool read_padded_number_rest(const char* begin, const char* end, double& value) {
    using padded_number_detail::with_sign;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // [sign] digits [. digits], the whole text, with fewer than eight digits on each side: the
    // integer of at most 14 digits is exact, and so is one division by a power of ten.
    if (begin != end) {
        const bool negative = *begin == '-';
        const char* p = begin + (negative | (*begin == '+'));
        std::uint64_t whole, fraction = 0;
        const int n = leading_digits(p, end, whole);
        const char* q = p + n;
        int m = 0;
        if (n < 8 && q != end && *q == '.') {
            m = leading_digits(q + 1, end, fraction);
            q += 1 + m;
        }
        if (q == end && n < 8 && m < 8 && n + m > 0) {
            constexpr std::uint64_t scales[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
            const double magnitude = static_cast<double>(whole * scales[m] + fraction) / exact_powers_of_ten[m];
            value = with_sign(magnitude, negative);
            return true;
        }
    }
#endif
    return read_number(begin, end, value);
}

bool is_zero(double x) {
    const double eps = 2.220446049250313e-16;
    return x >= -eps && x <= eps;
}

void trim_string(std::string& text, int mode) {
    const char* set = " \t\n";
    std::size_t last = text.find_last_not_of(set);
    if (last == std::string::npos) {
        text.clear();
        return;
    }
    if (mode != -1) text.erase(last + 1);
    if (mode == 0 || mode == -1) text.erase(0, text.find_first_not_of(set));
}

int checked_int(double value, const std::string& message) {
    // Truncation toward zero lands inside the 32-bit range exactly for these values; NaN fails too.
    if (!(value > -2147483649.0 && value < 2147483648.0)) throw velquor::error(message);
    return static_cast<int>(value);
}

}  // namespace velquor
