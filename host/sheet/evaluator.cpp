#include "evaluator.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "arguments.h"
#include "platform/xlcall.h"
#include "core/text_codec.h"
#include "system.h"

namespace velquor::host::sheet {

namespace {

// A formula that gives an error value instead of calling; the message goes to the log. A
// refused formula's message is made when the log is written.
struct CellFailure {
    int code;
    std::string message;
    bool refused = false;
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

bool same_area(const Area& a, const Area& b) {
    return a.first_row == b.first_row && a.first_column == b.first_column && a.last_row == b.last_row &&
           a.last_column == b.last_column;
}

// Numbers bit for bit: -0 is written, and read by a formula, otherwise than 0.
bool same_cell(const Cell& a, const Cell& b) {
    if (a.index() != b.index()) return false;
    if (auto* x = std::get_if<double>(&a)) {
        const double y = std::get<double>(b);
        return std::memcmp(x, &y, sizeof y) == 0;
    }
    return a == b;
}

// The first cell of both areas, row by row (they overlap).
std::pair<std::size_t, std::size_t> first_common_cell(const Area& a, const Area& b) {
    return {std::max(a.first_row, b.first_row), std::max(a.first_column, b.first_column)};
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
    collect_steps();
    for (;;) {
        // The earliest formula waiting to be evaluated again goes before the next new one: the
        // book is evaluated as in its order.
        std::uint32_t index;
        if (!queue_.empty()) {
            index = queue_.top();
            queue_.pop();
            steps_[index].flags &= ~Queued;
        } else if (frontier_ < steps_.size()) {
            index = static_cast<std::uint32_t>(frontier_++);
        } else {
            break;
        }
        evaluate(index);
    }
    if (everything_indexed_) {
        // Results taken back leave the grid's width as it grew: the sheet spans the book and
        // the results it holds now.
        book_.shrink_to(held_extent({}));
    }
    // Written once all is settled: a formula evaluated again says only what it finally gave.
    write_messages();
    // What the sheet no longer needs goes before it is written out.
    steps_ = {};
    texts_ = {};
    column_start_ = {};
    column_steps_ = {};
    reads_ = AreaIndex();
    spills_ = AreaIndex();
    refusals_ = {};
    notes_ = {};
    sheets_.clear();
    sheet_names_.clear();
}

void Evaluator::collect_steps() {
    // The book's own formulas, row by row (spills hold values only), their texts kept apart: a
    // formula's cell holds its result once evaluated.
    std::size_t formulas = 0, bytes = 0, widest = 0;
    book_.each_formula([&](std::size_t, std::size_t column, const std::string& text) {
        ++formulas;
        bytes += text.size();
        widest = std::max(widest, column + 1);
    });
    book_extent_ = book_.extent();
    steps_.reserve(formulas);
    texts_.reserve(bytes);
    column_start_.assign(widest + 1, 0);
    book_.each_formula([&](std::size_t row, std::size_t column, std::string& text) {
        Step step{};
        step.text = texts_.size();
        step.column = column;
        step.row = static_cast<std::uint32_t>(row);
        step.rows = 1;
        step.columns = 1;
        if (text.compare(0, 2, "{=") == 0) step.flags |= ArrayFormula;
        texts_ += text;
        std::string().swap(text);
        steps_.push_back(step);
        ++column_start_[column];
    });
    // Each column's steps in order of rows, as the book's order has them.
    std::uint32_t start = 0;
    for (std::uint32_t& count : column_start_) {
        const std::uint32_t n = count;
        count = start;
        start += n;
    }
    column_steps_.resize(formulas);
    std::vector<std::uint32_t> next(column_start_.begin(), column_start_.end() - 1);
    for (std::uint32_t i = 0; i < steps_.size(); ++i) column_steps_[next[steps_[i].column]++] = i;
}

std::string_view Evaluator::text_of(std::uint32_t index) const {
    const std::size_t begin = steps_[index].text;
    const std::size_t end = index + 1 < steps_.size() ? steps_[index + 1].text : texts_.size();
    return std::string_view(texts_).substr(begin, end - begin);
}

Area Evaluator::result_area(const Step& step) {
    return Area{step.row, step.column, step.row + step.rows - 1u, step.column + step.columns - 1u};
}

Area Evaluator::written(const Step& step) const {
    if (step.flags & Blocked) return Area{step.row, step.column, step.row, step.column};
    return result_area(step);
}

std::vector<Area> Evaluator::beyond_own_cell(const Area& area) {
    std::vector<Area> parts;
    if (area.columns() > 1)
        parts.push_back(Area{area.first_row, area.first_column + 1, area.first_row, area.last_column});
    if (area.rows() > 1) parts.push_back(Area{area.first_row + 1, area.first_column, area.last_row, area.last_column});
    return parts;
}

void Evaluator::evaluate(std::uint32_t index) {
    Step& step = steps_[index];
    const bool again = step.flags & Evaluated;
    step.flags |= Evaluated;
    // What it wrote before: formulas that read it run again only if it changes.
    Area before_area;
    Table before;
    if (again) {
        before_area = written(step);
        before = book_.read(before_area);
        take_back(index);
    }
    const std::string_view text = text_of(index);
    if ((step.flags & Refused) && !(step.flags & ArrayFormula)) {
        // It called its function once, so the name is known; its message is made when the log
        // is written (a book may refuse a million of them).
        fail(index, xlerrValue, std::string());
    } else try {
        const Formula formula = parse_formula(text);
        if (formula.array_range &&
            (formula.array_range->first_row != step.row || formula.array_range->first_column != step.column)) {
            fail(index, xlerrValue,
                 std::string(text) + ": the range of an array formula begins at the formula's own cell " +
                     cell_name(step.row, step.column));
        } else if (step.flags & Refused) {
            fail(index, xlerrValue, std::string());
            fill_array_range(index, xlerrValue, formula);
        } else {
            try {
                Table result = call(formula, index, again);
                place(index, std::move(result), formula);
            } catch (const CellFailure& f) {
                fail(index, f.code, f.refused ? std::string() : std::string(text) + ": " + f.message);
                if (f.code != k_spill_error) fill_array_range(index, f.code, formula);
            }
        }
    } catch (const FormulaError& e) {
        fail(index, xlerrValue, std::string(text) + ": " + e.what());
    } catch (const std::exception& e) {
        // Out of memory, say: this cell fails, the rest of the book goes on.
        fail(index, xlerrValue, std::string(text) + ": " + e.what());
    }
    // A result placed again as it was, where it was, changes nothing for anyone: no formula can
    // have read its area in between, and those that had were dealt with when it was first placed.
    const Area after_area = written(step);
    bool same = again && same_area(before_area, after_area);
    for (std::size_t r = 0; same && r < before.rows; ++r)
        for (std::size_t c = 0; same && c < before.columns; ++c)
            same = same_cell(before.at(r, c), book_.at(before_area.first_row + r, before_area.first_column + c));
    if (same) return;
    if (after_area.rows() * after_area.columns() > 1) filled(after_area, index);
    if (again) {
        changed(before_area, index);
        if (!same_area(before_area, after_area)) changed(after_area, index);
    }
}

void Evaluator::fill_array_range(std::uint32_t index, int code, const Formula& formula) {
    // Excel shows an array formula's error in every cell of its range (when the range is free).
    const Area* range = formula.array_range ? &*formula.array_range : nullptr;
    if (!range || range->rows() * range->columns() > k_max_formula_cells) return;
    try {
        place(index, Table(Cell(ErrorCode{code})), formula);
    } catch (const CellFailure&) {
    }
}

void Evaluator::take_back(std::uint32_t index) {
    Step& step = steps_[index];
    // Its own cell stays the formula's; the cells its result spilled into are free again.
    for (const Area& spilled : beyond_own_cell(written(step))) book_.clear(spilled);
    count_written(step, -1);
    step.rows = 1;
    step.columns = 1;
    step.flags &= ~(Handed | Indexed | Blocked);
    ++step.generation;
}

void Evaluator::queue(std::uint32_t index) {
    Step& step = steps_[index];
    if (step.flags & Queued) return;
    step.flags |= Queued;
    queue_.push(index);
}

void Evaluator::filled(const Area& area, std::uint32_t index) {
    if (reads_.empty()) return;
    // Each reader up to this formula is refused, naming the first cell it read here.
    const std::size_t first_new = refusals_.size();
    reads_.overlapping(area, is_current(), [&](const AreaIndex::Entry& e) {
        if (e.kind != ReadKind || e.owner > index || (steps_[e.owner].flags & Refused)) return;
        const auto [row, column] = first_common_cell(e.area(), area);
        refusals_.push_back(Refusal{e.owner, index, static_cast<std::uint32_t>(row), static_cast<std::uint16_t>(column)});
    });
    if (refusals_.size() == first_new) return;
    // A reader found through several of its ranges names the first cell.
    const auto in_order = [](const Refusal& a, const Refusal& b) {
        return std::tie(a.step, a.row, a.column) < std::tie(b.step, b.row, b.column);
    };
    const auto found = refusals_.begin() + static_cast<std::ptrdiff_t>(first_new);
    if (!std::is_sorted(found, refusals_.end(), in_order)) std::sort(found, refusals_.end(), in_order);
    refusals_.erase(std::unique(found, refusals_.end(),
                                [](const Refusal& a, const Refusal& b) { return a.step == b.step; }),
                    refusals_.end());
    for (std::size_t k = first_new; k < refusals_.size(); ++k) {
        steps_[refusals_[k].step].flags |= Refused;
        queue(refusals_[k].step);
    }
    index_everything();
}

void Evaluator::changed(const Area& area, std::uint32_t index) {
    if (reads_.empty()) return;
    reads_.overlapping(area, is_current(), [&](const AreaIndex::Entry& e) {
        if (e.owner > index) queue(e.owner);
    });
}

void Evaluator::index_reads(std::uint32_t index, const std::vector<Area>& areas) {
    Step& step = steps_[index];
    for (const Area& area : areas) reads_.add(area, index, step.generation, ReadKind);
    step.flags |= Indexed;
    reads_.tidy(is_current());
}

void Evaluator::index_everything() {
    if (everything_indexed_) return;
    everything_indexed_ = true;
    // The steps evaluated so far (the one being evaluated among them): their spilled results,
    // the areas their blocked results would cover, and the ranges they read that held no free
    // cell, read again from their texts (which parsed then).
    for (std::uint32_t k = 0; k < frontier_; ++k) {
        const Step& step = steps_[k];
        const Area result = result_area(step);
        if (step.flags & Blocked) reads_.add(result, k, step.generation, WouldCoverKind);
        else if (step.rows > 1 || step.columns > 1) spills_.add(result, k, step.generation, 0);
        if ((step.flags & Handed) && !(step.flags & Indexed)) {
            const Formula formula = parse_formula(text_of(k));
            std::vector<Area> areas;
            for (const FormulaArgument& a : formula.arguments)
                if (a.is_reference && is_book(a.reference)) areas.push_back(a.reference.area);
            index_reads(k, areas);
        }
    }
}

void Evaluator::note(std::uint32_t index, const std::string& message) {
    notes_.push_back(Message{index, steps_[index].generation, text_codec::well_formed_utf8(message)});
    // Lines of evaluations taken back go once they are the most.
    if (notes_.size() >= notes_tidy_at_) {
        notes_.erase(std::remove_if(notes_.begin(), notes_.end(),
                                    [this](const Message& m) { return steps_[m.step].generation != m.generation; }),
                     notes_.end());
        notes_tidy_at_ = std::max(notes_tidy_at_, 2 * notes_.size());
    }
}

void Evaluator::fail(std::uint32_t index, int code, const std::string& message) {
    const Step& step = steps_[index];
    if (!message.empty()) note(index, "velquor: cell " + cell_name(step.row, step.column) + ": " + message);
    book_.put(step.row, step.column, ErrorCode{code});
}

Table Evaluator::call(const Formula& formula, std::uint32_t index, bool again) {
    Step& step = steps_[index];
    const std::size_t row = step.row, column = step.column;
    // An unknown name is #NAME? whatever its arguments hold.
    if (!addin_.find(formula.function))
        throw CellFailure{xlerrName, "no function named " + formula.function + " is registered"};
    std::size_t cells = 0;
    // The add-in widens a result to the caller's size: the array range counts first.
    if (formula.array_range) {
        const Area& range = *formula.array_range;
        count_cells(cells, range, "the array range " + cells_name("", range));
        // A result widened to a range the sheet has no room for would only be refused once made.
        require_room(index, range);
    }
    std::vector<Argument> arguments;
    arguments.reserve(formula.arguments.size());
    std::vector<Area> book_areas;
    for (const FormulaArgument& a : formula.arguments)
        arguments.push_back(a.is_reference ? resolve(a.reference, index, cells, book_areas) : a.literal);
    if (again) {
        // Evaluated again, it may find a later formula's result where it reads: in the book's
        // order that result covers the cell after it read it blank. Refused without a call.
        std::optional<std::tuple<std::size_t, std::size_t, std::uint32_t>> first;
        for (const Area& area : book_areas)
            spills_.overlapping(area, is_current(), [&](const AreaIndex::Entry& e) {
                if (e.owner <= index) return;
                const auto [r, c] = first_common_cell(area, e.area());
                if (!first || std::make_tuple(r, c, e.owner) < *first) first = std::make_tuple(r, c, e.owner);
            });
        if (first) {
            step.flags |= Refused;
            refusals_.push_back(Refusal{index, std::get<2>(*first), static_cast<std::uint32_t>(std::get<0>(*first)),
                                        static_cast<std::uint16_t>(std::get<1>(*first))});
            throw CellFailure{xlerrValue, std::string(), true};
        }
    }
    // What the add-in answers from: a result that later fills one of these cells refuses it.
    // Before the first refusal only ranges with a free cell can be filled later.
    step.flags |= Handed;
    if (everything_indexed_) {
        index_reads(index, book_areas);
    } else {
        for (const Area& area : book_areas)
            if (book_.any_free(area)) {
                index_reads(index, book_areas);
                break;
            }
    }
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
            if (!result.message.empty()) note(index, "velquor: cell " + cell_name(row, column) + ": " + result.message);
            return std::move(result.table);
        case Outcome::UnknownFunction: throw CellFailure{xlerrName, result.message};
        default: throw CellFailure{xlerrValue, result.message};
    }
}

const Grid& Evaluator::sheet(const std::string& name) {
    auto found = sheet_names_.find(name);
    if (found != sheet_names_.end()) return *found->second;
    std::filesystem::path file = book_file_.parent_path() / std::filesystem::u8path(name);
    std::error_code ec;
    if (std::filesystem::equivalent(file, book_file_, ec)) return *sheet_names_.emplace(name, &book_).first->second;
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
    sheets_.push_back(std::make_unique<Grid>(std::move(rows)));
    return *sheet_names_.emplace(name, sheets_.back().get()).first->second;
}

std::optional<std::pair<std::size_t, std::size_t>> Evaluator::first_formula_from(const Area& area,
                                                                                 std::uint32_t index) const {
    const Step& own = steps_[index];
    std::optional<std::pair<std::size_t, std::size_t>> first;
    const std::size_t last_column = std::min<std::size_t>(area.last_column + 1, column_start_.size() - 1);
    for (std::size_t c = area.first_column; c < last_column; ++c) {
        const auto begin = column_steps_.begin() + column_start_[c], end = column_steps_.begin() + column_start_[c + 1];
        // Left of the step's own column its row holds earlier formulas; from it on, its own and later ones.
        const std::size_t from = std::max<std::size_t>(area.first_row, c < own.column ? own.row + 1u : own.row);
        const auto found = std::lower_bound(begin, end, from,
                                            [this](std::uint32_t s, std::size_t row) { return steps_[s].row < row; });
        if (found == end || steps_[*found].row > area.last_row) continue;
        // Columns go left to right: a later column wins only with an earlier row.
        if (!first || steps_[*found].row < first->first) first = std::make_pair(std::size_t(steps_[*found].row), c);
    }
    return first;
}

Argument Evaluator::resolve(const Reference& reference, std::uint32_t index, std::size_t& handed,
                            std::vector<Area>& book_areas) {
    const Grid& grid = reference.sheet.empty() ? book_ : sheet(reference.sheet);
    const Area& area = reference.area;
    count_cells(handed, area, cells_name(reference.sheet, area));
    if (&grid == &book_) {
        book_areas.push_back(area);
        if (const auto formula = first_formula_from(area, index))
            throw CellFailure{xlerrValue, cells_name(reference.sheet, Area{formula->first, formula->second,
                                                                            formula->first, formula->second}) +
                                              " holds a formula not evaluated yet (formulas are evaluated "
                                              "row by row, left to right)"};
    } else {
        std::size_t r = 0, c = 0;
        if (grid.find_formula(area, r, c))
            throw CellFailure{xlerrValue, cells_name(reference.sheet, Area{r, c, r, c}) +
                                              " holds a formula; only the book's formulas are evaluated"};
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

std::vector<std::uint32_t> Evaluator::require_room(std::uint32_t index, const Area& area) {
    const std::size_t rows = area.rows(), columns = area.columns();
    if (area.last_row >= k_max_rows || area.last_column >= k_max_columns)
        throw CellFailure{k_spill_error, "the result (" + size_text(rows, columns) + ") would go beyond the sheet's edge"};
    // Results of later formulas give way: in the book's order they come after this one. Only a
    // formula evaluated again can find one.
    std::vector<std::uint32_t> giving_way;
    if (rows * columns > 1 && everything_indexed_)
        spills_.overlapping(area, is_current(), [&](const AreaIndex::Entry& e) {
            if (e.owner > index) giving_way.push_back(e.owner);
        });
    // The sheet is written whole, rows by its widest row: results may not stretch it without bound.
    const Grid::Extent sheet = held_extent(giving_way);
    const std::size_t rows_after = std::max(sheet.rows, area.last_row + 1);
    const std::size_t columns_after = std::max(sheet.columns, area.last_column + 1);
    if ((rows_after > sheet.rows || columns_after > sheet.columns) && rows_after * columns_after > k_max_sheet_cells)
        throw CellFailure{k_spill_error, "the result (" + size_text(rows, columns) + ") would stretch the sheet to " +
                                             size_text(rows_after, columns_after) + ", more than " +
                                             std::to_string(k_max_sheet_cells) + " cells"};
    return giving_way;
}

Grid::Extent Evaluator::held_extent(const std::vector<std::uint32_t>& leaving) const {
    // The last end reached by a result other than those leaving (each is counted once).
    const auto last_end = [&](const std::map<std::uint32_t, std::uint32_t>& ends, auto end_of) -> std::size_t {
        for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
            std::size_t held = end->second;
            for (std::uint32_t k : leaving)
                if (end_of(written(steps_[k])) == end->first) --held;
            if (held) return end->first;
        }
        return 0;
    };
    Grid::Extent extent = book_extent_;
    extent.rows = std::max(extent.rows, last_end(row_ends_, [](const Area& a) { return a.last_row + 1; }));
    extent.columns = std::max(extent.columns, last_end(column_ends_, [](const Area& a) { return a.last_column + 1; }));
    return extent;
}

void Evaluator::count_written(const Step& step, int delta) {
    const Area area = written(step);
    const auto count = [delta](std::map<std::uint32_t, std::uint32_t>& ends, std::size_t end) {
        std::uint32_t& n = ends[static_cast<std::uint32_t>(end)];
        n += static_cast<std::uint32_t>(delta);
        if (!n) ends.erase(static_cast<std::uint32_t>(end));
    };
    if (area.last_row + 1 > book_extent_.rows) count(row_ends_, area.last_row + 1);
    if (area.last_column + 1 > book_extent_.columns) count(column_ends_, area.last_column + 1);
}

void Evaluator::place(std::uint32_t index, Table result, const Formula& formula) {
    Step& step = steps_[index];
    const std::size_t row = step.row, column = step.column;
    // An array formula's result takes its range's size: checked before it is made that size.
    const Area* range = formula.array_range ? &*formula.array_range : nullptr;
    const std::size_t rows = range ? range->rows() : result.rows, columns = range ? range->columns() : result.columns;
    const Area area{row, column, row + rows - 1, column + columns - 1};
    const std::vector<std::uint32_t> giving_way = require_room(index, area);
    // The cells of the results giving way, row by row: their own cells are their formulas', which block.
    std::vector<std::tuple<std::size_t, std::size_t, std::size_t>> later;  // row, first and last column
    for (std::uint32_t k : giving_way) {
        const Area e = written(steps_[k]);
        for (std::size_t r = std::max(e.first_row, area.first_row); r <= std::min(e.last_row, area.last_row); ++r) {
            const std::size_t first = std::max(e.first_column + (r == e.first_row), area.first_column);
            const std::size_t last = std::min(e.last_column, area.last_column);
            if (first <= last) later.emplace_back(r, first, last);
        }
    }
    std::sort(later.begin(), later.end());
    auto next_later = later.begin();
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < columns; ++c) {
            if (!(r || c) || book_.state(row + r, column + c) == Grid::State::Free) continue;
            while (next_later != later.end() && std::make_pair(std::get<0>(*next_later), std::get<2>(*next_later)) <
                                                    std::make_pair(row + r, column + c))
                ++next_later;
            if (next_later != later.end() && std::get<0>(*next_later) == row + r &&
                std::get<1>(*next_later) <= column + c) {
                c = std::get<2>(*next_later) - column;  // past that later result's cells in this row
                continue;
            }
            // A formula whose result is blocked is evaluated again when a cell in its way changes.
            step.flags |= Blocked;
            step.rows = static_cast<std::uint32_t>(rows);
            step.columns = static_cast<std::uint16_t>(columns);
            if (everything_indexed_) reads_.add(area, index, step.generation, WouldCoverKind);
            throw CellFailure{k_spill_error, "the result (" + size_text(rows, columns) + ") would cover " +
                                                 cell_name(row + r, column + c) + ", which is filled"};
        }
    if (range) result = fit(result, rows, columns);
    for (std::uint32_t k : giving_way) {
        const std::vector<Area> spilled = beyond_own_cell(written(steps_[k]));
        take_back(k);
        queue(k);
        // What they read of it now reads this result, or nothing.
        for (const Area& cells : spilled) changed(cells, k);
    }
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < columns; ++c) book_.put(row + r, column + c, std::move(result.at(r, c)));
    step.rows = static_cast<std::uint32_t>(rows);
    step.columns = static_cast<std::uint16_t>(columns);
    count_written(step, +1);
    // Formulas that read a cell here are found once the evaluation is over (it may place what
    // was there already).
    if (rows * columns > 1 && everything_indexed_) {
        spills_.add(area, index, step.generation, 0);
        spills_.tidy(is_current());
    }
}

void Evaluator::write_messages() {
    // Mostly found in the book's order already.
    const auto by_refusal_step = [](const Refusal& a, const Refusal& b) { return a.step < b.step; };
    if (!std::is_sorted(refusals_.begin(), refusals_.end(), by_refusal_step))
        std::sort(refusals_.begin(), refusals_.end(), by_refusal_step);
    const auto by_note_step = [](const Message& a, const Message& b) { return a.step < b.step; };
    if (!std::is_sorted(notes_.begin(), notes_.end(), by_note_step))
        std::stable_sort(notes_.begin(), notes_.end(), by_note_step);
    std::string out;
    auto refusal = refusals_.begin();
    auto note = notes_.begin();
    while (refusal != refusals_.end() || note != notes_.end()) {
        if (note == notes_.end() || (refusal != refusals_.end() && refusal->step <= note->step)) {
            // What happened when it was refused: true whatever the later formula gives in the end.
            const Step& step = steps_[refusal->step];
            const std::string own = cell_name(step.row, step.column);
            out += "velquor: cell ";
            out += own;
            out += ": ";
            out += text_codec::well_formed_utf8(std::string(text_of(refusal->step)));
            out += ": reads ";
            out += cell_name(refusal->row, refusal->column);
            if (refusal->by == refusal->step) {
                out += ", where its own result from ";
                out += own;
                out += " would go, which it cannot read\n";
            } else {
                const Step& by = steps_[refusal->by];
                out += ", which the result of the later formula in ";
                out += cell_name(by.row, by.column);
                out += " covered when it was evaluated (formulas are evaluated row by row, left to right)\n";
            }
            ++refusal;
        } else {
            if (steps_[note->step].generation == note->generation) {
                out += note->line;
                out += '\n';
            }
            ++note;
        }
        if (out.size() >= (std::size_t(1) << 16)) {
            messages_ << out;
            out.clear();
        }
    }
    messages_ << out;
    messages_.flush();
}

}  // namespace velquor::host::sheet
