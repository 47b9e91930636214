// Evaluates a book's formulas row by row, left to right: resolves references (to the book as
// it stands, or to other CSV files beside it), calls the add-in, and spills each result right
// and down from its cell.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "addin.h"
#include "arguments.h"
#include "formula.h"
#include "grid.h"

namespace velquor::host::sheet {

class Evaluator {
public:
    // `book_file` names the book (other sheets are found beside it); `messages` receives one
    // line per cell that fails.
    Evaluator(Grid& book, const std::filesystem::path& book_file, AddIn& addin, std::ostream& messages);

    void run();
    // Every other sheet file the book asked for, as given to the file system (read or not).
    const std::vector<std::filesystem::path>& sheet_files() const { return sheet_files_; }

private:
    void evaluate(std::size_t row, std::size_t column);
    Table call(const Formula& formula, std::size_t row, std::size_t column);
    // `handed` counts the cells the formula has handed over so far.
    Argument resolve(const Reference& reference, std::size_t& handed);
    const Grid& sheet(const std::string& name);
    void place(std::size_t row, std::size_t column, Table result, const Formula& formula);
    // Throws #SPILL! when a result of that size at the cell would go beyond the sheet's edge or
    // stretch the written sheet too far.
    void require_room(std::size_t row, std::size_t column, std::size_t rows, std::size_t columns) const;
    void fail(std::size_t row, std::size_t column, int code, const std::string& message);

    Grid& book_;
    std::filesystem::path book_file_;
    AddIn& addin_;
    std::ostream& messages_;
    std::map<std::string, std::unique_ptr<Grid>> sheets_;  // by the name the formula gives
    std::vector<std::filesystem::path> sheet_files_;
};

// The most cells the evaluated sheet may span (rows x columns) when results grow it.
constexpr std::size_t k_max_sheet_cells = std::size_t(1) << 24;

// A legacy array formula's result in its range: cut where larger; where smaller, a single row
// or column repeated, else #N/A.
Table fit(const Table& result, std::size_t rows, std::size_t columns);

}  // namespace velquor::host::sheet
