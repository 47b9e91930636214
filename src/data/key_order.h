// The one rule by which sort keys compare, shared by the key-record sorts and the row sort,
// so that every comparator is a strict weak order.
#pragma once

#include <cmath>
#include <string_view>

namespace velquor {

// Order of two numeric keys in one direction: a NaN goes after every number whichever the
// direction, and two NaNs tie. Negative when a goes first.
inline int directed_numeric_order(double a, double b, bool ascending) {
    const bool nan_a = std::isnan(a), nan_b = std::isnan(b);
    if (nan_a || nan_b) return nan_a == nan_b ? 0 : (nan_a ? 1 : -1);
    const int r = a < b ? -1 : (b < a ? 1 : 0);
    return ascending ? r : -r;
}

// Texts compare as unsigned bytes, a proper prefix first.
inline int directed_text_order(std::string_view a, std::string_view b, bool ascending) {
    const int c = a.compare(b);
    const int r = c < 0 ? -1 : (c > 0 ? 1 : 0);
    return ascending ? r : -r;
}

// Walks the key-type letters ('N', 'n' numeric; others text; 'N' and 'C' ascending) over
// the numeric keys and the text keys of two records. Negative when x goes first.
template <typename Text>
int key_records_order(std::string_view key_types, const double* numeric_x, const double* numeric_y,
                      const Text* text_x, const Text* text_y) {
    for (char letter : key_types) {
        const bool ascending = letter == 'N' || letter == 'C';
        const int r = (letter == 'N' || letter == 'n')
                          ? directed_numeric_order(*numeric_x++, *numeric_y++, ascending)
                          : directed_text_order(*text_x++, *text_y++, ascending);
        if (r != 0) return r;
    }
    return 0;
}

}  // namespace velquor
