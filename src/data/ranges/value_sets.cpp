/*
 * Builds and combines value sets. make_value_set turns -0 into 0, sorts, and drops repeats. Union,
 * intersection and difference run the standard sorted-range algorithms on the texts and on the
 * numbers separately. Those algorithms need inputs sorted by the same order they are given, which
 * is why every set goes through make_value_set and the numbers are compared with number_before.
 */
#include "data/ranges/value_sets.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace velquor {

bool number_before(double a, double b) {
    // A NaN comes before nothing, and every number comes before a NaN. So NaNs sort last, and any
    // two NaNs are equivalent.
    if (std::isnan(a)) return false;
    return std::isnan(b) || a < b;
}

namespace {

// Two values are the same when neither comes first. This makes two NaNs one element, and 0 and -0
// one element.
bool number_same(double a, double b) { return !number_before(a, b) && !number_before(b, a); }

// std::string compares through char_traits<char>, which orders bytes as unsigned char.
template <typename T, typename Less, typename Same>
void sort_unique(std::vector<T>& values, Less less, Same same) {
    std::sort(values.begin(), values.end(), less);
    // std::unique removes only adjacent repeats, so the sort must come first.
    values.erase(std::unique(values.begin(), values.end(), same), values.end());
}

// Runs one of the sorted-range algorithms on the texts and on the numbers of two sets.
template <typename Combine>
value_set combine(const value_set& a, const value_set& b, Combine run) {
    value_set out;
    run(a.texts.begin(), a.texts.end(), b.texts.begin(), b.texts.end(), std::back_inserter(out.texts),
        std::less<std::string>());
    // This must be the order make_value_set sorted by, or the sorted-range algorithms would skip
    // or repeat elements.
    run(a.numbers.begin(), a.numbers.end(), b.numbers.begin(), b.numbers.end(), std::back_inserter(out.numbers),
        number_before);
    return out;
}

}  // namespace

value_set make_value_set(std::vector<std::string> texts, std::vector<double> numbers) {
    // std::unique keeps the first of equal values, and the sort may put -0 first. Normalising
    // beforehand makes the kept element always print as 0.
    for (double& x : numbers)
        if (x == 0) x = 0;
    sort_unique(texts, std::less<std::string>(), std::equal_to<std::string>());
    sort_unique(numbers, number_before, number_same);
    return {std::move(texts), std::move(numbers)};
}

value_set set_union_of(const value_set& a, const value_set& b) {
    return combine(a, b, [](auto... args) { return std::set_union(args...); });
}

value_set set_intersection_of(const value_set& a, const value_set& b) {
    return combine(a, b, [](auto... args) { return std::set_intersection(args...); });
}

value_set set_difference_of(const value_set& a, const value_set& b) {
    return combine(a, b, [](auto... args) { return std::set_difference(args...); });
}

}  // namespace velquor
