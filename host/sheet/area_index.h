// Rectangles of a sheet, each kept for a formula (its owner), found by the rectangles they
// overlap: the evaluator asks it who read the cells a result fills, and whose result lies in
// the cells a formula reads. A rectangle is filed under the tiles of its own size class (the
// powers of two at or above its rows and its columns), so it lies in at most four tiles, and a
// query looks only at the tiles it touches in each class: it costs the rectangles it finds (and
// a few beside them), not every rectangle kept. Entries go stale when their owner moves on (its
// generation changes); stale ones are dropped where a query meets them, and all of them once
// they outnumber the current ones.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "references.h"

namespace velquor::host::sheet {

class AreaIndex {
public:
    struct Entry {
        std::uint32_t first_row, last_row;
        std::uint16_t first_column, last_column;
        std::uint32_t owner;
        std::uint32_t generation;  // the owner's when it was added
        std::uint8_t kind;         // the caller's

        Area area() const { return Area{first_row, first_column, last_row, last_column}; }
    };

    void add(const Area& area, std::uint32_t owner, std::uint32_t generation, std::uint8_t kind);
    // No entry at all, current or stale: nothing to look up.
    bool empty() const { return entries_.empty(); }

    // Calls visit(entry) once for each current entry (current(entry) is true) that overlaps the
    // area; stale entries met on the way are dropped. `visit` must not add to the index.
    template <class Current, class Visit>
    void overlapping(const Area& area, Current&& current, Visit&& visit);
    // Drops every stale entry once they are many (at least as many as the current ones were
    // at the last clean-up): the index holds about what is current.
    template <class Current>
    void tidy(Current&& current);

private:
    struct SizeClass {
        unsigned row_shift = 0, column_shift = 0;
        std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> tiles;  // entry numbers by tile
    };
    static std::uint64_t tile_key(std::size_t tile_row, std::size_t tile_column) {
        return (std::uint64_t(tile_row) << 16) | tile_column;
    }
    SizeClass& size_class(unsigned row_shift, unsigned column_shift);
    void file(std::uint32_t number);

    std::deque<Entry> entries_;  // a deque: a million of them grow without being copied
    std::vector<SizeClass> classes_;
    // The class of each pair of shifts (rows up to 2^20, columns up to 2^14), or -1.
    std::array<std::array<int, 15>, 21> class_of_{};
    bool classes_ready_ = false;
    std::size_t tidy_at_ = std::size_t(1) << 16;
};

template <class Current, class Visit>
void AreaIndex::overlapping(const Area& area, Current&& current, Visit&& visit) {
    for (SizeClass& sizes : classes_) {
        const unsigned a = sizes.row_shift, b = sizes.column_shift;
        const std::size_t top = area.first_row >> a, bottom = area.last_row >> a;
        const std::size_t left = area.first_column >> b, right = area.last_column >> b;
        auto scan = [&](std::uint64_t key, std::vector<std::uint32_t>& numbers) {
            for (std::size_t k = 0; k < numbers.size();) {
                const Entry& e = entries_[numbers[k]];
                if (!current(e)) {
                    numbers[k] = numbers.back();
                    numbers.pop_back();
                    continue;
                }
                ++k;
                const std::size_t row = std::max<std::size_t>(e.first_row, area.first_row);
                const std::size_t column = std::max<std::size_t>(e.first_column, area.first_column);
                if (row > std::min<std::size_t>(e.last_row, area.last_row) ||
                    column > std::min<std::size_t>(e.last_column, area.last_column))
                    continue;
                // An entry in several tiles is found once: in the tile of the overlap's first cell.
                if (key == tile_key(row >> a, column >> b)) visit(e);
            }
        };
        // A query wider than the class's tiles in use walks those tiles instead.
        const std::size_t touched = (bottom - top + 1) * (right - left + 1);
        if (touched <= sizes.tiles.size()) {
            for (std::size_t r = top; r <= bottom; ++r)
                for (std::size_t c = left; c <= right; ++c) {
                    auto tile = sizes.tiles.find(tile_key(r, c));
                    if (tile == sizes.tiles.end()) continue;
                    scan(tile->first, tile->second);
                    if (tile->second.empty()) sizes.tiles.erase(tile);
                }
        } else {
            for (auto tile = sizes.tiles.begin(); tile != sizes.tiles.end();) {
                const std::size_t r = tile->first >> 16, c = tile->first & 0xFFFF;
                if (r >= top && r <= bottom && c >= left && c <= right) scan(tile->first, tile->second);
                tile = tile->second.empty() ? sizes.tiles.erase(tile) : std::next(tile);
            }
        }
    }
}

template <class Current>
void AreaIndex::tidy(Current&& current) {
    if (entries_.size() < tidy_at_) return;
    std::deque<Entry> kept;
    for (const Entry& e : entries_)
        if (current(e)) kept.push_back(e);
    entries_ = std::move(kept);
    for (SizeClass& sizes : classes_) sizes.tiles.clear();
    for (std::size_t n = 0; n < entries_.size(); ++n) file(static_cast<std::uint32_t>(n));
    tidy_at_ = std::max(tidy_at_, 2 * entries_.size());
}

}  // namespace velquor::host::sheet
