// The one-pass number reading (and its padded twin) against glibc's strtod, which rounds correctly: the same double
// bit for bit on every decimal text, hard cases of rounding and range included.
#include "core/padded_number.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

using namespace velquor;

namespace {

std::uint64_t bits(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// strtod on a text known to be decimal; overflow is the only range error that is no number.
double reference(const std::string& text, bool& overflow) {
    errno = 0;
    double value = std::strtod(text.c_str(), nullptr);
    overflow = errno == ERANGE && std::isinf(value);
    return value;
}

// read_number on the text as a field, with digits right after it that must not be read; the
// padded read, which loads eight bytes at a time past the field, must give the same.
bool read_field(const std::string& text, double& value) {
    const std::string line = text + "12345678.9";
    const char* end = line.data() + text.size();
    const bool number = read_number(line.data(), end, value);
    double padded = -1;
    EXPECT_EQ(read_padded_number(line.data(), end, padded), number) << text;
    EXPECT_EQ(bits(padded), bits(value)) << text;
    return number;
}

void expect_as_strtod(const std::string& text) {
    bool overflow;
    const double expected = reference(text, overflow);
    double value;
    const bool number = read_field(text, value);
    EXPECT_EQ(bits(value), bits(expected)) << text << " read " << value << ", strtod " << expected;
    EXPECT_EQ(number, !overflow) << text;
}

TEST(NumberParse, HardCasesEqualStrtod) {
    const char* cases[] = {
        // 17 significant digits, and the limits of an exact mantissa (2^53 and past it, ties to even)
        "9007199254740992", "9007199254740993", "9007199254740995", "-9007199254740993", "0.10000000000000001",
        "12345678901234567", "1.2345678901234567e-7", "18446744073709551615", "18446744073709551616",
        "9999999999999999999", "99999999999999999999",
        // more digits than a 64-bit mantissa holds; an exact halfway between 1 and its successor
        "1.00000000000000011102230246251565404236316680908203125",
        "1.00000000000000011102230246251565404236316680908203126",
        "0.30000000000000000000000000000000000001", "123456789012345678901234567890.123456789",
        // largest, overflow by rounding, smallest normal, subnormals, underflow by rounding
        "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308", "-1.7976931348623159e308",
        "2.2250738585072014e-308", "2.2250738585072011e-308", "2.2250738585072012e-308",
        "4.9406564584124654e-324", "2.4703282292062328e-324", "2.4703282292062327e-324", "-2.4703282292062327e-324",
        "1e-320", "1e-324", "-1e-400", "1e308", "1e309", "-1e309",
        // the edge of the one-operation path: 10^22 is exact, 10^23 is not
        "1e22", "1e23", "9007199254740991e22", "9007199254740991e-22", "9007199254740993e-22", "123e-22",
        "123e-23", "0.1", "0.2", "0.3", "3.14159", "-1234.567",
        // leading and trailing zeros, signs, forms without digits on one side of the point
        "000000000000000000000000000012.5", "-00.000001", "0.000000000000000000000000000000001e30",
        "1000000000000000000000000000000", "+1", "-0", "+0.0", "-0e999", ".5", "-.5e1", "12.", "+.5E+2",
        // exponents at and past their limits
        "1e+308", "1E-307", "1e99999999999999999", "1e-99999999999999999", "0e99999999999999999",
        "0.0000000000000000000001e-300",
        // the shapes of the eight-byte path and just past it: seven and eight digits a side
        "1234567.1234567", "12345678.1234567", "1234567.12345678", "-9999999.9999999", "+0.0000001", "7", "-7.",
        "00000000.5", ".0000000", "-1234.567", "0.1e1",
        // the shapes read in one word: eight characters at most after the sign, one point anywhere
        "12345678", "-1234567.", ".1234567", "+9.999999", "-0.00000", "0", "5.", "-.5", "1e5", "-9e-7",
    };
    for (const char* text : cases) expect_as_strtod(text);
}

// Random decimal texts of every shape: the digit count, the point, the exponent and the sign.
TEST(NumberParse, RandomTextsEqualStrtod) {
    std::mt19937_64 random(20261214);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::string text;
    for (int i = 0; i < 300000; ++i) {
        text.clear();
        const int sign = pick(3);
        if (sign == 1) text += '-';
        if (sign == 2) text += '+';
        const int digits = 1 + pick(pick(4) == 0 ? 40 : 19);
        const int point = pick(digits + 2) - 1;  // -1: no point
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + (d == 0 && pick(4) != 0 ? 1 + pick(9) : pick(10)));
        }
        if (point == digits) text += '.';
        if (pick(2) == 0) {
            text += pick(2) ? 'e' : 'E';
            const int range = pick(3) == 0 ? 340 : 30;
            text += std::to_string(pick(2 * range + 1) - range);
        }
        expect_as_strtod(text);
        if (HasFailure()) return;
    }
}

// Texts that are not one decimal number: their atof value and the refusal.
TEST(NumberParse, NonNumbersReadTheirPrefix) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},      {"-", 0},      {"+-1", 0},     {"--1", 0},   {".", 0},      {"e5", 0},     {"inf", 0},
        {"nan", 0},   {"0x1p3", 0},  {"1e", 1},      {"1e+", 1},   {"2.5E-x", 2.5}, {"12 ", 12}, {"7\r", 7},
        {"1.2.3", 1.2}, {"3,5", 3}, {"1 2", 1}, {"-.", 0}, {"+", 0}, {"12345678x", 12345678}, {"1-2", 1}, {"12.34.5", 12.34}, {"-1.2x", -1.2},  {"1e400", HUGE_VAL}, {"-1e400", -HUGE_VAL}, {"12abc", 12},
    };
    for (const auto& c : cases) {
        double value = -1;
        EXPECT_FALSE(read_field(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(bits(vq_atof(c.text)), bits(value)) << c.text;
        EXPECT_FALSE(is_number_string(c.text)) << c.text;
    }
    double value;
    EXPECT_TRUE(read_field(" \t\n\r\v\f-2.5", value));
    EXPECT_EQ(value, -2.5);
}

}  // namespace
