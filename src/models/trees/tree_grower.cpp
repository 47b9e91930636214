// The best-first grower on presorted columns. Each x column is sorted once (sort_tree_columns);
// the work copy of every column holds each node's records in one segment, in value order, and
// a split partitions the segment of every column stably into its children's, O(m p) per split,
// so a split search is one scan per variable, never a sort. A record's weight and targets sit
// side by side, so the scan reads one place per record.
#include "models/trees/tree_grower.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "core/error.h"

namespace velquor {

namespace {

using entry = tree_sorted_columns::entry;
constexpr std::uint32_t nan_rank = tree_sorted_columns::nan_rank;

struct tree_workspace {
    std::size_t n = 0;
    const tree_sorted_columns* sorted = nullptr;
    // Work copies of the sorted columns: the records of a node fill one segment of each, the
    // same positions in all, in value order.
    std::vector<std::vector<entry>> columns;
    std::size_t targets = 0;
    std::vector<double> records;  // record r: its weight at r * (targets + 1), then its targets
    // The records again beside each work column, in its order, so a scan reads them in order.
    // Left uninitialised when made: every value is written before it is read.
    std::vector<std::unique_ptr<double[]>> column_records;
    std::int32_t numTerminals = 0, minSize = 0, minChild = 0, maxLevel = 0;
    tree_split_method method = tree_split_method::ls;
    std::vector<treeNode> nodes;
    std::vector<std::size_t> segments;  // the first position of each node's segment
    // Work buffers of one split, reused from node to node.
    std::vector<unsigned char> goes_left;  // by record
    std::vector<entry> right;
    std::vector<double> right_records;
    std::vector<double> left_sums, means;
};

tree_workspace& workspace() {
    static tree_workspace ws;
    return ws;
}

// Best boundary of a node's segment of one sorted column (m records). Boundaries lie only
// between distinct values, so the order of equal values changes no candidate, only the order
// in which the left sums add up. gain -1 and split point 0 when no boundary is admissible.
// records: the segment's own, in its order. With one target (every caller's case) the left
// sum stays in a register, and with "LS" too (the boosting road) so does the score, written
// out as tree_boundary_score computes it.
template <bool one_target, bool least_squares>
void best_split_for_variable(tree_workspace& ws, const entry* rows, const double* records, std::size_t m,
                             const std::vector<double>& values, double W, double& splitPoint, double& gain) {
    const std::size_t targets = ws.targets, stride = one_target ? 2 : targets + 1;
    const double ybar = least_squares ? ws.means[0] : 0.0;
    splitPoint = 0.0;
    gain = -1.0;
    std::fill(ws.left_sums.begin(), ws.left_sums.end(), 0.0);
    const double min_child = static_cast<double>(std::max<std::int32_t>(ws.minChild, 1));
    const double count = static_cast<double>(m);
    double WL = 0.0, S = 0.0;
    for (std::size_t i = 0; i < m; ++i) {
        const std::uint32_t rank = rows[i].rank;
        // NaN values come last and never close a left side: the partition sends them right.
        if (rank == nan_rank) break;
        const double* record = records + i * stride;
        const double w = record[0];
        WL += w;
        if constexpr (one_target)
            S += w * record[1];
        else
            for (std::size_t t = 0; t < targets; ++t) ws.left_sums[t] += w * record[1 + t];
        if (i + 1 != m && rows[i + 1].rank == rank) continue;
        const double cL = static_cast<double>(i + 1);
        if (cL < min_child || count - cL < min_child) continue;
        double score;
        if constexpr (least_squares) {
            const double d = S / WL - ybar;
            score = 0.0 + d * d * WL * W / (W - WL);
        } else {
            if constexpr (one_target) ws.left_sums[0] = S;
            score = tree_boundary_score(ws.method, ws.left_sums.data(), ws.means.data(), targets, W, WL);
        }
        if (score > gain) {
            gain = score;
            splitPoint = values[rank];
        }
    }
}

// begin: the first position of the node's segment.
void find_best_split(tree_workspace& ws, treeNode& node, std::size_t begin) {
    const std::size_t m = node.rowIndex.size();
    const std::size_t targets = ws.targets, stride = targets + 1;
    ws.left_sums.assign(targets, 0.0);
    ws.means.assign(targets, 0.0);

    // The node's totals run in record order, as its row list holds them.
    double W = 0.0;
    std::vector<double> sums(targets, 0.0), squares(targets, 0.0);
    for (std::size_t i = 0; i < m; ++i) {
        const double* record = ws.records.data() + static_cast<std::size_t>(node.rowIndex[i]) * stride;
        const double w = record[0];
        W += w;
        for (std::size_t t = 0; t < targets; ++t) {
            const double y = record[1 + t];
            sums[t] += w * y;
            squares[t] += w * y * y;
        }
    }
    for (std::size_t t = 0; t < targets; ++t) ws.means[t] = sums[t] / W;

    double best_gain = 0.0, best_point = 0.0;
    std::int32_t best_variable = -1;
    for (std::size_t c = 0; c < ws.columns.size(); ++c) {
        const entry* rows = ws.columns[c].data() + begin;
        const double* records = ws.column_records[c].get() + begin * stride;
        const std::vector<double>& values = ws.sorted->values[c];
        double point = 0.0, gain = -1.0;
        if (targets == 1 && ws.method == tree_split_method::ls)
            best_split_for_variable<true, true>(ws, rows, records, m, values, W, point, gain);
        else if (targets == 1)
            best_split_for_variable<true, false>(ws, rows, records, m, values, W, point, gain);
        else
            best_split_for_variable<false, false>(ws, rows, records, m, values, W, point, gain);
        if (gain > best_gain) {
            best_gain = gain;
            best_point = point;
            best_variable = ws.sorted->x_ids[c];
        }
    }
    node.splitVariable = best_variable;
    node.splitPoint = best_point;
    node.gain = best_gain;
    node.numRecords = static_cast<std::int32_t>(m);
    node.weightSum = W;
    node.yMeans.assign(targets, 0.0);
    node.yStdDevs.assign(targets, 0.0);
    for (std::size_t t = 0; t < targets; ++t) {
        node.yMeans[t] = sums[t] / W;
        node.yStdDevs[t] = std::sqrt(squares[t] / W - node.yMeans[t] * node.yMeans[t]);
    }
}

// Moves the segment's records that go left to its front, keeping the order on both sides.
// stride: the record length, 0 when known only at run time.
template <std::size_t fixed_stride>
void partition_segment(tree_workspace& ws, std::size_t column, std::size_t begin, std::size_t m) {
    const std::size_t stride = fixed_stride ? fixed_stride : ws.targets + 1;
    entry* rows = ws.columns[column].data() + begin;
    double* records = ws.column_records[column].get() + begin * stride;
    entry* right = ws.right.data();
    double* right_records = ws.right_records.data();
    const unsigned char* goes_left = ws.goes_left.data();
    // Written to both sides and kept on one: a branch on the side would be a coin toss.
    std::size_t left = 0, r = 0;
    for (std::size_t i = 0; i < m; ++i) {
        const entry e = rows[i];
        const double* record = records + i * stride;
        const std::size_t goes = goes_left[e.row];
        rows[left] = e;
        right[r] = e;
        double* to_left = records + left * stride;
        double* to_right = right_records + r * stride;
        for (std::size_t k = 0; k < stride; ++k) {
            const double v = record[k];
            to_left[k] = v;
            to_right[k] = v;
        }
        left += goes;
        r += 1 - goes;
    }
    std::copy(right, right + r, rows + left);
    std::copy(right_records, right_records + r * stride, records + left * stride);
}

// Position of the leaf to split next, or npos when growth ends.
constexpr std::size_t no_node = std::numeric_limits<std::size_t>::max();

std::size_t select_node_to_split(const tree_workspace& ws) {
    std::size_t best = no_node;
    for (std::size_t i = 0; i < ws.nodes.size(); ++i) {
        const treeNode& node = ws.nodes[i];
        if (!node.terminal || !(node.gain > 0.0)) continue;
        if (best == no_node || node.gain > ws.nodes[best].gain) best = i;
    }
    if (best == no_node) return no_node;
    const treeNode& node = ws.nodes[best];
    const std::int32_t deepest = std::min(ws.maxLevel, tree_deepest_split_level);
    if (node.numRecords < ws.minSize || node.level >= deepest || node.gain < 1e-20) return no_node;
    return best;
}

void split_node(tree_workspace& ws, std::size_t position, std::int32_t step) {
    treeNode& parent = ws.nodes[position];
    parent.terminal = false;
    parent.step = step;
    const std::vector<std::int32_t>& ids = ws.sorted->x_ids;
    const std::size_t split_column =
        static_cast<std::size_t>(std::find(ids.begin(), ids.end(), parent.splitVariable) - ids.begin());
    const std::size_t begin = ws.segments[position], m = parent.rowIndex.size();

    // Value <= splitPoint goes left: a prefix of the split column's segment, NaN never in it.
    const entry* split_rows = ws.columns[split_column].data() + begin;
    const std::vector<double>& values = ws.sorted->values[split_column];
    std::size_t left_count = 0;
    while (left_count < m && split_rows[left_count].rank != nan_rank &&
           values[split_rows[left_count].rank] <= parent.splitPoint)
        ++left_count;
    for (std::size_t i = 0; i < m; ++i) ws.goes_left[split_rows[i].row] = i < left_count;
    for (std::size_t c = 0; c < ws.columns.size(); ++c)
        if (c != split_column) {
            if (ws.targets == 1)
                partition_segment<2>(ws, c, begin, m);
            else
                partition_segment<0>(ws, c, begin, m);
        }

    treeNode left, right;
    left.rowIndex.reserve(left_count);
    right.rowIndex.reserve(m - left_count);
    for (std::int32_t r : parent.rowIndex)
        (ws.goes_left[static_cast<std::size_t>(r)] ? left : right).rowIndex.push_back(r);
    std::vector<std::int32_t>().swap(parent.rowIndex);

    const std::int32_t k = parent.nodeIndex;  // at most 2^30 - 1: deeper nodes are never split
    left.nodeIndex = 2 * k;
    right.nodeIndex = 2 * k + 1;
    for (treeNode* child : {&left, &right}) {
        child->numRows = static_cast<std::int32_t>(child->rowIndex.size());
        child->level = tree_node_level(child->nodeIndex);
        child->terminal = true;
    }
    find_best_split(ws, left, begin);
    find_best_split(ws, right, begin + left_count);
    ws.nodes.push_back(std::move(left));
    ws.segments.push_back(begin);
    ws.nodes.push_back(std::move(right));
    ws.segments.push_back(begin + left_count);
}

}  // namespace

tree_split_method tree_split_method_of(const std::string& method) {
    if (method == "LS") return tree_split_method::ls;
    if (method == "GINI") return tree_split_method::gini;
    if (method == "ENTROPY") return tree_split_method::entropy;
    return tree_split_method::unknown;
}

namespace {

double entropy_term(double a, double b) { return -a * std::log(a + 1e-20) - b * std::log(b + 1e-20); }

}  // namespace

double tree_boundary_score(tree_split_method method, const double* left_sums, const double* means,
                           std::size_t targets, double W, double WL) {
    const double WR = W - WL;
    double score = 0.0;
    for (std::size_t t = 0; t < targets; ++t) {
        const double S = left_sums[t], ybar = means[t];
        switch (method) {
        case tree_split_method::ls: {
            const double d = S / WL - ybar;
            score += d * d * WL * W / (W - WL);
            break;
        }
        case tree_split_method::gini: {
            const double p = ybar, q = 1.0 - p;
            const double pL = S / (WL + 1e-20), qL = 1.0 - pL;
            const double pR = (W * ybar - S) / (WR + 1e-20), qR = 1.0 - pR;
            score += (1.0 - p * p - q * q) * W - (1.0 - pL * pL - qL * qL) * WL - (1.0 - pR * pR - qR * qR) * WR;
            break;
        }
        case tree_split_method::entropy: {
            const double p = ybar, q = 1.0 - p;
            const double pL = std::clamp(S / (WL + 1e-20), 0.0, 1.0), qL = 1.0 - pL;
            const double pR = std::clamp((W * ybar - S) / (WR + 1e-20), 0.0, 1.0), qR = 1.0 - pR;
            score += entropy_term(p, q) * W - entropy_term(pL, qL) * WL - entropy_term(pR, qR) * WR;
            break;
        }
        case tree_split_method::unknown:
            throw velquor::error("Error: wrong method of tree: only LS, GINI, or ENTROPY is valid.");
        }
    }
    return score;
}

std::int32_t tree_node_level(std::int32_t nodeIndex) {
    std::int32_t level = 0;
    for (std::uint32_t j = static_cast<std::uint32_t>(nodeIndex); j > 1; j >>= 1) ++level;
    return level;
}

void make_node_texts(std::vector<treeNode>& nodes) {
    std::int32_t depth = -1;
    for (const treeNode& node : nodes) depth = std::max(depth, node.level);
    for (treeNode& node : nodes) {
        std::string text;
        std::int32_t j = node.nodeIndex;
        for (std::int32_t d = 0; d < depth; ++d) {
            if (j == 1) {
                text.push_back('A');
            } else {
                text.insert(text.begin(), j % 2 == 0 ? 'L' : 'R');
                j /= 2;
            }
        }
        node.nodeStr = std::move(text);
    }
}

namespace {

// A key whose unsigned order is the order of the values, -0 and 0 one key (NaN excluded).
std::uint64_t order_key(double x) {
    std::uint64_t bits = 0;
    if (x != 0.0) std::memcpy(&bits, &x, sizeof bits);
    return bits >> 63 ? ~bits : bits | (std::uint64_t{1} << 63);
}

struct keyed_row {
    std::uint64_t key;
    std::uint32_t row;
};

// Stable least-significant-digit radix sort by key, 11 bits a pass; a pass whose digit is the
// same for every key is skipped. Stable, so equal keys keep their order (the row order).
void radix_sort(std::vector<keyed_row>& rows, std::vector<keyed_row>& buffer) {
    constexpr unsigned digit_bits = 11, passes = 6;
    constexpr std::size_t buckets = std::size_t{1} << digit_bits;
    const std::size_t n = rows.size();
    if (n < 2) return;
    std::vector<std::uint32_t> counts(passes * buckets, 0);
    for (const keyed_row& r : rows)
        for (unsigned p = 0; p < passes; ++p) ++counts[p * buckets + ((r.key >> (p * digit_bits)) & (buckets - 1))];
    buffer.resize(n);
    for (unsigned p = 0; p < passes; ++p) {
        std::uint32_t* count = counts.data() + p * buckets;
        const unsigned shift = p * digit_bits;
        if (count[(rows[0].key >> shift) & (buckets - 1)] == n) continue;
        std::uint32_t total = 0;
        for (std::size_t b = 0; b < buckets; ++b) {
            const std::uint32_t c = count[b];
            count[b] = total;
            total += c;
        }
        for (const keyed_row& r : rows) buffer[count[(r.key >> shift) & (buckets - 1)]++] = r;
        rows.swap(buffer);
    }
}

}  // namespace

tree_sorted_columns sort_tree_columns(const row_matrix& data, const std::vector<std::int32_t>& xColumns) {
    const std::size_t n = data.size(), p = xColumns.size();
    if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw velquor::error("Error: too many records for a tree");
    tree_sorted_columns sorted;
    sorted.n = n;
    sorted.x_ids = xColumns;
    sorted.order.resize(p);
    sorted.values.resize(p);
    // The columns are copied out in one pass over the records, not one pass per column.
    std::vector<std::unique_ptr<double[]>> columns(p);
    for (auto& column : columns) column.reset(new double[n]);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < p; ++j) columns[j][i] = data[i][static_cast<std::size_t>(xColumns[j])];
    std::vector<keyed_row> keyed, buffer;
    keyed.reserve(n);
    for (std::size_t j = 0; j < p; ++j) {
        const double* column = columns[j].get();
        keyed.clear();
        for (std::size_t i = 0; i < n; ++i)
            if (!std::isnan(column[i])) keyed.push_back({order_key(column[i]), static_cast<std::uint32_t>(i)});
        radix_sort(keyed, buffer);
        std::vector<entry>& order = sorted.order[j];
        std::vector<double>& values = sorted.values[j];
        order.reserve(n);
        for (std::size_t i = 0; i < keyed.size(); ++i) {
            const double x = column[keyed[i].row];
            if (i == 0 || keyed[i].key != keyed[i - 1].key)
                values.push_back(x);
            else
                values.back() = x;  // of -0 and 0, the later
            order.push_back({keyed[i].row, static_cast<std::uint32_t>(values.size() - 1)});
        }
        for (std::size_t i = 0; i < n; ++i)
            if (std::isnan(column[i])) order.push_back({static_cast<std::uint32_t>(i), nan_rank});
        columns[j].reset();
    }
    return sorted;
}

