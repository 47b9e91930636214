/*
 * Solves the assignment problem by padding the cost table to n x n with zeros, negating it when
 * minimising, and running one Hungarian solve that maximises. hungarian_method keeps feasible
 * labels, meaning a row label plus a column label is at least the cost of every cell. Each augment
 * call grows an alternating tree over tight cells from one free row, and calls update_labels
 * whenever the tree stalls, until a free column ends a path; flipping that path adds one matched
 * pair. solve runs exactly n augments, so every row ends matched, and assignment_solve then reads
 * the matches back as 0/1 marks.
 */
#include "assignment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/matrix_utils.h"
#include "core/error.h"

namespace velquor {

namespace {

// Tolerance for the tight and zero-slack tests; it is an absolute bound, compared against the raw
// difference of costs and labels.
constexpr double k_epsilon = std::numeric_limits<double>::epsilon();

// One solve of the Hungarian method; it maximises the working cost. Ties go by index: the
// lowest free row is each pass's root, columns are scanned from 0 up, the first path end wins.
class hungarian_method {
public:
    // cost: n x n, row by row.
    hungarian_method(std::vector<double> cost, std::size_t n)
        : n_(n), cost_(std::move(cost)), row_label_(n_, 0.0), column_label_(n_, 0.0), row_match_(n_, -1),
          column_match_(n_, -1), row_in_tree_(n_), column_in_tree_(n_), slack_(n_), slack_row_(n_), prev_row_(n_),
          queue_(n_) {}

    double solve() {
        // Each row label starts at the larger of 0 and the row's biggest cost, with column labels
        // at 0, so every cell satisfies label sum >= cost before the first augment.
        for (std::size_t x = 0; x < n_; ++x)
            row_label_[x] = std::max(0.0, *std::max_element(row(x), row(x) + n_));
        // Each augment matches one more row, so n passes leave a perfect matching; the total is
        // then read from the working costs, not from the labels.
        for (std::size_t matched = 0; matched < n_; ++matched) augment();
        double total = 0.0;
        for (std::size_t x = 0; x < n_; ++x) total += row(x)[row_match_[x]];
        return total;
    }
    // Valid after solve; an entry is -1 only for a row not yet matched.
    int column_of(std::size_t row) const { return row_match_[row]; }
    int row_of(std::size_t column) const { return column_match_[column]; }

private:
    // Rows are stored contiguously, n entries each, so cell (x, y) is cost_[x * n + y].
    const double* row(std::size_t x) const { return cost_.data() + x * n_; }
    bool tight(std::size_t x, std::size_t y) const {
        return std::fabs(row(x)[y] - (row_label_[x] + column_label_[y])) <= k_epsilon;
    }

    // Puts row x into the tree with parent row from, and lowers each column's slack to this row's
    // label gap where it is smaller, recording the row that gives it; the strict less-than keeps
    // the earlier row on ties.
    void add_to_tree(int x, int from) {
        row_in_tree_[x] = 1;
        prev_row_[x] = from;
        const double* cost = row(x);
        for (std::size_t y = 0; y < n_; ++y) {
            const double s = row_label_[x] + column_label_[y] - cost[y];
            if (s < slack_[y]) {
                slack_[y] = s;
                slack_row_[y] = x;
            }
        }
    }

    // The least slack outside the tree becomes exactly 0 (the true least, so that huge costs
    // cannot leave every slack above a fixed bound and the search without progress).
    void update_labels() {
        // delta is the least slack among columns outside the tree; when none is finite, no label
        // change can make progress and the solve throws.
        double delta = std::numeric_limits<double>::infinity();
        for (std::size_t y = 0; y < n_; ++y)
            if (!column_in_tree_[y]) delta = std::min(delta, slack_[y]);
        if (!(delta < std::numeric_limits<double>::infinity())) throw velquor::error("assignment_solver failed!");
        // Tree rows lose delta and tree columns gain it, so cells already tight inside the tree
        // stay tight while cells from tree rows to outside columns move delta closer to tight.
        for (std::size_t x = 0; x < n_; ++x)
            if (row_in_tree_[x]) row_label_[x] -= delta;
        for (std::size_t y = 0; y < n_; ++y) {
            if (column_in_tree_[y]) column_label_[y] += delta;
            else slack_[y] -= delta;
        }
    }

