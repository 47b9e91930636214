/*
 * Solves the transportation problem. transportation_solve negates the costs when maximising and
 * calls transport_simplex. That function checks the input, adds a dummy source or destination to
 * balance supply and demand, and runs a transport_tableau: initial_solution builds a starting
 * basis by Russell's approximation, then optimize improves it by the method of potentials. Each
 * basic variable is a record linked into its row's list and its column's list, and basic_ flags
 * the basic cells. The tableau holds rows + columns records, one more than initial_solution may
 * fill; during pivots that spare record takes the entering variable, and the leaving record
 * becomes the next spare.
 */
#include "transportation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>

#include "core/matrix_utils.h"
#include "core/error.h"

namespace velquor {

namespace {

// none is -1: it ends every linked list, and a record whose row is none is unused.
constexpr int none = -1;
constexpr double k_infinity = std::numeric_limits<double>::infinity();
// The one message for bad shapes, negative supplies or demands, allocation failure, a full record
// table and a broken basis.
const char* const k_failed = "transportation_solver failed!";

// A basic variable, linked into the list of its row and of its column.
struct basic_variable {
    int row = none, column = none;
    double amount = 0.0;
    int next_in_column = none, prev_in_column = none, next_in_row = none, prev_in_row = none;
};

// Lines (rows or columns) still in play during the first phase, in index order.
class line_list {
public:
    // A doubly linked list over indices 0 to count - 1, in order; when count is 0, first_ is none
    // and the loops over it do not run.
    explicit line_list(std::size_t count) : next_(count), prev_(count), first_(count ? 0 : none), size_(count) {
        for (std::size_t i = 0; i < count; ++i) {
            next_[i] = i + 1 < count ? static_cast<int>(i + 1) : none;
            prev_[i] = static_cast<int>(i) - 1;
        }
    }
    int first() const { return first_; }
    int next(int i) const { return next_[i]; }
    std::size_t size() const { return size_; }
    // Unlinks i in constant time and leaves i's own links as they were, so i must still be in the
    // list and is removed once.
    void remove(int i) {
        if (prev_[i] != none) next_[prev_[i]] = next_[i];
        else first_ = next_[i];
        if (next_[i] != none) prev_[next_[i]] = prev_[i];
        --size_;
    }

private:
    std::vector<int> next_, prev_;
    int first_;
    std::size_t size_;
};

// One solve: the extended cost table, the basic variables and their row and column lists.
class transport_tableau {
public:
    // columns_ comes from the first cost row. records_ gets rows_ + columns_ slots. max_cost_
    // starts at 0 and scales the optimality test, so when all costs are negative it stays 0.
    transport_tableau(row_matrix cost, double max_total)
        : rows_(cost.size()), columns_(cost.empty() ? 0 : cost[0].size()), cost_(std::move(cost)),
          max_total_(max_total), records_(rows_ + columns_), row_head_(rows_, none), column_head_(columns_, none),
          basic_(rows_ * columns_, 0) {
        for (const auto& row : cost_)
            for (double c : row) max_cost_ = std::max(max_cost_, c);
    }

    void initial_solution(std::vector<double> supply, std::vector<double> demand);
    double optimize(std::size_t pivot_limit);
    const std::vector<basic_variable>& records() const { return records_; }
    // basic_ is row-major: cell (i, j) sits at i * columns_ + j.
    bool is_basic(int i, int j) const { return basic_[static_cast<std::size_t>(i) * columns_ + j] != 0; }

private:
    void set_basic(int i, int j, bool on) { basic_[static_cast<std::size_t>(i) * columns_ + j] = on; }
    void link(int k);
    void unlink(int k);
    void potentials(std::vector<double>& u, std::vector<double>& v) const;
    std::vector<int> cycle(int entering) const;