namespace {

// columns: the work copies of sorted.order (which the growth may have moved out).
void grow_on_columns(const row_matrix& data, const tree_sorted_columns& sorted,
                     std::vector<std::vector<entry>> columns, const std::vector<std::int32_t>& yColumns,
                     std::int32_t weightColumn, std::int32_t numTerminals, std::int32_t minSize,
                     std::int32_t minChild, std::int32_t maxLevel, const std::string& method,
                     std::vector<treeNode>& nodes) {
    tree_workspace& ws = workspace();
    const std::size_t n = data.size();
    ws.n = n;
    ws.sorted = &sorted;
    ws.columns = std::move(columns);
    ws.targets = yColumns.size();
    const std::size_t stride = ws.targets + 1;
    ws.records.resize(n * stride);
    for (std::size_t i = 0; i < n; ++i) {
        double* record = ws.records.data() + i * stride;
        record[0] = data[i][static_cast<std::size_t>(weightColumn)];
        for (std::size_t t = 0; t < ws.targets; ++t) record[1 + t] = data[i][static_cast<std::size_t>(yColumns[t])];
    }
    ws.column_records.resize(ws.columns.size());
    for (std::size_t c = 0; c < ws.columns.size(); ++c) {
        ws.column_records[c].reset(new double[n * stride]);
        double* out = ws.column_records[c].get();
        for (std::size_t i = 0; i < n; ++i) {
            const double* record = ws.records.data() + static_cast<std::size_t>(ws.columns[c][i].row) * stride;
            std::copy(record, record + stride, out + i * stride);
        }
    }
    ws.goes_left.assign(n, 0);
    ws.right.resize(n);
    ws.right_records.resize(n * stride);
    ws.numTerminals = numTerminals;
    ws.minSize = minSize;
    ws.minChild = minChild;
    ws.maxLevel = maxLevel;
    ws.method = tree_split_method_of(method);

    ws.nodes.clear();
    ws.segments.clear();
    treeNode root;
    root.rowIndex.resize(n);
    for (std::size_t i = 0; i < n; ++i) root.rowIndex[i] = static_cast<std::int32_t>(i);
    root.numRows = static_cast<std::int32_t>(n);
    root.nodeIndex = 1;
    root.level = 0;
    root.terminal = true;
    find_best_split(ws, root, 0);
    ws.nodes.push_back(std::move(root));
    ws.segments.push_back(0);

    std::int32_t step = 0;
    for (std::size_t k = select_node_to_split(ws); k != no_node; k = select_node_to_split(ws)) {
        if (step >= static_cast<std::int64_t>(numTerminals) - 1) break;
        split_node(ws, k, ++step);
    }
    make_node_texts(ws.nodes);
    for (treeNode& node : ws.nodes) std::vector<std::int32_t>().swap(node.rowIndex);
    nodes = ws.nodes;
    // The sorted copies and the records are the big part of the work space; the node list
    // stays until the next tree.
    ws.sorted = nullptr;
    std::vector<std::vector<entry>>().swap(ws.columns);
    std::vector<std::unique_ptr<double[]>>().swap(ws.column_records);
    std::vector<double>().swap(ws.records);
    std::vector<unsigned char>().swap(ws.goes_left);
    std::vector<entry>().swap(ws.right);
    std::vector<double>().swap(ws.right_records);
}

}  // namespace

