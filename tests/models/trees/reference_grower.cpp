// The grower as it was before the columns were presorted: every split search sorts the node's
// records on every variable. Kept only as the reference of the tests and the benchmarks.
#include "tests/models/trees/reference_grower.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// One record of a node while one variable is searched: its value and its position in the
// node's row list (where the targets and weight of the node are kept).
struct work_row {
    double x;
    std::uint32_t pos;
};

struct tree_workspace {
    std::size_t n = 0;
    std::vector<std::int32_t> x_ids;             // the data columns of x_columns
    std::vector<std::vector<double>> x_columns;  // per x column, n values
    std::vector<std::vector<double>> y_columns;  // per target column, n values
    std::vector<double> weights;
    std::int32_t numTerminals = 0, minSize = 0, minChild = 0, maxLevel = 0;
    tree_split_method method = tree_split_method::ls;
    std::vector<treeNode> nodes;
    // Work buffers of one split search, reused from node to node.
    std::vector<work_row> rows;
    std::vector<double> node_y;  // target t of the node's record i at t * m + i
    std::vector<double> node_w;
    std::vector<double> left_sums, means;
};

tree_workspace& workspace() {
    static tree_workspace ws;
    return ws;
}

// Best boundary of the work rows (already holding one variable's values). gain -1 and split
// point 0 when no boundary is admissible.
void best_split_for_variable(tree_workspace& ws, std::size_t m, double W, double& splitPoint, double& gain) {
    const std::size_t targets = ws.y_columns.size();
    splitPoint = 0.0;
    gain = -1.0;
    // NaN values go last and never close a left side: the partition sends them right.
    const auto finite_end =
        std::partition(ws.rows.begin(), ws.rows.begin() + static_cast<std::ptrdiff_t>(m),
                       [](const work_row& r) { return !std::isnan(r.x); });
    std::sort(ws.rows.begin(), finite_end, [](const work_row& a, const work_row& b) { return a.x < b.x; });
    const std::size_t finite = static_cast<std::size_t>(finite_end - ws.rows.begin());

    std::fill(ws.left_sums.begin(), ws.left_sums.end(), 0.0);
    const double min_child = static_cast<double>(std::max<std::int32_t>(ws.minChild, 1));
    const double records = static_cast<double>(m);
    double WL = 0.0;
    for (std::size_t i = 0; i < finite; ++i) {
        const std::uint32_t pos = ws.rows[i].pos;
        const double w = ws.node_w[pos];
        WL += w;
        for (std::size_t t = 0; t < targets; ++t) ws.left_sums[t] += w * ws.node_y[t * m + pos];
        const bool boundary = i + 1 == m || !(ws.rows[i].x == ws.rows[i + 1].x);
        if (!boundary) continue;
        const double cL = static_cast<double>(i + 1);
        if (cL < min_child || records - cL < min_child) continue;
        const double score = tree_boundary_score(ws.method, ws.left_sums.data(), ws.means.data(), targets, W, WL);
        if (score > gain) {
            gain = score;
            splitPoint = ws.rows[i].x;
        }
    }
}

