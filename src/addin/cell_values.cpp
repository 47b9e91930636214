#include "cell_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/text_codec.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// White space of the classic locale, as atof and a stream skip it.
bool is_c_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The longest prefix of [p, end) that reads as a decimal number:
// [sign] (digits [. digits] | . digits) [(e|E) [sign] digits]. Returns p when there is none.
// Also gives the decimal magnitude of the first non-zero digit (for telling overflow from
// underflow) and whether the mantissa has a non-zero digit.
struct decimal_scan {
    const char* end;
    long magnitude;
    bool nonzero;
};

decimal_scan scan_decimal(const char* p, const char* end) {
    decimal_scan s{p, 0, false};
    const char* q = p;
    if (q != end && (*q == '+' || *q == '-')) ++q;
    long int_digits = 0;  // integer digits after leading zeros
    long lead_zeros = 0;  // zeros after the point before the first non-zero digit
    bool any = false;
    for (; q != end && is_digit(*q); ++q) {
        any = true;
        if (*q != '0' || s.nonzero) {
            s.nonzero = true;
            ++int_digits;
        }
    }
    if (q != end && *q == '.') {
        const char* r = q + 1;
        for (; r != end && is_digit(*r); ++r) {
            any = true;
            if (!s.nonzero) {
                if (*r == '0') ++lead_zeros;
                else s.nonzero = true;
            }
        }
        if (any) q = r;
    }
    if (!any) return s;
    long exponent = 0;
    if (q != end && (*q == 'e' || *q == 'E')) {
        const char* r = q + 1;
        bool negative = false;
        if (r != end && (*r == '+' || *r == '-')) negative = *r++ == '-';
        const char* first = r;
        for (; r != end && is_digit(*r); ++r)
            if (exponent < 100000000) exponent = exponent * 10 + (*r - '0');
        if (r != first) {
            q = r;
            if (negative) exponent = -exponent;
        } else {
            exponent = 0;
        }
    }
    s.end = q;
    s.magnitude = (int_digits > 0 ? int_digits - 1 : -lead_zeros - 1) + exponent;
    return s;
}

// Value of a scanned decimal text [p, s.end); false when it overflows (the value is then
// the signed infinity, as atof gives it).
bool decimal_value(const char* p, const decimal_scan& s, double& value) {
    bool negative = *p == '-';
    if (*p == '+') ++p;
    auto r = std::from_chars(p, s.end, value, std::chars_format::general);
    if (r.ec == std::errc()) return true;
    // Out of range: an underflow reads as zero, an overflow as infinity.
    bool overflow = s.nonzero && s.magnitude > 0;
    value = overflow ? HUGE_VAL : 0.0;
    if (negative) value = -value;
    return !overflow;
}

double atof_range(const char* p, const char* end) {
    while (p != end && is_c_space(*p)) ++p;
    decimal_scan s = scan_decimal(p, end);
    if (s.end == p) return 0.0;
    double value;
    decimal_value(p, s, value);
    return value;
}

}  // namespace

std::string int_to_string(int value) { return std::to_string(value); }

std::string double_to_string(double value) {
    char buffer[32];
    int n = std::snprintf(buffer, sizeof buffer, "%.16g", value);
    return std::string(buffer, static_cast<std::size_t>(n));
}

double vq_atof(const char* text) { return atof_range(text, text + std::strlen(text)); }

double vq_atof(const char* begin, const char* end) { return atof_range(begin, end); }

std::string cell_text(const CellValue& cell) {
    if (cell.IsAString()) return cell.StringValue();
    if (cell.IsAWstring()) return text_codec::narrow_low_bytes(cell.WstringValue());
    throw "non string cell asked to be a string";
}

double cell_to_double(const CellValue& cell) {
    // Numbers first: the kinds exclude each other, and tables are mostly numbers.
    if (cell.IsANumber()) return cell.NumericValue();
    if (cell.IsAString()) return vq_atof(cell.StringValue().c_str());
    if (cell.IsAWstring()) return vq_atof(text_codec::narrow_low_bytes(cell.WstringValue()).c_str());
    if (cell.IsBoolean()) return cell.BooleanValue() ? 1.0 : 0.0;
    return 0.0;
}

std::string cell_to_string(const CellValue& cell) {
    if (cell.IsText()) return cell_text(cell);
    if (cell.IsANumber()) return double_to_string(cell.NumericValue());
    if (cell.IsBoolean()) return cell.BooleanValue() ? "TRUE" : "FALSE";
    return std::string();
}

char ascii_toupper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string cell_to_upper_string(const CellValue& cell) {
    std::string text = cell_text(cell);
    for (char& c : text) c = ascii_toupper(c);
    return text;
}

bool is_number_string(const std::string& text) { return is_number_string(text.data(), text.data() + text.size()); }

bool is_number_string(const char* p, const char* end) {
    while (p != end && is_c_space(*p)) ++p;
    decimal_scan s = scan_decimal(p, end);
    // The whole rest must be the number ("12 " and "1e" are not); an overflow is no number.
    if (s.end == p || s.end != end) return false;
    double value;
    return decimal_value(p, s, value);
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
