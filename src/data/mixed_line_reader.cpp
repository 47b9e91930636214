/*
 * Wraps a table_reader so that start picks the columns, types them from the first data line, and
 * keeps that line pending for next to hand out first. count_and_rewind, called right after start,
 * sets how many data lines next may still read. Every line read is checked against the header's
 * width.
 */
#include "data/mixed_line_reader.h"

#include "core/text_numbers.h"
#include "core/error.h"

namespace velquor {

mixed_line_reader::mixed_line_reader(const std::string& path, char delimiter) : table_(path, delimiter) {}

void mixed_line_reader::start(std::vector<std::string>& names) {
    const std::size_t h = header().size();
    columns_.clear();
    if (names.empty()) {
        names = header();
        for (std::size_t j = 0; j < h; ++j) columns_.push_back(j);
    } else {
        columns_ = map_columns(header(), names).index;
    }
    const std::size_t k = names.size();
    kinds_.assign(k, 'C');
    // The first data line is read here only to set the kinds. It stays pending, so next hands it
    // out before reading further.
    first_read_ = pending_ = table_.next();
    if (!first_read_) return;
    check_width();
    std::string field;
    for (std::size_t j = 0; j < k; ++j) {
        field.assign(table_.fields()[columns_[j]]);
        trim_string(field, 0);
        if (is_number_string(field)) kinds_[j] = 'N';
    }
}

std::int64_t mixed_line_reader::count_and_rewind() {
    // The line read by start is not in the table's count, hence the added 1. pending_ is cleared
    // because the rewind puts the table back before that line, so next reads it again.
    counted_ = (first_read_ ? 1 : 0) + table_.count_and_rewind();
    pending_ = false;
    return counted_;
}

bool mixed_line_reader::next() {
    if (pending_) {
        pending_ = false;
        return true;
    }
    if (!table_.next()) return false;
    // counted_ is -1 until count_and_rewind, so lines are bounded only once a count exists.
    if (counted_ >= 0) table_.expect_within(counted_);
    check_width();
    return true;
}

void mixed_line_reader::check_width() const {
    const std::size_t fields = table_.fields().size(), h = header().size();
    if (fields != h)
        throw velquor::error("Error: data line " + std::to_string(table_.line_number()) + " (" +
                             std::to_string(fields) + " fields) must have the same size as head (" + std::to_string(h) +
                             " fields)");
}

}  // namespace velquor
