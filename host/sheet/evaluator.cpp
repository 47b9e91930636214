#include "evaluator.h"

#include <algorithm>

#include "arguments.h"
#include "platform/xlcall.h"
#include "core/text_codec.h"
#include "system.h"

namespace velquor::host::sheet {

namespace {

// A formula that gives an error value instead of calling; the message goes to the log.
struct CellFailure {
    int code;
    std::string message;
};

// Excel's C interface has no #SPILL!: a spilled-over cell reaches the add-in as #VALUE!.
void hide_spill(Cell& cell) {
    if (auto* e = std::get_if<ErrorCode>(&cell); e && e->code == k_spill_error) e->code = xlerrValue;
}

std::string size_text(std::size_t rows, std::size_t columns) {
    return std::to_string(rows) + "x" + std::to_string(columns);
}

// 'other.csv'!B2:C3, or B2 for one cell of the book.
std::string cells_name(const std::string& sheet, const Area& area) {
    std::string name = sheet.empty() ? std::string() : "'" + sheet + "'!";
    name += cell_name(area.first_row, area.first_column);
    if (!area.single_cell()) name += ":" + cell_name(area.last_row, area.last_column);
    return name;
}

// Adds a range's cells to what the formula hands over so far; refuses a formula whose ranges
// would only exhaust memory.
void count_cells(std::size_t& cells, const Area& area, const std::string& name) {
    const std::size_t more = area.rows() * area.columns();
    cells += more;
    if (cells > k_max_formula_cells)
        throw CellFailure{xlerrValue, name + " holds " + std::to_string(more) +
                                          " cells; the ranges of one formula hold at most " +
                                          std::to_string(k_max_formula_cells) + " cells together"};
}

}  // namespace

Table fit(const Table& result, std::size_t rows, std::size_t columns) {
    Table out(rows, columns);
    for (std::size_t r = 0; r < rows; ++r) {
        // Excel repeats a result of one row down the range, and one of one column across it
        // (so a single value, a failure's message too, fills the whole range).
        const std::size_t from_row = result.rows == 1 ? 0 : r;
        for (std::size_t c = 0; c < columns; ++c) {
            const std::size_t from_column = result.columns == 1 ? 0 : c;
            out.at(r, c) = from_row < result.rows && from_column < result.columns ? result.at(from_row, from_column)
                                                                                  : Cell(ErrorCode{xlerrNA});
        }
    }
    return out;
}

Evaluator::Evaluator(Grid& book, const std::filesystem::path& book_file, AddIn& addin, std::ostream& messages)
    : book_(book), book_file_(book_file), addin_(addin), messages_(messages) {}

void Evaluator::run() {
    // The book's own formulas, row by row: spills hold values only.
    std::size_t formulas = 0;
    for (std::size_t r = 0; r < book_.rows(); ++r)
        for (std::size_t c = 0; c < book_.width(r); ++c) formulas += book_.state(r, c) == Grid::State::Formula;
    steps_.reserve(formulas);
    for (std::size_t r = 0; r < book_.rows(); ++r)
        for (std::size_t c = 0; c < book_.width(r); ++c)
            if (book_.state(r, c) == Grid::State::Formula) {
                Step& step = steps_.emplace_back();
                step.row = r;
                step.column = c;
                step.text = std::get<std::string>(book_.at(r, c));
            }
    go_back_to_ = steps_.size();
    for (std::size_t i = 0; i < steps_.size();) {
        Step& step = steps_[i];
        std::optional<Outcome> earlier = std::move(step.earlier);
        step.earlier.reset();
        step.before = book_.extent();
        step.placed.reset();
        step.first_read = reads_.size();
        step.messages.clear();
        current_ = i;
        if (!earlier || !give_again(step, *earlier)) {
            evaluate(step);
            if (earlier) {
                // Whoever read what it wrote before, or writes now, may see another value.
                const Area own{step.row, step.column, step.row, step.column};
                changed_.push_back(earlier->placed.value_or(own));
                changed_.push_back(step.placed.value_or(own));
            }
        }
        if (go_back_to_ == steps_.size()) {
            ++i;
            continue;
        }
        undo(go_back_to_, i);
        i = go_back_to_;
        go_back_to_ = steps_.size();
    }
    // Written once all is settled: a formula evaluated again says only what it finally gave.
    for (const Step& step : steps_)
        for (const std::string& line : step.messages) messages_ << line << std::endl;
}

namespace {
bool overlap(const Area& a, const Area& b) {
    return std::max(a.first_row, b.first_row) <= std::min(a.last_row, b.last_row) &&
           std::max(a.first_column, b.first_column) <= std::min(a.last_column, b.last_column);
}
}  // namespace

bool Evaluator::give_again(Step& step, const Outcome& earlier) {
    if (!step.refusal.empty()) return false;
    for (const Area& read : earlier.reads)
        for (const Area& area : changed_)
            if (overlap(read, area)) return false;
    if (!earlier.placed) {
        // Whether a result has room depends on the cells around it: a #SPILL! is found again.
        const Cell& error = earlier.cells.cells[0];
        if (auto* e = std::get_if<ErrorCode>(&error); e && e->code == k_spill_error) return false;
        book_.put(step.row, step.column, error);
    } else {
        try {
            place(step.row, step.column, earlier.cells, Formula{});
        } catch (const CellFailure&) {
            return false;  // it wrote nothing
        }
    }
    for (const Area& read : earlier.reads) add_read(read);
    step.messages = earlier.messages;
    return true;
}

void Evaluator::undo(std::size_t first, std::size_t last) {
    for (std::size_t i = first; i <= last; ++i) {
        Step& step = steps_[i];
        Outcome& kept = step.earlier.emplace();
        kept.cells = step.placed ? book_.read(*step.placed) : Table(book_.at(step.row, step.column));
        kept.placed = step.placed;
        // Its reads are those from its first to the next step's first.
        const std::size_t end = i < last ? steps_[i + 1].first_read : reads_.size();
        for (std::size_t r = step.first_read; r < end; ++r) kept.reads.push_back(reads_[r].area);
        kept.messages = std::move(step.messages);
        if (step.placed) book_.clear(*step.placed);
        book_.put_formula(step.row, step.column, step.text);
    }
    forget_reads(steps_[first].first_read);
    book_.shrink_to(steps_[first].before);
}

namespace {
constexpr std::size_t k_tile_rows = 1024, k_tile_columns = 64;
constexpr std::size_t k_tiles_across = k_max_columns / k_tile_columns;

// Calls visit(tile) for each tile the area touches.
template <class Visit>
void each_tile(const Area& area, Visit&& visit) {
    for (std::size_t r = area.first_row / k_tile_rows; r <= area.last_row / k_tile_rows; ++r)
        for (std::size_t c = area.first_column / k_tile_columns; c <= area.last_column / k_tile_columns; ++c)
            visit(r * k_tiles_across + c);
}
}  // namespace

void Evaluator::add_read(const Area& area) {
    const auto index = static_cast<std::uint32_t>(reads_.size());
    reads_.push_back(Read{area, current_});
    each_tile(area, [&](std::size_t tile) { tiles_[tile].push_back(index); });
}

void Evaluator::forget_reads(std::size_t count) {
    // The latest reads are last in each of their tiles.
    while (reads_.size() > count) {
        each_tile(reads_.back().area, [&](std::size_t tile) {
            auto found = tiles_.find(tile);
            found->second.pop_back();
            if (found->second.empty()) tiles_.erase(found);
        });
        reads_.pop_back();
    }
}

void Evaluator::refuse_readers_of(const Area& filled) {
    if (reads_.empty()) return;
    each_tile(filled, [&](std::size_t tile) {
        auto found = tiles_.find(tile);
        if (found == tiles_.end()) return;
        for (std::uint32_t index : found->second) {
            const Read& read = reads_[index];
            Step& reader = steps_[read.step];
            if (!reader.refusal.empty() || !overlap(read.area, filled)) continue;
            // No read holds the filling formula's own cell: it held a formula then, which fails.
            const std::string cell = cell_name(std::max(read.area.first_row, filled.first_row),
                                               std::max(read.area.first_column, filled.first_column));
            reader.refusal = read.step == current_
                                 ? cell + " is filled by the formula's own result, which it cannot read"
                                 : cell + " is filled by a later formula's result (formulas are evaluated row by "
                                          "row, left to right)";
            go_back_to_ = std::min(go_back_to_, read.step);
        }
    });
}

void Evaluator::note(Step& step, const std::string& message) {
    step.messages.push_back(text_codec::well_formed_utf8(message));
}

void Evaluator::fail(Step& step, int code, const std::string& message) {
    if (!message.empty()) note(step, "velquor: cell " + cell_name(step.row, step.column) + ": " + message);
    book_.put(step.row, step.column, ErrorCode{code});
}

void Evaluator::evaluate(Step& step) {
    const std::size_t row = step.row, column = step.column;
    const std::string& text = step.text;
    Formula formula;
    try {
        formula = parse_formula(text);
    } catch (const FormulaError& e) {
        return fail(step, xlerrValue, text + ": " + e.what());
    }
    if (formula.array_range &&
        (formula.array_range->first_row != row || formula.array_range->first_column != column))
        return fail(step, xlerrValue,
                    text + ": the range of an array formula begins at the formula's own cell " +
                        cell_name(row, column));
    try {
        Table result = call(formula, step);
        place(row, column, std::move(result), formula);
    } catch (const CellFailure& f) {
        fail(step, f.code, text + ": " + f.message);
        // Excel shows an array formula's error in every cell of its range (when the range is free).
        const Area* range = formula.array_range ? &*formula.array_range : nullptr;
        if (range && f.code != k_spill_error && range->rows() * range->columns() <= k_max_formula_cells) {
            try {
                place(row, column, Table(Cell(ErrorCode{f.code})), formula);
            } catch (const CellFailure&) {
            }
        }
    } catch (const std::exception& e) {
        // Out of memory, say: this cell fails, the rest of the book goes on.
        fail(step, xlerrValue, text + ": " + e.what());
    }
}

Table Evaluator::call(const Formula& formula, Step& step) {
    const std::size_t row = step.row, column = step.column;
    // An unknown name is #NAME? whatever its arguments hold.
    if (!addin_.find(formula.function))
        throw CellFailure{xlerrName, "no function named " + formula.function + " is registered"};
    if (!step.refusal.empty()) throw CellFailure{xlerrValue, step.refusal};
    std::size_t cells = 0;
    // The add-in widens a result to the caller's size: the array range counts first.
    if (formula.array_range) {
        const Area& range = *formula.array_range;
        count_cells(cells, range, "the array range " + cells_name("", range));
        // A result widened to a range the sheet has no room for would only be refused once made.
        require_room(row, column, range.rows(), range.columns());
    }
    std::vector<Argument> arguments;
    arguments.reserve(formula.arguments.size());
    std::vector<Area> book_areas;
    for (const FormulaArgument& a : formula.arguments)
        arguments.push_back(a.is_reference ? resolve(a.reference, cells, book_areas) : a.literal);
    // What the add-in answers from: a result that later fills one of these cells undoes it.
    for (const Area& area : book_areas) add_read(area);
    CallOptions options;
    if (formula.array_range) {
        options.caller_rows = formula.array_range->rows();
        options.caller_columns = formula.array_range->columns();
    }
    CallResult result = addin_.call(formula.function, arguments, options);
    using Outcome = CallResult::Outcome;
    switch (result.outcome) {
        case Outcome::Value:
        case Outcome::NoValue:
            // A refused "B" argument (Excel's #VALUE!) or no value (#NUM!), with the reason.
            if (!result.message.empty()) note(step, "velquor: cell " + cell_name(row, column) + ": " + result.message);
            return std::move(result.table);
        case Outcome::UnknownFunction: throw CellFailure{xlerrName, result.message};
        default: throw CellFailure{xlerrValue, result.message};
    }
}

const Grid& Evaluator::sheet(const std::string& name) {
    auto found = sheets_.find(name);
    if (found != sheets_.end()) return *found->second;
    std::filesystem::path file = book_file_.parent_path() / std::filesystem::u8path(name);
    std::error_code ec;
    if (std::filesystem::equivalent(file, book_file_, ec)) return book_;
    // Kept before reading: --out must not replace a file the book asked for, even one that
    // failed to read.
    if (std::find(sheet_files_.begin(), sheet_files_.end(), file) == sheet_files_.end()) sheet_files_.push_back(file);
    CsvRows rows;
    try {
        // A folder, a pipe or a device is no sheet (reading one could block or never end).
        const auto type = std::filesystem::status(file, ec).type();
        if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular)
            throw RefusedFile("cannot read " + system::utf8_path(file) + ": not a regular file");
        rows = read_csv_rows(system::utf8_path(file));
        require_within_sheet(system::utf8_path(file), rows.size(), widest_row(rows));
    } catch (const std::exception& e) {
        throw CellFailure{xlerrRef, std::string(e.what()) + " (another sheet is a CSV file in the book's folder)"};
    }
    return *sheets_.emplace(name, std::make_unique<Grid>(std::move(rows))).first->second;
}

