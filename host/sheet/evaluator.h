// Evaluates a book's formulas row by row, left to right: resolves references (to the book as
// it stands, or to other CSV files beside it), calls the add-in, and spills each result right
// and down from its cell.
//
// A formula never answers from a cell that a later formula fills. One that reads a later
// formula's cell fails as it reads. One that read a cell which a later formula's result then
// covers (or its own result does) is refused for good: it is evaluated again as #VALUE!, and so
// is every formula after it whose cells changed, earliest first, so that the sheet ends as the
// book evaluated in its order from the start with the refused formulas failing. A formula none
// of whose cells changed keeps what it gave without a call (a model is not built again); a later
// result lying where an earlier formula's result now goes gives way.
//
// What that costs:
// - A book in which no formula reads a cell that a later one fills is evaluated in one pass, as
//   without the rule: beyond the grid, each formula's text, place and result size are kept, and
//   only the ranges that held a free cell when read are indexed.
// - From the first refusal on, every range read, every spilled result and the area every blocked
//   result would cover are indexed (AreaIndex), where a lookup costs about what it finds.
// - A formula is evaluated once, and again when it is refused (once) or when a cell it read, or
//   one its result would cover, changes. An evaluation costs the formula's own work (the cells it
//   hands over and gets back, the add-in's call) and O(log n) of the book's; one whose result
//   changes also visits the formulas that read it (they run again). A formula evaluated again that
//   places the same values where it had placed them visits none of its readers.
// - So n formulas cost O(n log n) in any order, as long as a refusal changes what a bounded
//   number of formulas read: each refusal evaluates again the formulas whose cells changed, so a
//   refusal that changes a long chain of later results pays for that chain each time.
// - The bound on the sheet's size counts the book and the results the sheet holds now: a result
//   taken back no longer counts, and gives its cells back (Grid::clear), so the memory held is
//   the sheet as it stands and the formula being evaluated, with the room of what was taken
//   back since the grid last gave its spare room back. That sweep comes once the cells taken
//   back reach a quarter of the grid's room (or its room has grown by twice the sheet's bound),
//   so a result taken back and placed again costs about the cells it writes, not the width of
//   the rows it ends, and the sweeps cost about what was taken back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "addin.h"
#include "area_index.h"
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
    // One formula of the book, in the order of evaluation (kept small: a book may hold millions).
    struct Step {
        std::uint64_t text : 40;      // where its text begins in texts_ (it ends where the next one's begins)
        std::uint64_t column : 16;
        std::uint64_t flags : 8;
        std::uint32_t row;
        // What it wrote from its cell, rows x columns (1 x 1: its cell alone); when Blocked, the
        // size its result would have had.
        std::uint32_t rows;
        std::uint16_t columns;
        // Counts the times what it read and wrote were taken back: index entries and messages of
        // an earlier count are stale.
        std::uint32_t generation;
    };
    enum Flag : std::uint8_t {
        Evaluated = 1,
        Queued = 2,      // waits to be evaluated again
        Refused = 4,     // read a cell a later result covers: #VALUE! from now on
        Handed = 8,      // its last evaluation handed the add-in its ranges of the book
        Indexed = 16,    // those ranges are in reads_
        Blocked = 32,    // its result found cells of its area filled (#SPILL!)
        ArrayFormula = 64,
    };
    // What reads_ keeps: the book's ranges a formula handed over, and the area a result of a
    // Blocked formula would have covered.
    enum Kind : std::uint8_t { ReadKind, WouldCoverKind };
    struct Refusal {
        std::uint32_t step, by;  // by: the formula whose result covers the cell (the step itself too)
        std::uint32_t row;
        std::uint16_t column;
    };
    struct Message {
        std::uint32_t step, generation;
        std::string line;
    };

    void collect_steps();
    void evaluate(std::uint32_t index);
    // `again`: the step was evaluated before (a later formula may have written since).
    Table call(const Formula& formula, std::uint32_t index, bool again);
    // `handed` counts the cells the formula has handed over so far; a range of the book itself
    // is added to `book_areas`.
    Argument resolve(const Reference& reference, std::uint32_t index, std::size_t& handed,
                     std::vector<Area>& book_areas);
    const Grid& sheet(const std::string& name);
    bool is_book(const Reference& reference) { return reference.sheet.empty() || &sheet(reference.sheet) == &book_; }
    void place(std::uint32_t index, Table result, const Formula& formula);
    // Throws #SPILL! when the step's result over the area would go beyond the sheet's edge or
    // stretch the sheet as it stands too far. Returns the later formulas whose results lie in the
    // area: they give way when it is placed, so the sheet is counted without them.
    std::vector<std::uint32_t> require_room(std::uint32_t index, const Area& area);
    // What the sheet spans now: the book, and the results it holds but those leaving.
    Grid::Extent held_extent(const std::vector<std::uint32_t>& leaving) const;
    // Counts (+1) or forgets (-1) what the step wrote, where it reaches beyond the book.
    void count_written(const Step& step, int delta);
    void fail(std::uint32_t index, int code, const std::string& message);
    // An array formula's error fills its range.
    void fill_array_range(std::uint32_t index, int code, const Formula& formula);
    void note(std::uint32_t index, const std::string& message);

    // The first cell of the area, row by row, that holds a formula at or after the step's own
    // (not evaluated yet, as formulas run in order).
    std::optional<std::pair<std::size_t, std::size_t>> first_formula_from(const Area& area, std::uint32_t index) const;
    // The area of a step's result (rows x columns from its cell), written or blocked.
    static Area result_area(const Step& step);
    // The area a step wrote: its result, or its cell alone.
    Area written(const Step& step) const;
    // The cells of an area from a step's cell beyond that cell: its first row right of it, and
    // the rows below (either may be empty).
    static std::vector<Area> beyond_own_cell(const Area& area);
    // Takes back what the step wrote beyond its own cell, and forgets what it read.
    void take_back(std::uint32_t index);
    // The step's result has filled the area (not merely placed again as it was): formulas up to
    // it that read a cell there are refused (and from then on everything is indexed).
    void filled(const Area& area, std::uint32_t index);
    // Cells of the area the step wrote are no longer what they were: later formulas that read
    // one, or would cover one, are evaluated again.
    void changed(const Area& area, std::uint32_t index);
    void queue(std::uint32_t index);
    // From the first refusal on, every range read and every spilled result is indexed.
    void index_everything();
    void index_reads(std::uint32_t index, const std::vector<Area>& areas);
    // Whether an index entry is still what its step read or wrote.
    auto is_current() const {
        return [this](const AreaIndex::Entry& e) { return steps_[e.owner].generation == e.generation; };
    }
    std::string_view text_of(std::uint32_t index) const;
    void write_messages();

    Grid& book_;
    std::filesystem::path book_file_;
    AddIn& addin_;
    std::ostream& messages_;
    std::map<std::string, const Grid*> sheet_names_;  // by the name the formula gives
    std::vector<std::unique_ptr<Grid>> sheets_;
    std::vector<std::filesystem::path> sheet_files_;

    std::vector<Step> steps_;
    std::string texts_;
    // The steps of each column, by row (for the formulas a range holds): column_steps_ from
    // column_start_[c] to column_start_[c + 1].
    std::vector<std::uint32_t> column_start_, column_steps_;
    Grid::Extent book_extent_;
    std::size_t frontier_ = 0;  // the steps before it have been evaluated
    std::priority_queue<std::uint32_t, std::vector<std::uint32_t>, std::greater<>> queue_;
    bool everything_indexed_ = false;
    AreaIndex reads_;   // what formulas read (every range once indexed; before, those holding a free cell)
    AreaIndex spills_;  // results of more than one cell, once indexed
    std::vector<Refusal> refusals_;
    // How many written results end at each row (one past their last) beyond the book's rows, and
    // at each column beyond its columns: the sheet spans the book and the last of each.
    std::map<std::uint32_t, std::uint32_t> row_ends_, column_ends_;
    std::vector<Message> notes_;
    std::size_t notes_tidy_at_ = std::size_t(1) << 16;
};

// A legacy array formula's result in its range: cut where larger; where smaller, a single row
// or column repeated, else #N/A.
Table fit(const Table& result, std::size_t rows, std::size_t columns);

}  // namespace velquor::host::sheet
