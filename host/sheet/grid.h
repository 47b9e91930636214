// The sheet being evaluated: the book's cells, growing where results spill beyond it, with
// what each cell holds (nothing, a value, a formula not yet evaluated). Each row is kept at its
// own length, so a jagged book costs what it holds, not its rows times its widest row; a row
// whose last cells are taken back ends, at the next give-back, at its last cell still held.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "arguments.h"
#include "cells.h"
#include "references.h"

namespace velquor::host::sheet {

class Grid {
public:
    enum class State : unsigned char { Free, Value, Formula };

    // Texts beginning with "=" or "{=" are formulas; empty cells are free.
    explicit Grid(CsvRows book);

    // The book's rows, and below them down to the last that holds a cell.
    std::size_t rows() const { return rows_.size(); }
    // The widest row's length (the widest so far, once results are taken back).
    std::size_t columns() const { return columns_; }
    // The row's own length: every cell beyond it is free.
    std::size_t width(std::size_t row) const { return row < rows_.size() ? rows_[row].cells.size() : 0; }
    // Outside the grid: an empty, free cell.
    const Cell& at(std::size_t row, std::size_t column) const;
    State state(std::size_t row, std::size_t column) const;
    // Writes a value (an empty one too: a result's blank cell still fills its place).
    void put(std::size_t row, std::size_t column, Cell value);

    // What the grid spans: results written beyond it grow it.
    struct Extent {
        std::size_t rows = 0, columns = 0;
    };
    Extent extent() const { return {rows_.size(), columns_}; }
    // Takes back what a result wrote: the area's cells are free again. Their room stays, for a
    // result placed there again, until the cells taken back since the last give-back reach a
    // quarter of the grid's room, or the room has grown by twice the sheet's bound since: then
    // every row ends at its last cell still held and gives its storage back once it has room
    // for far more than it holds, and rows below the book's that are left empty go: one sweep,
    // paid for by what was taken back (or allocated) since the last.
    void clear(const Area& area);
    // The cells the rows have room for (their storage), now and at most so far: what the grid's
    // memory grows with.
    std::size_t room() const { return room_; }
    std::size_t peak_room() const { return peak_room_; }
    // The room the rows have taken over the grid's life, again each time after giving it back,
    // and the cells written (put) in it: what filling the grid has cost.
    std::size_t allocated_room() const { return allocated_room_; }
    std::size_t cells_written() const { return cells_written_; }
    // Calls visit(row, column, text) for each cell that holds a formula, row by row; `visit` may
    // take the text (the cell stays a formula's, not free, until a value is put).
    template <class Visit>
    void each_formula(Visit&& visit) {
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            Row& row = rows_[r];
            for (std::size_t c = 0; c < row.states.size(); ++c)
                if (row.states[c] == State::Formula) visit(r, c, std::get<std::string>(row.cells[c]));
        }
    }
    // The grid spans `extent` again: what lies beyond it (free cells, once results are taken
    // back) is dropped.
    void shrink_to(Extent extent);

    // Whether a cell of the area is free (below the grid, or beyond its row's end, too).
    bool any_free(const Area& area) const;
    // One past the last row of columns first..last that is not free; 0 when all are.
    std::size_t used_rows(std::size_t first, std::size_t last) const;
    // The first cell of the area (clipped to the grid) that holds a formula not yet
    // evaluated, row by row; false when none.
    bool find_formula(const Area& area, std::size_t& row, std::size_t& column) const;
    // The cells of an area; parts beyond the grid are empty.
    Table read(const Area& area) const;
    // The area as a range argument, as Excel hands it whatever its size: the cells down to the
    // last used row of its columns, the rest as blank rows (a whole column is mostly those).
    Argument range(const Area& area) const;
    // The whole grid as CSV, every row padded with empty fields to the widest (at least one
    // row of one field).
    std::string csv() const;

private:
    struct Row {
        std::vector<Cell> cells;
        std::vector<State> states;
    };
    // Makes the row `width` cells long, counting the room it takes or gives back.
    void resize_row(Row& row, std::size_t width);
    // Ends the row at its last cell that is not free.
    void trim_row(Row& row);
    // Gives back the room of the cells taken back: every row trimmed, the empty rows below the
    // book's dropped.
    void give_back();
    std::vector<Row> rows_;
    std::size_t book_rows_ = 0;
    std::size_t columns_ = 0;
    // Per column: one past its last cell that is not free, or more (a take-back lowers it only
    // to the first row it cleared).
    std::vector<std::size_t> heights_;
    std::size_t room_ = 0, peak_room_ = 0, allocated_room_ = 0, cells_written_ = 0;
    // Cells taken back since the last give-back, and the room it left.
    std::size_t taken_back_ = 0, swept_room_ = 0;
};

// The most cells the evaluated sheet may span (rows x columns) when results grow it; a --caller
// range is held to it too.
constexpr std::size_t k_max_sheet_cells = std::size_t(1) << 24;

}  // namespace velquor::host::sheet
