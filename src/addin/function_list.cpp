#include "function_list.h"

#include "frame.h"
#include "function_catalogue.h"
#include "version.h"

namespace velquor {

CellMatrix function_list() {
    // Heading and blank row, then per category its row and entries, a blank row between categories.
    constexpr std::size_t rows = 2 + catalogue_category_count + catalogue_entry_count + catalogue_category_count - 1;
    CellMatrix result(rows, 3);
    result(0, 0) = std::string("Velquor ") + velquor_version;
    result(0, 1) = "Function List";
    std::size_t row = 2;
    std::size_t number = 0;
    for (const catalogue_category& category : function_catalogue) {
        result(row, 0) = category.numeral;
        result(row, 1) = category.title;
        ++row;
        for (std::size_t i = 0; i < category.entry_count; ++i, ++row) {
            const catalogue_entry& entry = category.entries[i];
            result(row, 0) = static_cast<double>(++number);
            result(row, 1) = std::string(entry.name) + "()";
            result(row, 2) = entry.description;
        }
        ++row;  // blank separator; the last one falls outside the table
    }
    return result;
}

VELQUOR_FUNCTION(function_list, " Lists all functions in Velquor software ")

}  // namespace velquor