    std::size_t rows_, columns_;
    row_matrix cost_;
    double max_total_, max_cost_ = 0.0;
    std::vector<basic_variable> records_;
    std::vector<int> row_head_, column_head_;
    std::vector<char> basic_;
};

// Pushes record k onto the head of its row's list and its column's list; row and column must be
// set first, and k must not already be linked.
void transport_tableau::link(int k) {
    basic_variable& r = records_[k];
    r.prev_in_row = r.prev_in_column = none;
    r.next_in_row = row_head_[r.row];
    if (r.next_in_row != none) records_[r.next_in_row].prev_in_row = k;
    row_head_[r.row] = k;
    r.next_in_column = column_head_[r.column];
    if (r.next_in_column != none) records_[r.next_in_column].prev_in_column = k;
    column_head_[r.column] = k;
}

// Takes k out of both lists, moving the list heads when k was first, and clears its links.
void transport_tableau::unlink(int k) {
    basic_variable& r = records_[k];
    if (r.prev_in_row != none) records_[r.prev_in_row].next_in_row = r.next_in_row;
    else row_head_[r.row] = r.next_in_row;
    if (r.next_in_row != none) records_[r.next_in_row].prev_in_row = r.prev_in_row;
    if (r.prev_in_column != none) records_[r.prev_in_column].next_in_column = r.next_in_column;
    else column_head_[r.column] = r.next_in_column;
    if (r.next_in_column != none) records_[r.next_in_column].prev_in_column = r.prev_in_column;
    r.next_in_row = r.prev_in_row = r.next_in_column = r.prev_in_column = none;
}

// Russell's approximation.
void transport_tableau::initial_solution(std::vector<double> supply, std::vector<double> demand) {
    // u holds each row's largest cost and v each column's largest, both starting from 0, and delta
    // = cost - u - v. For example, costs [[4,6],[5,3]] give u = [6,5], v = [5,6] and delta
    // [[-7,-6],[-5,-8]], so cell (1,1) is filled first.
    line_list rows(rows_), columns(columns_);
    std::vector<double> u(rows_, 0.0), v(columns_, 0.0);
    for (std::size_t i = 0; i < rows_; ++i)
        for (std::size_t j = 0; j < columns_; ++j) {
            u[i] = std::max(u[i], cost_[i][j]);
            v[j] = std::max(v[j], cost_[i][j]);
        }
    row_matrix delta = new_matrix(rows_, columns_);
    for (std::size_t i = 0; i < rows_; ++i)
        for (std::size_t j = 0; j < columns_; ++j) delta[i][j] = cost_[i][j] - u[i] - v[j];

    // Amounts within this of each other count as equal; a larger total of 1000 gives 0.001.
    const double tolerance = 1e-6 * max_total_;
    int filled = 0;
    while (rows.size() > 0 && columns.size() > 0) {
        int r = none, c = none;
        double smallest = k_infinity;
        for (int i = rows.first(); i != none; i = rows.next(i))
            for (int j = columns.first(); j != none; j = columns.next(j))
                if (delta[i][j] < smallest) {
                    smallest = delta[i][j];
                    r = i;
                    c = j;
                }
        // The loop stops when no live cell is found, or when filling one more record would use the
        // spare that optimize needs.
        if (r == none || filled >= static_cast<int>(records_.size()) - 1) throw velquor::error(k_failed);

        double amount;
        // Removes the row when demand clearly exceeds supply, or when they tie and at least two
        // rows remain; otherwise it removes the column. So each pass removes exactly one line, and
        // a tie on the last row leaves that row live for the remaining columns.
        if (demand[c] - supply[r] > tolerance || (std::fabs(supply[r] - demand[c]) < tolerance && rows.size() >= 2)) {
            amount = supply[r];
            rows.remove(r);
            for (int j = columns.first(); j != none; j = columns.next(j)) {
                // Only a column whose maximum came from the removed row needs its v, and its live
                // deltas, computed again.
                if (v[j] != cost_[r][j]) continue;
                v[j] = 0.0;
                for (int i = rows.first(); i != none; i = rows.next(i)) v[j] = std::max(v[j], cost_[i][j]);
                for (int i = rows.first(); i != none; i = rows.next(i)) delta[i][j] = cost_[i][j] - u[i] - v[j];
            }
        } else {
            amount = demand[c];
            columns.remove(c);
            for (int i = rows.first(); i != none; i = rows.next(i)) {
                // The same rule for rows: u is recomputed only where the removed column held the
                // row's maximum.
                if (u[i] != cost_[i][c]) continue;
                u[i] = 0.0;
                for (int j = columns.first(); j != none; j = columns.next(j)) u[i] = std::max(u[i], cost_[i][j]);
                for (int j = columns.first(); j != none; j = columns.next(j)) delta[i][j] = cost_[i][j] - u[i] - v[j];
            }
        }
        // The removed line drops to zero (or within tolerance of it), and the other line keeps the
        // rest.
        supply[r] -= amount;
        demand[c] -= amount;
        set_basic(r, c, true);
        // Records fill in order from slot 0, so the last slot stays unused and becomes the first
        // spare.
        basic_variable& record = records_[filled];
        record.row = r;
        record.column = c;
        record.amount = amount;
        link(filled++);
    }
}

// Row and column potentials from the basis tree, breadth first from column 0 (v = 0).
void transport_tableau::potentials(std::vector<double>& u, std::vector<double>& v) const {
    // Solves u[i] + v[j] = cost for every basic cell over the basis tree, with v[0] fixed at 0.
    // Rows and columns that the search does not reach keep 0.
    std::fill(u.begin(), u.end(), 0.0);
    std::fill(v.begin(), v.end(), 0.0);
    std::vector<char> seen(records_.size(), 0);
    std::vector<std::pair<int, bool>> queue;  // record, reached through its column
    queue.reserve(records_.size());
    for (int k = column_head_.empty() ? none : column_head_[0]; k != none; k = records_[k].next_in_column) {
        // Because v[0] = 0, each row with a basic cell in column 0 gets that cell's cost as its u.
        u[records_[k].row] = cost_[records_[k].row][0] - v[0];
        seen[k] = 1;
        queue.emplace_back(k, true);
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const auto [k, through_column] = queue[head];
        const basic_variable& r = records_[k];
        if (through_column) {
            // A record reached through its column has a known u for its row, which fixes v for
            // every other basic cell in that row.
            for (int o = row_head_[r.row]; o != none; o = records_[o].next_in_row) {
                if (seen[o]) continue;
                v[records_[o].column] = cost_[r.row][records_[o].column] - u[r.row];
                seen[o] = 1;
                queue.emplace_back(o, false);
            }
        } else {
            for (int o = column_head_[r.column]; o != none; o = records_[o].next_in_column) {
                if (seen[o]) continue;
                u[records_[o].row] = cost_[records_[o].row][r.column] - v[r.column];
                seen[o] = 1;
                queue.emplace_back(o, true);
            }
        }
    }
}

// The cycle that the entering record closes in the basis: from the record in the entering
// row that closes it back to the entering record.
std::vector<int> transport_tableau::cycle(int entering) const {
    // Breadth-first search from the entering record, moving along columns and rows in turn. The
    // first record found in the entering row while moving along a column closes the cycle, and
    // following the parents from it back to the entering record gives the path.
    const int entering_row = records_[entering].row;
    std::vector<int> parent(records_.size(), none);
    std::vector<char> seen(records_.size(), 0);
    std::vector<std::pair<int, bool>> queue;  // record, to be expanded along its column
    queue.reserve(records_.size());
    queue.emplace_back(entering, true);
    seen[entering] = 1;
    int closing = none;
    for (std::size_t head = 0; head < queue.size() && closing == none; ++head) {
        const auto [k, along_column] = queue[head];
        const basic_variable& r = records_[k];
        int o = along_column ? column_head_[r.column] : row_head_[r.row];
        for (; o != none; o = along_column ? records_[o].next_in_column : records_[o].next_in_row) {
            if (seen[o]) continue;
            seen[o] = 1;
            parent[o] = k;
            if (along_column && records_[o].row == entering_row) {
                closing = o;
                break;
            }
            queue.emplace_back(o, !along_column);
        }
    }
    // No closing record means the entering cell's row and column are not joined through the basis.
    if (closing == none) throw velquor::error(k_failed);
    std::vector<int> path;
    for (int k = closing; k != none; k = parent[k]) path.push_back(k);
    return path;
}

// The method of potentials.
double transport_tableau::optimize(std::size_t pivot_limit) {
    // After initial_solution, the last record slot is still unused, so it serves as the first
    // spare.
    int spare = static_cast<int>(records_.size()) - 1;
    // Unbounded start: a first total above any fixed bound must not stop the method at once.
    double previous_total = k_infinity;
    std::vector<double> u(rows_), v(columns_);
    for (std::size_t pivots = 0;; ++pivots) {
        double total = 0.0;
        // The spare is skipped because, after a pivot, it still holds the leaving cell with its
        // amount near zero.
        for (int k = 0; k < static_cast<int>(records_.size()); ++k)
            if (k != spare && records_[k].row != none)
                total += cost_[records_[k].row][records_[k].column] * records_[k].amount;
        potentials(u, v);

        int entering_row = none, entering_column = none;
        double smallest = 0.0;
        for (std::size_t i = 0; i < rows_; ++i)
            for (std::size_t j = 0; j < columns_; ++j) {
                if (basic_[i * columns_ + j]) continue;
                const double reduced = cost_[i][j] - u[i] - v[j];
                // The most negative reduced cost enters, as long as it is below 0.
                if (reduced < smallest) {
                    smallest = reduced;
                    entering_row = static_cast<int>(i);
                    entering_column = static_cast<int>(j);
                }
            }
        // Stops when no reduced cost is below -1e-6 * max_cost_ (for example -5e-5 when the
        // largest cost is 50), when the total rose since the last pivot, or when no cell entered.
        if (smallest >= -1e-6 * max_cost_ || total > previous_total || entering_row == none) return total;
        // Degenerate pivots (theta 0) can cycle: a run that reaches this many has.
        if (pivots >= pivot_limit)
            throw velquor::error("transportation_solver failed: the method of potentials found no optimum in " +
                                 std::to_string(pivot_limit) + " pivots");

        // The entering cell reuses the spare slot with amount 0. It must be linked before cycle()
        // runs, because the search starts from it.
        basic_variable& entering = records_[spare];
        entering.row = entering_row;
        entering.column = entering_column;
        entering.amount = 0.0;
        set_basic(entering_row, entering_column, true);
        link(spare);

        const std::vector<int> path = cycle(spare);
        int leaving = none;
        double theta = k_infinity;
        // Even positions of the path, counted from the closing record, lose theta. Theta is their
        // smallest amount, and on ties the first such record leaves. The entering record sits at
        // an odd position, so it gains theta.
        for (std::size_t p = 0; p < path.size(); p += 2)
            if (records_[path[p]].amount < theta) {
                theta = records_[path[p]].amount;
                leaving = path[p];
            }
        if (leaving == none) throw velquor::error(k_failed);
        for (std::size_t p = 0; p < path.size(); ++p) records_[path[p]].amount += (p % 2 == 0) ? -theta : theta;

        // The leaving record leaves basic_ and both lists, then becomes the spare; its stale row
        // and column are skipped by the total and by the flow report.
        set_basic(records_[leaving].row, records_[leaving].column, false);
        unlink(leaving);
        spare = leaving;
        previous_total = total;
    }
}

}  // namespace

// The problem counts as balanced when |supply - demand| <= 1e-6 * total supply. For example,
// supplies 30 and 20 with demand 25 leave 25 over, so a dummy destination takes 25. A shortfall
// adds a dummy source instead.
double transport_simplex(const std::vector<double>& supplies, const std::vector<double>& demands, row_matrix& cost,
                         std::vector<transport_flow>& flows, std::size_t pivot_limit) {
    const std::size_t n = supplies.size(), m = demands.size();
    double total_supply = 0.0, total_demand = 0.0;
    for (double s : supplies) total_supply += s;
    for (double d : demands) total_demand += d;
    const double imbalance = total_supply - total_demand;
    const bool balanced = !(std::fabs(imbalance) > 1e-6 * total_supply);
    const bool dummy_source = !balanced && imbalance < 0, dummy_destination = !balanced && imbalance >= 0;
    const std::size_t rows = n + (dummy_source ? 1 : 0), columns = m + (dummy_destination ? 1 : 0);
    double total = 0.0;
    try {
        // Shapes and signs are checked inside the try block, and std::bad_alloc is turned into the
        // same failure message.
        if (n == 0 || m == 0 || cost.size() != n) throw velquor::error(k_failed);
        row_matrix table = new_matrix(rows, columns);
        for (std::size_t i = 0; i < n; ++i) {
            if (cost[i].size() != m) throw velquor::error(k_failed);
            std::copy(cost[i].begin(), cost[i].end(), table[i].begin());
        }
        std::vector<double> supply(supplies), demand(demands);
        for (double s : supply)
            if (s < 0) throw velquor::error(k_failed);
        for (double d : demand)
            if (d < 0) throw velquor::error(k_failed);
        if (dummy_source) supply.push_back(-imbalance);
        if (dummy_destination) demand.push_back(imbalance);

        transport_tableau tableau(std::move(table), std::max(total_supply, total_demand));
        tableau.initial_solution(std::move(supply), std::move(demand));
        // A pivot_limit of 0 asks for the default of max(100000, 10 * rows * columns); for
        // example, 200 x 300 gives 600000.
        if (pivot_limit == 0) pivot_limit = std::max<std::size_t>(100000, 10 * rows * columns);
        total = tableau.optimize(pivot_limit);
        // Reports only basic cells outside the dummy row or column that carry a nonzero amount.
        for (const basic_variable& r : tableau.records()) {
            if (r.row == none || !tableau.is_basic(r.row, r.column)) continue;
            if (static_cast<std::size_t>(r.row) >= n || static_cast<std::size_t>(r.column) >= m || r.amount == 0.0)
                continue;
            flows.push_back({r.row, r.column, r.amount});
        }
    } catch (const std::bad_alloc&) {
        throw velquor::error(k_failed);
    }
    // The caller's cost matrix is emptied only after a successful solve; a throw leaves it as it
    // was passed in.
    row_matrix().swap(cost);
    return total;
}

double transportation_solve(bool maximise, const std::vector<double>& supplies, const std::vector<double>& demands,
                            const row_matrix& cost, row_matrix& allocation) {
    row_matrix table = cost;
    if (maximise)
        for (auto& row : table)
            for (double& c : row) c = -c;
    std::vector<transport_flow> flows;
    // A basis has at most rows + columns - 1 cells, and at most n + m once a dummy line is added,
    // so the flows fit without growing.
    flows.reserve(supplies.size() + demands.size());
    double total = transport_simplex(supplies, demands, table, flows);
    if (maximise) total = 0.0 - total;  // never -0
    // Cells with no reported flow keep the value that new_matrix gave them.
    allocation = new_matrix(supplies.size(), demands.size());
    for (const transport_flow& f : flows) allocation[f.source_row][f.destination_column] = f.amount;
    return total;
}

}  // namespace velquor
