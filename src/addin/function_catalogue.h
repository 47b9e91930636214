// The fixed catalogue that function_list shows: numbered categories of one-line entries.
#pragma once

#include <cstddef>

namespace velquor {

struct catalogue_entry {
    const char* name;         // shown with "()" appended
    const char* description;  // one sentence, no final full stop
};

struct catalogue_category {
    const char* numeral;  // roman numeral
    const char* title;
    const catalogue_entry* entries;
    std::size_t entry_count;
};

constexpr std::size_t catalogue_category_count = 25;
constexpr std::size_t catalogue_entry_count = 200;

extern const catalogue_category function_catalogue[catalogue_category_count];

}  // namespace velquor
