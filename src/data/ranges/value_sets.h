// Sets of distinct elements, each a text or a number (a text never equals a number): texts in
// unsigned byte order, numbers ascending with a NaN after every number, both without repeats.
#pragma once

#include <string>
#include <vector>

namespace velquor {

struct value_set {
    std::vector<std::string> texts;
    std::vector<double> numbers;
};

// Strict weak order of numbers: ascending, NaN last, two NaNs one element, 0 and -0 one element.
bool number_before(double a, double b);

// Sorts the values and drops repeats; -0 is kept as 0.
value_set make_value_set(std::vector<std::string> texts, std::vector<double> numbers);

value_set set_union_of(const value_set& a, const value_set& b);
value_set set_intersection_of(const value_set& a, const value_set& b);
// The elements of a that are not in b.
value_set set_difference_of(const value_set& a, const value_set& b);

}  // namespace velquor