Argument Evaluator::resolve(const Reference& reference, std::size_t& handed, std::vector<Area>& book_areas) {
    const Grid& grid = reference.sheet.empty() ? book_ : sheet(reference.sheet);
    if (&grid == &book_) book_areas.push_back(reference.area);
    const Area& area = reference.area;
    count_cells(handed, area, cells_name(reference.sheet, area));
    std::size_t r = 0, c = 0;
    if (grid.find_formula(area, r, c)) {
        std::string where = cells_name(reference.sheet, Area{r, c, r, c});
        throw CellFailure{xlerrValue, &grid == &book_
                                          ? where + " holds a formula not evaluated yet (formulas are evaluated "
                                                    "row by row, left to right)"
                                          : where + " holds a formula; only the book's formulas are evaluated"};
    }
    if (area.single_cell()) {
        const Cell& cell = grid.at(area.first_row, area.first_column);
        // A blank cell arrives as a blank, not as a left-out argument.
        if (std::holds_alternative<std::monostate>(cell)) return Argument::array(Table(1, 1));
        Argument single = Argument::value(cell);
        hide_spill(single.table.cells[0]);
        return single;
    }
    Argument range = grid.range(area);
    for (Cell& cell : range.table.cells) hide_spill(cell);
    return range;
}

void Evaluator::require_room(std::size_t row, std::size_t column, std::size_t rows, std::size_t columns) const {
    if (row + rows > k_max_rows || column + columns > k_max_columns)
        throw CellFailure{k_spill_error, "the result (" + size_text(rows, columns) + ") would go beyond the sheet's edge"};
    // The sheet is written whole, rows by its widest row: results may not stretch it without bound.
    const std::size_t rows_after = std::max(book_.rows(), row + rows);
    const std::size_t columns_after = std::max(book_.columns(), column + columns);
    if ((rows_after > book_.rows() || columns_after > book_.columns()) && rows_after * columns_after > k_max_sheet_cells)
        throw CellFailure{k_spill_error, "the result (" + size_text(rows, columns) + ") would stretch the sheet to " +
                                             size_text(rows_after, columns_after) + ", more than " +
                                             std::to_string(k_max_sheet_cells) + " cells"};
}

void Evaluator::place(std::size_t row, std::size_t column, Table result, const Formula& formula) {
    // An array formula's result takes its range's size: checked before it is made that size.
    const Area* range = formula.array_range ? &*formula.array_range : nullptr;
    const std::size_t rows = range ? range->rows() : result.rows, columns = range ? range->columns() : result.columns;
    require_room(row, column, rows, columns);
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < columns; ++c)
            if ((r || c) && book_.state(row + r, column + c) != Grid::State::Free)
                throw CellFailure{k_spill_error, "the result (" + size_text(rows, columns) + ") would cover " +
                                                  cell_name(row + r, column + c) + ", which is filled"};
    if (range) result = fit(result, rows, columns);
    const Area placed{row, column, row + rows - 1, column + columns - 1};
    steps_[current_].placed = placed;
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < columns; ++c) book_.put(row + r, column + c, std::move(result.at(r, c)));
    if (rows * columns > 1) refuse_readers_of(placed);
}

}  // namespace velquor::host::sheet