void find_best_split(tree_workspace& ws, treeNode& node) {
    const std::size_t m = node.rowIndex.size();
    const std::size_t targets = ws.y_columns.size();
    if (ws.rows.size() < m) ws.rows.resize(m);
    ws.node_y.resize(targets * m);
    ws.node_w.resize(m);
    ws.left_sums.assign(targets, 0.0);
    ws.means.assign(targets, 0.0);

    double W = 0.0;
    std::vector<double> sums(targets, 0.0), squares(targets, 0.0);
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t r = static_cast<std::size_t>(node.rowIndex[i]);
        const double w = ws.weights[r];
        ws.node_w[i] = w;
        W += w;
        for (std::size_t t = 0; t < targets; ++t) {
            const double y = ws.y_columns[t][r];
            ws.node_y[t * m + i] = y;
            sums[t] += w * y;
            squares[t] += w * y * y;
        }
    }
    for (std::size_t t = 0; t < targets; ++t) ws.means[t] = sums[t] / W;

    double best_gain = 0.0, best_point = 0.0;
    std::int32_t best_variable = -1;
    for (std::size_t c = 0; c < ws.x_columns.size(); ++c) {
        const std::vector<double>& column = ws.x_columns[c];
        for (std::size_t i = 0; i < m; ++i)
            ws.rows[i] = {column[static_cast<std::size_t>(node.rowIndex[i])], static_cast<std::uint32_t>(i)};
        double point = 0.0, gain = -1.0;
        best_split_for_variable(ws, m, W, point, gain);
        if (gain > best_gain) {
            best_gain = gain;
            best_point = point;
            best_variable = ws.x_ids[c];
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
    const auto x_pos = std::find(ws.x_ids.begin(), ws.x_ids.end(), parent.splitVariable) - ws.x_ids.begin();
    const std::vector<double>& column = ws.x_columns[static_cast<std::size_t>(x_pos)];
    const double point = parent.splitPoint;
    std::size_t left_count = 0;
    for (std::int32_t r : parent.rowIndex)
        if (column[static_cast<std::size_t>(r)] <= point) ++left_count;
    treeNode left, right;
    left.rowIndex.reserve(left_count);
    right.rowIndex.reserve(parent.rowIndex.size() - left_count);
    for (std::int32_t r : parent.rowIndex)
        (column[static_cast<std::size_t>(r)] <= point ? left : right).rowIndex.push_back(r);
    std::vector<std::int32_t>().swap(parent.rowIndex);

    const std::int32_t k = parent.nodeIndex;  // at most 2^30 - 1: deeper nodes are never split
    left.nodeIndex = 2 * k;
    right.nodeIndex = 2 * k + 1;
    for (treeNode* child : {&left, &right}) {
        child->numRows = static_cast<std::int32_t>(child->rowIndex.size());
        child->level = tree_node_level(child->nodeIndex);
        child->terminal = true;
        find_best_split(ws, *child);
    }
    ws.nodes.push_back(std::move(left));
    ws.nodes.push_back(std::move(right));
}

}  // namespace

void reference_grow_tree(const row_matrix& data, const std::vector<std::string>& /*names*/,
                         const std::vector<std::int32_t>& xColumns, const std::vector<std::int32_t>& yColumns,
                         std::int32_t weightColumn, std::int32_t numTerminals, std::int32_t minSize,
                         std::int32_t minChild, std::int32_t maxLevel, std::string method,
                         std::vector<treeNode>& nodes) {
    tree_workspace& ws = workspace();
    const std::size_t n = data.size();
    if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw "Error: too many records for a tree";
    auto copy_column = [&](std::int32_t c, std::vector<double>& out) {
        out.resize(n);
        for (std::size_t i = 0; i < n; ++i) out[i] = data[i][static_cast<std::size_t>(c)];
    };
    ws.n = n;
    ws.x_ids = xColumns;
    ws.x_columns.resize(xColumns.size());
    for (std::size_t j = 0; j < xColumns.size(); ++j) copy_column(xColumns[j], ws.x_columns[j]);
    ws.y_columns.resize(yColumns.size());
    for (std::size_t j = 0; j < yColumns.size(); ++j) copy_column(yColumns[j], ws.y_columns[j]);
    copy_column(weightColumn, ws.weights);
    ws.numTerminals = numTerminals;
    ws.minSize = minSize;
    ws.minChild = minChild;
    ws.maxLevel = maxLevel;
    ws.method = tree_split_method_of(method);

    ws.nodes.clear();
    treeNode root;
    root.rowIndex.resize(n);
    for (std::size_t i = 0; i < n; ++i) root.rowIndex[i] = static_cast<std::int32_t>(i);
    root.numRows = static_cast<std::int32_t>(n);
    root.nodeIndex = 1;
    root.level = 0;
    root.terminal = true;
    find_best_split(ws, root);
    ws.nodes.push_back(std::move(root));

    std::int32_t step = 0;
    for (std::size_t k = select_node_to_split(ws); k != no_node; k = select_node_to_split(ws)) {
        if (step >= static_cast<std::int64_t>(numTerminals) - 1) break;
        split_node(ws, k, ++step);
    }
    make_node_texts(ws.nodes);
    for (treeNode& node : ws.nodes) std::vector<std::int32_t>().swap(node.rowIndex);
    nodes = ws.nodes;
    // The data copy is the big part of the work space; the node list stays until the next tree.
    ws.x_columns.clear();
    ws.y_columns.clear();
    std::vector<double>().swap(ws.weights);
    std::vector<work_row>().swap(ws.rows);
    std::vector<double>().swap(ws.node_y);
    std::vector<double>().swap(ws.node_w);
}