void grow_tree_sorted(const row_matrix& data, const tree_sorted_columns& sorted,
                      const std::vector<std::int32_t>& yColumns, std::int32_t weightColumn,
                      std::int32_t numTerminals, std::int32_t minSize, std::int32_t minChild, std::int32_t maxLevel,
                      const std::string& method, std::vector<treeNode>& nodes) {
    grow_on_columns(data, sorted, sorted.order, yColumns, weightColumn, numTerminals, minSize, minChild, maxLevel,
                    method, nodes);
}

void grow_tree(const row_matrix& data, const std::vector<std::string>& /*names*/,
               const std::vector<std::int32_t>& xColumns, const std::vector<std::int32_t>& yColumns,
               std::int32_t weightColumn, std::int32_t numTerminals, std::int32_t minSize, std::int32_t minChild,
               std::int32_t maxLevel, std::string method, std::vector<treeNode>& nodes) {
    tree_sorted_columns sorted = sort_tree_columns(data, xColumns);
    // One tree: its work columns are the sorted ones themselves.
    std::vector<std::vector<entry>> columns = std::move(sorted.order);
    grow_on_columns(data, sorted, std::move(columns), yColumns, weightColumn, numTerminals, minSize, minChild,
                    maxLevel, method, nodes);
}

}  // namespace velquor
