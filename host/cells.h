// The host's own values: what a worksheet cell holds, rectangular tables of them, and the
// arguments of one call. Texts are UTF-8 here; they cross to the add-in as UTF-16.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace velquor::host {

struct ErrorCode {
    int code;
    bool operator==(const ErrorCode& o) const { return code == o.code; }
};

// Empty (a blank cell), a number, a text, a boolean or an error value.
using Cell = std::variant<std::monostate, double, std::string, bool, ErrorCode>;

struct Table {
    std::size_t rows = 0;
    std::size_t columns = 0;
    std::vector<Cell> cells;  // row by row

    Table() = default;
    Table(std::size_t r, std::size_t c) : rows(r), columns(c), cells(r * c) {}
    explicit Table(Cell single) : rows(1), columns(1) { cells.push_back(std::move(single)); }
    Cell& at(std::size_t r, std::size_t c) { return cells[r * columns + c]; }
    const Cell& at(std::size_t r, std::size_t c) const { return cells[r * columns + c]; }
    bool operator==(const Table& o) const { return rows == o.rows && columns == o.columns && cells == o.cells; }
};

class CsvRange;

// One argument of a call: left out, one value, or an array (an array constant or a range).
struct Argument {
    enum class Kind { Missing, Value, Array };
    Kind kind = Kind::Missing;
    Table table;  // 1 x 1 for a value
    // A range read from a file is kept as its text instead of a table, until handed over.
    std::shared_ptr<const CsvRange> file;
    // Rows of blank cells below the table, handed over after it: a range reaching below the
    // rows its sheet uses (a whole column is 1,048,576 rows) holds only its used rows here.
    std::size_t blank_rows = 0;

    static Argument missing() { return Argument{}; }
    static Argument value(Cell c) { return Argument{Kind::Value, Table(std::move(c)), nullptr}; }
    static Argument array(Table t, std::size_t blank_rows = 0) {
        return Argument{Kind::Array, std::move(t), nullptr, blank_rows};
    }
    static Argument range(std::shared_ptr<const CsvRange> f) { return Argument{Kind::Array, Table(), std::move(f)}; }
};

}  // namespace velquor::host
