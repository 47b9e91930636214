// The tree grower: best-first binary splits on a numeric data matrix. Shared by the decision
// tree and both boosting models, so its gains, tie rules and stop rule are fixed:
//
// - Split search: for every x column in the given order, the records of the node sorted by
//   value (NaN last); every boundary between distinct values with at least minChild records
//   (and at least one) on each side is scored, summed over the y columns, with weights:
//     "LS":      (S/W_L - ybar)^2 * W_L * W / (W - W_L)
//     "GINI":    gini(p)*W - gini(p_L)*W_L - gini(p_R)*W_R,   gini(p) = 1 - p^2 - q^2
//     "ENTROPY": H(p)*W - H(p_L)*W_L - H(p_R)*W_R,            H(p) = -p ln(p+1e-20) - q ln(q+1e-20)
//                (p_L and p_R kept within [0, 1])
//   with p_L = S/(W_L + 1e-20), p_R = (W*ybar - S)/(W_R + 1e-20). The split point is the largest
//   value on the left. Ties: only a strictly greater gain wins, so the earliest variable and the
//   smallest split value are kept. A NaN value is never on the left of a boundary.
// - Growth: the terminal node of largest gain (> 0; the first in list order on ties) is split,
//   until numTerminals - 1 splits are made. Growth ends altogether as soon as that best leaf has
//   fewer than minSize records, a level at or beyond maxLevel (and never beyond level 30, so
//   nodeIndex fits 32 bits) or a gain below 1e-20.
// - Partition: value <= splitPoint goes left, anything else (NaN included) right.
//
// Not re-entrant: the work space is process-wide (Excel calls the functions one at a time).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/trees/tree_records.h"

namespace velquor {

// Nodes deeper than this are never split.
constexpr std::int32_t tree_deepest_split_level = 30;

// Grows one tree on `data` (rows are records). xColumns, yColumns and weightColumn index the
// columns of data; names is kept for the caller and not read. method is "LS", "GINI" or
// "ENTROPY" (exact text); any other fails with "Error: wrong method of tree: only LS, GINI, or
// ENTROPY is valid." when the first admissible boundary is scored. GINI and ENTROPY expect
// targets coded 0/1. `nodes` receives the tree without row lists, values unset and node texts
// made (make_node_texts).
void grow_tree(const row_matrix& data, const std::vector<std::string>& names, const std::vector<std::int32_t>& xColumns,
               const std::vector<std::int32_t>& yColumns, std::int32_t weightColumn, std::int32_t numTerminals,
               std::int32_t minSize, std::int32_t minChild, std::int32_t maxLevel, std::string method,
               std::vector<treeNode>& nodes);

// The x columns of a data matrix, each sorted once: x values never change while trees grow on
// the matrix (a boosting model only rewrites its target column), so one sort serves every node
// of every tree. A column's entries run by ascending value, equal values by row, NaN last; a
// rank numbers the distinct values (-0 and 0 are one) and indexes `values`.
struct tree_sorted_columns {
    struct entry {
        std::uint32_t row;
        std::uint32_t rank;  // nan_rank for NaN
    };
    static constexpr std::uint32_t nan_rank = 0xFFFFFFFFu;
    std::size_t n = 0;
    std::vector<std::int32_t> x_ids;  // the data columns, in the caller's order
    std::vector<std::vector<entry>> order;
    std::vector<std::vector<double>> values;  // per column, the value of each rank, ascending
};

// Sorts the xColumns of data. Fails with "Error: too many records for a tree" beyond 2^31 - 1 rows.
tree_sorted_columns sort_tree_columns(const row_matrix& data, const std::vector<std::int32_t>& xColumns);

// grow_tree on columns sorted beforehand from the same data (its x columns unchanged since).
void grow_tree_sorted(const row_matrix& data, const tree_sorted_columns& sorted,
                      const std::vector<std::int32_t>& yColumns, std::int32_t weightColumn,
                      std::int32_t numTerminals, std::int32_t minSize, std::int32_t minChild, std::int32_t maxLevel,
                      const std::string& method, std::vector<treeNode>& nodes);

// The split methods and the score of one boundary, summed over the targets: left sums S_t,
// node means ybar_t, node weight W, left weight WL. An unknown method fails here. A side's
// share of 1s is kept within [0, 1] for ENTROPY: the share of a pure side comes from a
// difference of sums and may round past 0 or 1, and the logarithm would then drop the
// candidate as not-a-number.
enum class tree_split_method { ls, gini, entropy, unknown };
tree_split_method tree_split_method_of(const std::string& method);
double tree_boundary_score(tree_split_method method, const double* left_sums, const double* means,
                           std::size_t targets, double W, double WL);

// Sets every node's nodeStr: the path from the root ('L' to child 2k, 'R' to 2k + 1), padded
// with 'A' to the deepest level of the list; a list of the root alone gives it an empty text.
void make_node_texts(std::vector<treeNode>& nodes);

// The level of a node index: floor(log2 nodeIndex).
std::int32_t tree_node_level(std::int32_t nodeIndex);

}  // namespace velquor
