/*
 * Files each rectangle under the tiles of its size class, making a class on first use. add appends
 * an entry and files it; tidy calls file again for each kept entry after clearing every tile.
 */
#include "area_index.h"

namespace velquor::host::sheet {

namespace {
// The smallest shift s with 2^s >= n.
unsigned shift_for(std::size_t n) {
    // For example, n = 5 gives 3 (8 >= 5) and n = 1 gives 0.
    unsigned s = 0;
    while ((std::size_t(1) << s) < n) ++s;
    return s;
}
}  // namespace

AreaIndex::SizeClass& AreaIndex::size_class(unsigned row_shift, unsigned column_shift) {
    // class_of_ starts zeroed, so it is filled with -1 on first use.
    if (!classes_ready_) {
        for (auto& row : class_of_) row.fill(-1);
        classes_ready_ = true;
    }
    int& number = class_of_[row_shift][column_shift];
    if (number < 0) {
        number = static_cast<int>(classes_.size());
        SizeClass& sizes = classes_.emplace_back();
        sizes.row_shift = row_shift;
        sizes.column_shift = column_shift;
    }
    return classes_[static_cast<std::size_t>(number)];
}

void AreaIndex::file(std::uint32_t number) {
    const Entry& e = entries_[number];
    SizeClass& sizes = size_class(shift_for(std::size_t(e.last_row) - e.first_row + 1),
                                  shift_for(std::size_t(e.last_column) - e.first_column + 1));
    const unsigned a = sizes.row_shift, b = sizes.column_shift;
    // A rectangle no larger than its tiles spans at most two tiles each way: rows 6..9 with shift
    // 2 fall in tiles 1 and 2.
    for (std::size_t r = e.first_row >> a; r <= e.last_row >> a; ++r)
        for (std::size_t c = std::size_t(e.first_column) >> b; c <= (std::size_t(e.last_column) >> b); ++c)
            sizes.tiles[tile_key(r, c)].push_back(number);
}

void AreaIndex::add(const Area& area, std::uint32_t owner, std::uint32_t generation, std::uint8_t kind) {
    entries_.push_back(Entry{static_cast<std::uint32_t>(area.first_row), static_cast<std::uint32_t>(area.last_row),
                             static_cast<std::uint16_t>(area.first_column),
                             static_cast<std::uint16_t>(area.last_column), owner, generation, kind});
    file(static_cast<std::uint32_t>(entries_.size() - 1));
}

}  // namespace velquor::host::sheet
