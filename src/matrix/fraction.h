// The simple fraction of a decimal.
#pragma once

namespace velquor {

// negative = x < 0 (a negative zero is not negative). The integer part of |x| as a 32-bit int and
// its fractional part f; when |f| <= 2^-52 returns false (an integer). Otherwise tries the
// denominators d = 2 .. 1,000,000 and stops at the first with d f within 100 d 2^-52 of an
// integer q: denominator = d, numerator = ip d + q, true. False when none is found.
// |x| of 2^31 or more, or a numerator beyond the 32-bit range, returns false (not handled).
bool decimal_to_fraction(double x, int& denominator, int& numerator, bool& negative);

}  // namespace velquor