    // Grows an alternating tree from the lowest free row until a free column ends a path,
    // then flips the path: one more matched pair.
    void augment() {
        std::fill(row_in_tree_.begin(), row_in_tree_.end(), 0);
        std::fill(column_in_tree_.begin(), column_in_tree_.end(), 0);
        std::fill(prev_row_.begin(), prev_row_.end(), -1);
        // root is the lowest row still unmatched; one always exists here, because solve calls
        // augment once per missing pair.
        const int root = static_cast<int>(std::find(row_match_.begin(), row_match_.end(), -1) - row_match_.begin());
        std::size_t read = 0, write = 0;
        queue_[write++] = root;
        // -2 marks the root so the flip loop knows where the path starts; -1 in prev_row_ means
        // the row is not in the tree.
        prev_row_[root] = -2;
        row_in_tree_[root] = 1;
        // Slacks restart from the root alone on each pass.
        for (std::size_t y = 0; y < n_; ++y) {
            slack_[y] = row_label_[root] + column_label_[y] - row(root)[y];
            slack_row_[y] = root;
        }
        int end_x = -1, end_y = -1;
        while (end_y < 0) {
            while (read < write && end_y < 0) {
                const int x = queue_[read++];
                for (std::size_t y = 0; y < n_; ++y) {
                    // A tight cell to a matched column moves that column into the tree and queues
                    // its matched row, with x as that row's parent.
                    if (column_in_tree_[y] || !tight(x, y)) continue;
                    if (column_match_[y] == -1) {
                        end_x = x;
                        end_y = static_cast<int>(y);
                        break;
                    }
                    column_in_tree_[y] = 1;
                    queue_[write++] = column_match_[y];
                    add_to_tree(column_match_[y], x);
                }
            }
            if (end_y >= 0) break;
            // Example, maximising [[3,1],[3,0]]: row 0 takes column 0. For row 1 only column 0 is
            // tight, which pulls row 0 into the tree, and neither row reaches column 1 tightly, so
            // delta is the slack 2 from row 0. Row labels become 1 and 1, column 0 becomes 2, and
            // column 1's slack reaches 0.
            update_labels();
            read = write = 0;
            for (std::size_t y = 0; y < n_; ++y) {
                // After the label change, only columns whose slack reached about 0 are new tight
                // cells. Their rows come from slack_row_, and a matched row already in the tree is
                // not queued again.
                if (column_in_tree_[y] || !(std::fabs(slack_[y]) <= k_epsilon)) continue;
                if (column_match_[y] == -1) {
                    // The path ends at the row that gave this column its zero slack; in the
                    // example, row 0 for column 1.
                    end_x = slack_row_[y];
                    end_y = static_cast<int>(y);
                    break;
                }
                column_in_tree_[y] = 1;
                if (!row_in_tree_[column_match_[y]]) {
                    queue_[write++] = column_match_[y];
                    add_to_tree(column_match_[y], slack_row_[y]);
                }
            }
        }
        // Walks back from the free column: each row takes the column it was reached through and
        // hands its old column to its parent row, until the root (-2) takes the last one. In the
        // example, row 0 moves to column 1 and row 1 takes column 0, giving a total of 1 + 3 = 4.
        for (int x = end_x, y = end_y; x != -2;) {
            const int next_y = row_match_[x];
            column_match_[y] = x;
            row_match_[x] = y;
            y = next_y;
            x = prev_row_[x];
        }
    }

    std::size_t n_;
    std::vector<double> cost_;
    std::vector<double> row_label_, column_label_;
    std::vector<int> row_match_, column_match_;
    std::vector<char> row_in_tree_, column_in_tree_;
    std::vector<double> slack_;
    std::vector<int> slack_row_, prev_row_, queue_;
};

}  // namespace

double assignment_solve(const row_matrix& cost, bool minimise, int_matrix& assignment) {
    // The column count comes from the first row; an empty table gives n = 0, skips the solve and
    // returns 0.
    const std::size_t r = cost.size(), c = r ? cost[0].size() : 0, n = std::max(r, c);
    std::vector<double> working(n * n, 0.0);
    for (std::size_t i = 0; i < r; ++i)
        for (std::size_t j = 0; j < c; ++j) working[i * n + j] = minimise ? -cost[i][j] : cost[i][j];
    hungarian_method method(std::move(working), n);
    double total = n ? method.solve() : 0.0;
    if (minimise) total = 0.0 - total;  // never -0

    assignment = new_int_matrix(static_cast<int>(n), static_cast<int>(n));
    // With dummy columns, some real rows are matched to dummies, so marks go by real column.
    // Otherwise each real row has a real column and marks go by row, which leaves dummy rows
    // unmarked.
    if (c < n) {
        for (std::size_t j = 0; j < c; ++j) assignment[method.row_of(j)][j] = 1;
    } else {
        for (std::size_t i = 0; i < r; ++i) assignment[i][method.column_of(i)] = 1;
    }
    return total;
}

}  // namespace velquor
