// Evaluates a book's formulas row by row, left to right: resolves references (to the book as
// it stands, or to other CSV files beside it), calls the add-in, and spills each result right
// and down from its cell. A formula never answers from a cell that a later formula fills: one
// that read a cell which a later result then spills into is evaluated again as #VALUE!, with
// every formula after it.
#pragma once

#include <filesystem>
#include <map>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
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

    // Evaluates every formula, then writes one line per cell that failed, in the book's order.
    void run();
    // Every other sheet file the book asked for, as given to the file system (read or not).
    const std::vector<std::filesystem::path>& sheet_files() const { return sheet_files_; }

private:
    // What a formula gave when last evaluated, kept while it is taken back for an earlier
    // formula's sake: given again unless a cell it read may have changed meanwhile, so that a
    // formula is called again only where Excel would recalculate it.
    struct Outcome {
        Table cells;                  // what it wrote: its result, or its own cell's error
        std::optional<Area> placed;   // where the result went; none for an error in its own cell
        std::vector<Area> reads;
        std::vector<std::string> messages;
    };
    // One formula of the book, in the order of evaluation.
    struct Step {
        std::size_t row = 0, column = 0;
        std::string text;
        Grid::Extent before;              // what the grid spanned before it ran
        std::optional<Area> placed;       // the cells its result filled
        std::size_t first_read = 0;       // where its reads (the book's ranges it handed to the
                                          // add-in) begin in reads_
        std::vector<std::string> messages;
        std::string refusal;              // why it fails without a call, once found
        std::optional<Outcome> earlier;   // while it is taken back
    };

    void evaluate(Step& step);
    // Writes what the formula gave before once more; false when it must be evaluated again.
    bool give_again(Step& step, const Outcome& earlier);
    Table call(const Formula& formula, Step& step);
    // The current formula handed the add-in these cells of the book.
    void add_read(const Area& area);
    // Forgets the reads from the count on.
    void forget_reads(std::size_t count);
    // Formulas up to the current one that read a cell of the area a result has just filled
    // answered from a blank: each is refused, and evaluation goes back to the first of them.
    void refuse_readers_of(const Area& filled);
    // Takes back the results of steps first..last (keeping each one's outcome), so that
    // evaluation goes on from `first`.
    void undo(std::size_t first, std::size_t last);
    // `handed` counts the cells the formula has handed over so far; a range of the book itself
    // is added to `book_areas`.
    Argument resolve(const Reference& reference, std::size_t& handed, std::vector<Area>& book_areas);
    const Grid& sheet(const std::string& name);
    void place(std::size_t row, std::size_t column, Table result, const Formula& formula);
    // Throws #SPILL! when a result of that size at the cell would go beyond the sheet's edge or
    // stretch the written sheet too far.
    void require_room(std::size_t row, std::size_t column, std::size_t rows, std::size_t columns) const;
    void fail(Step& step, int code, const std::string& message);
    void note(Step& step, const std::string& message);

    Grid& book_;
    std::filesystem::path book_file_;
    AddIn& addin_;
    std::ostream& messages_;
    std::map<std::string, std::unique_ptr<Grid>> sheets_;  // by the name the formula gives
    std::vector<std::filesystem::path> sheet_files_;
    std::vector<Step> steps_;
    std::size_t current_ = 0;    // the step being evaluated
    std::size_t go_back_to_ = 0; // a step to evaluate again from, or none (the number of steps)
    std::vector<Area> changed_;  // cells whose value may differ from what an earlier outcome read
    // Every read of the steps evaluated so far, in their order, and for each tile of the sheet
    // (k_tile_rows by k_tile_columns cells) the reads that touch it: a result looks only at the
    // reads of the tiles it covers, so a book's evaluation does not grow with the square of its
    // formulas.
    struct Read {
        Area area;
        std::size_t step;
    };
    std::vector<Read> reads_;
    std::unordered_map<std::size_t, std::vector<std::uint32_t>> tiles_;  // only those touched
};

// The most cells the evaluated sheet may span (rows x columns) when results grow it; a --caller
// range is held to it too.
constexpr std::size_t k_max_sheet_cells = std::size_t(1) << 24;

// A legacy array formula's result in its range: cut where larger; where smaller, a single row
// or column repeated, else #N/A.
Table fit(const Table& result, std::size_t rows, std::size_t columns);

}  // namespace velquor::host::sheet
