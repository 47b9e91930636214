#include "grid.h"

#include <algorithm>

#include "csv_output.h"
#include "formula.h"

namespace velquor::host::sheet {

namespace {
const Cell k_empty;
}

Grid::Grid(CsvRows book) : rows_(book.size()), book_rows_(book.size()) {
    for (std::size_t r = 0; r < book.size(); ++r) {
        Row& row = rows_[r];
        row.cells = std::move(book[r]);
        const std::size_t width = row.cells.size();
        room_ += row.cells.capacity();
        row.states.assign(width, State::Free);
        if (width > columns_) {
            columns_ = width;
            heights_.resize(width, 0);
        }
        for (std::size_t c = 0; c < width; ++c) {
            const Cell& cell = row.cells[c];
            if (is_formula(cell)) row.states[c] = State::Formula;
            else if (!std::holds_alternative<std::monostate>(cell)) row.states[c] = State::Value;
            if (row.states[c] != State::Free) heights_[c] = r + 1;
        }
    }
    peak_room_ = swept_room_ = allocated_room_ = room_;
}

const Cell& Grid::at(std::size_t row, std::size_t column) const {
    if (row >= rows_.size() || column >= rows_[row].cells.size()) return k_empty;
    return rows_[row].cells[column];
}

Grid::State Grid::state(std::size_t row, std::size_t column) const {
    if (row >= rows_.size() || column >= rows_[row].states.size()) return State::Free;
    return rows_[row].states[column];
}

void Grid::put(std::size_t row, std::size_t column, Cell value) {
    if (row >= rows_.size()) rows_.resize(row + 1);
    Row& r = rows_[row];
    if (column >= r.cells.size()) resize_row(r, column + 1);
    r.cells[column] = std::move(value);
    r.states[column] = State::Value;
    ++cells_written_;
    if (column >= columns_) columns_ = column + 1;
    if (column >= heights_.size()) heights_.resize(column + 1, 0);
    heights_[column] = std::max(heights_[column], row + 1);
}

void Grid::resize_row(Row& row, std::size_t width) {
    const std::size_t room = row.cells.capacity();
    row.cells.resize(width);
    row.states.resize(width, State::Free);
    const std::size_t grown = row.cells.capacity() - room;
    room_ += grown;
    allocated_room_ += grown;
    peak_room_ = std::max(peak_room_, room_);
}

void Grid::trim_row(Row& row) {
    std::size_t held = row.states.size();
    while (held && row.states[held - 1] == State::Free) --held;
    if (held == row.states.size()) return;
    row.cells.resize(held);
    row.states.resize(held);
    // Given back only once it holds under a quarter of its room: a row lengthened and taken
    // back again and again does not move its cells each time.
    const std::size_t room = row.cells.capacity();
    if (held * 4 >= room) return;
    row.cells.shrink_to_fit();
    row.states.shrink_to_fit();
    room_ -= room - row.cells.capacity();
}

void Grid::clear(const Area& area) {
    const std::size_t last_row = std::min(area.last_row + 1, rows_.size());
    for (std::size_t r = area.first_row; r < last_row; ++r) {
        Row& row = rows_[r];
        const std::size_t last_column = std::min(area.last_column + 1, row.cells.size());
        for (std::size_t c = area.first_column; c < last_column; ++c) {
            row.cells[c] = Cell();
            row.states[c] = State::Free;
        }
        if (last_column > area.first_column) taken_back_ += last_column - area.first_column;
    }
    // Nothing is left in the cleared rows of these columns: a column whose last cell was among
    // them ends above them at most.
    const std::size_t last_column = std::min(area.last_column + 1, heights_.size());
    for (std::size_t c = area.first_column; c < last_column; ++c)
        if (heights_[c] <= area.last_row + 1) heights_[c] = std::min(heights_[c], area.first_row);
    // The freed cells, and the padding of rows that now end among them, stay as spare room for a
    // result placed there again: giving a row back at each take-back would cost its width every
    // time a far result comes and goes. A sweep costs the rows and their room, so it waits until
    // the cells taken back since the last one pay for it, or the room has grown since by more
    // than a sheet within the bound takes (twice the bound: a row may have room for twice its
    // cells).
    if (taken_back_ * 4 >= room_ + rows_.size() || room_ > swept_room_ + 2 * k_max_sheet_cells) give_back();
}

void Grid::give_back() {
    for (Row& row : rows_) trim_row(row);
    std::size_t held = rows_.size();
    while (held > book_rows_ && rows_[held - 1].cells.empty()) room_ -= rows_[--held].cells.capacity();
    rows_.resize(held);
    if (held * 4 < rows_.capacity()) rows_.shrink_to_fit();
    taken_back_ = 0;
    swept_room_ = room_;
}

void Grid::shrink_to(Extent extent) {
    for (std::size_t r = extent.rows; r < rows_.size(); ++r) room_ -= rows_[r].cells.capacity();
    rows_.resize(extent.rows);
    columns_ = extent.columns;
    for (Row& row : rows_)
        if (row.cells.size() > columns_) {
            row.cells.resize(columns_);
            row.states.resize(columns_);
        }
    heights_.assign(columns_, 0);
    for (std::size_t r = 0; r < rows_.size(); ++r)
        for (std::size_t c = 0; c < rows_[r].states.size(); ++c)
            if (rows_[r].states[c] != State::Free) heights_[c] = r + 1;
}

std::size_t Grid::used_rows(std::size_t first, std::size_t last) const {
    std::size_t used = 0;
    for (std::size_t c = first; c <= last && c < heights_.size(); ++c) used = std::max(used, heights_[c]);
    return used;
}

bool Grid::any_free(const Area& area) const {
    if (area.last_row >= rows_.size()) return true;
    for (std::size_t c = area.first_column; c <= area.last_column; ++c)
        if (c >= heights_.size() || heights_[c] <= area.last_row) return true;
    for (std::size_t r = area.first_row; r <= area.last_row; ++r) {
        const std::vector<State>& states = rows_[r].states;
        if (states.size() <= area.last_column) return true;
        for (std::size_t c = area.first_column; c <= area.last_column; ++c)
            if (states[c] == State::Free) return true;
    }
    return false;
}

Argument Grid::range(const Area& area) const {
    const std::size_t used = used_rows(area.first_column, area.last_column);
    if (used <= area.first_row) return Argument::array(Table(0, area.columns()), area.rows());
    Area filled = area;
    filled.last_row = std::min(area.last_row, used - 1);
    return Argument::array(read(filled), area.last_row - filled.last_row);
}

bool Grid::find_formula(const Area& area, std::size_t& row, std::size_t& column) const {
    const std::size_t last_row = std::min(area.last_row + 1, rows_.size());
    for (std::size_t r = area.first_row; r < last_row; ++r) {
        const std::vector<State>& states = rows_[r].states;
        const std::size_t last_column = std::min(area.last_column + 1, states.size());
        for (std::size_t c = area.first_column; c < last_column; ++c)
            if (states[c] == State::Formula) {
                row = r;
                column = c;
                return true;
            }
    }
    return false;
}

Table Grid::read(const Area& area) const {
    Table out(area.rows(), area.columns());
    const std::size_t last_row = std::min(area.last_row + 1, rows_.size());
    for (std::size_t r = area.first_row; r < last_row; ++r) {
        const std::vector<Cell>& cells = rows_[r].cells;
        const std::size_t last_column = std::min(area.last_column + 1, cells.size());
        for (std::size_t c = area.first_column; c < last_column; ++c)
            out.at(r - area.first_row, c - area.first_column) = cells[c];
    }
    return out;
}

std::string Grid::csv() const {
    const std::size_t width = std::max<std::size_t>(columns_, 1);
    std::string out;
    // At least a comma or a line end per cell.
    out.reserve(std::max<std::size_t>(rows_.size(), 1) * width);
    if (rows_.empty()) append_csv_record(out, nullptr, 0, width);
    for (const Row& row : rows_) append_csv_record(out, row.cells.data(), row.cells.size(), width);
    return out;
}

}  // namespace velquor::host::sheet
