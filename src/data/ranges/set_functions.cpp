// The set functions of the worksheet: the set of a range's values, and the union,
// intersection and difference of two. Each result is one column: the title, the texts, the
// numbers, then one empty cell.
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "data/ranges/range_functions.h"
#include "data/ranges/value_sets.h"

namespace velquor {

namespace {

// Number cells give numbers; other cells their text trimmed at the end (booleans "TRUE" and
// "FALSE"); empty cells, errors and blank texts give nothing.
value_set range_to_value_set(const CellMatrix& range) {
    std::vector<std::string> texts;
    std::vector<double> numbers;
    int empty_count = 0;
    range_to_value_lists(range, texts, numbers, empty_count);
    return make_value_set(std::move(texts), std::move(numbers));
}

CellMatrix value_set_cells(const std::string& title, const value_set& elements) {
    const std::size_t texts = elements.texts.size();
    CellMatrix result(texts + elements.numbers.size() + 2, 1);
    result(0, 0) = title;
    for (std::size_t k = 0; k < texts; ++k) result(k + 1, 0) = elements.texts[k];
    for (std::size_t k = 0; k < elements.numbers.size(); ++k) result(texts + 1 + k, 0) = elements.numbers[k];
    return result;
}

}  // namespace

#define VQ_SET_HELP(name) " Input string/number matrix as " name ". Each element could be string or number "

CellMatrix set(const CellMatrix& matrix) { return value_set_cells("Set Elements:", range_to_value_set(matrix)); }

VELQUOR_FUNCTION(set, " Creates a set given a string/number matrix ",
                 range("matrix", " Input string/number matrix. Each element could be string or number "))

CellMatrix set_union(const CellMatrix& set1, const CellMatrix& set2) {
    return value_set_cells("Set Union Elements:", set_union_of(range_to_value_set(set1), range_to_value_set(set2)));
}

VELQUOR_FUNCTION(set_union, " Creates a set from union of two sets ",
                 range("set1", VQ_SET_HELP("set1")), range("set2", VQ_SET_HELP("set2")))

CellMatrix set_intersection(const CellMatrix& set1, const CellMatrix& set2) {
    return value_set_cells("Set Intersection Elements:", set_intersection_of(range_to_value_set(set1), range_to_value_set(set2)));
}

VELQUOR_FUNCTION(set_intersection, " Creates a set from intersection of two sets ",
                 range("set1", VQ_SET_HELP("set1")), range("set2", VQ_SET_HELP("set2")))

CellMatrix set_difference(const CellMatrix& set1, const CellMatrix& set2) {
    return value_set_cells("Set Difference Elements:", set_difference_of(range_to_value_set(set1), range_to_value_set(set2)));
}

VELQUOR_FUNCTION(set_difference, " Creates a set from difference of two sets ",
                 range("set1", VQ_SET_HELP("set1")), range("set2", VQ_SET_HELP("set2")))

}  // namespace velquor
