/*
 * Worksheet function giving the elements common to the value sets of two ranges.
 */
#include "addin/frame.h"
#include "data/ranges/range_functions.h"
#include "data/ranges/set_cells.h"

namespace velquor {

CellMatrix set_intersection(const CellMatrix& set1, const CellMatrix& set2) {
    // Both ranges are made into sets first, so repeats are removed before intersecting. Texts and
    // numbers intersect separately, so the text "1" never matches the number 1.
    return value_set_cells("Set Intersection Elements:", set_intersection_of(range_to_value_set(set1), range_to_value_set(set2)));
}

VELQUOR_FUNCTION(set_intersection, " Creates a set from intersection of two sets ",
                 range("set1", " Input string/number matrix as set1. Each element could be string or number "),
                 range("set2", " Input string/number matrix as set2. Each element could be string or number "))

}  // namespace velquor
