/*
 * Turns a range into a value_set and writes a value_set as a one-column result.
 */
#include "data/ranges/set_cells.h"

#include "addin/vector_converters.h"

namespace velquor {

value_set range_to_value_set(const CellMatrix& range) {
    std::vector<std::string> texts;
    std::vector<double> numbers;
    int empty_count = 0;
    range_to_value_lists(range, texts, numbers, empty_count);
    return make_value_set(std::move(texts), std::move(numbers));
}

CellMatrix value_set_cells(const std::string& title, const value_set& elements) {
    const std::size_t texts = elements.texts.size();
    // The two extra rows are the title and the trailing empty cell. Example: 2 texts and 3 numbers
    // give 7 rows.
    CellMatrix result(texts + elements.numbers.size() + 2, 1);
    result(0, 0) = title;
    for (std::size_t k = 0; k < texts; ++k) result(k + 1, 0) = elements.texts[k];
    // The numbers begin right after the texts, at row texts + 1.
    for (std::size_t k = 0; k < elements.numbers.size(); ++k) result(texts + 1 + k, 0) = elements.numbers[k];
    return result;
}

}  // namespace velquor
