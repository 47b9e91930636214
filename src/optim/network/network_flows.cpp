#include "optim/network/network_flows.h"

#include <cmath>
#include <limits>

#include "core/error.h"
#include "core/text_numbers.h"
#include "optim/network/min_cost_flow.h"

namespace velquor {

namespace {

// Trims each name in place and numbers the new ones.
void number_names(std::vector<std::string>& names, const char* end_label, network_arcs& arcs,
                  std::vector<uint32_t>& numbers) {
    numbers.resize(names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
        trim_string(names[k], 0);
        if (names[k].empty())
            throw velquor::error(std::string(end_label) + " node in arc " + std::to_string(k + 1) + " is empty");
        const auto found = arcs.node_numbers.find(names[k]);
        numbers[k] = found != arcs.node_numbers.end()
                         ? found->second
                         : arcs.node_numbers.emplace(names[k], static_cast<uint32_t>(arcs.node_numbers.size() + 1))
                               .first->second;
    }
}

bool carries_flow(double flow) { return std::fabs(flow) > std::numeric_limits<double>::epsilon(); }

}  // namespace

void number_network_nodes(network_arcs& arcs) {
    arcs.node_numbers.reserve(2 * arcs.from_names.size());
    number_names(arcs.from_names, "from", arcs, arcs.from);
    number_names(arcs.to_names, "to", arcs, arcs.to);
}

uint32_t node_number_of(const network_arcs& arcs, const std::string& name) {
    const auto found = arcs.node_numbers.find(name);
    return found == arcs.node_numbers.end() ? 0 : found->second;
}

row_matrix arc_table(const network_arcs& arcs, std::size_t extra_rows) {
    row_matrix table(arcs.arc_count() + extra_rows, std::vector<double>(5, 0.0));
    for (std::size_t i = 0; i < arcs.arc_count(); ++i) {
        table[i][0] = arcs.from[i];
        table[i][1] = arcs.to[i];
    }
    return table;
}

network_flow_result min_cost_network_flow(const network_arcs& arcs, const row_matrix& nodes, bool maximise) {
    const std::size_t m = arcs.arc_count();
    const std::vector<double>&lower = arcs.values[0], &upper = arcs.values[1], &cost = arcs.values[2];
    // The core minimises: a maximum is the minimum of the negated costs.
    row_matrix table = arc_table(arcs, 0);
    for (std::size_t i = 0; i < m; ++i) {
        table[i][2] = lower[i];
        table[i][3] = upper[i];
        table[i][4] = maximise ? -cost[i] : cost[i];
    }
    network_flow_result result;
    const std::string message =
        solve_min_cost_flow(arcs.node_count(), static_cast<uint32_t>(m), nodes, table, result.flows, result.total);
    if (!message.empty()) throw velquor::error(message);
    if (maximise) result.total = 0.0 - result.total;
    return result;
}

network_flow_result max_network_flow(const network_arcs& arcs, uint32_t start, uint32_t end) {
    const std::size_t m = arcs.arc_count();
    const std::vector<double>&lower = arcs.values[0], &upper = arcs.values[1];
    // The user's arcs cost nothing; a return arc from the end to the start costs -1 per
    // unit, so the cheapest circulation carries the most flow from the start to the end.
    row_matrix table = arc_table(arcs, 1);
    for (std::size_t i = 0; i < m; ++i) {
        table[i][2] = lower[i];
        table[i][3] = upper[i];
    }
    table[m] = {static_cast<double>(end), static_cast<double>(start), 0.0, 1e30, -1.0};
    network_flow_result result;
    double total = 0.0;
    const std::string message =
        solve_min_cost_flow(arcs.node_count(), static_cast<uint32_t>(m + 1), row_matrix{}, table, result.flows, total);
    if (!message.empty()) throw velquor::error(message);
    result.total = 0.0 - total;
    return result;
}

shortest_path_result shortest_network_path(const network_arcs& arcs, uint32_t start, uint32_t end) {
    const std::size_t m = arcs.arc_count();
    const std::vector<double>& distance = arcs.values[0];
    // One unit of flow from the start to the end over arcs of capacity 1 costing their distance.
    row_matrix table = arc_table(arcs, 0);
    for (std::size_t i = 0; i < m; ++i) {
        table[i][3] = 1.0;
        table[i][4] = distance[i];
    }
    const row_matrix nodes{{static_cast<double>(start), 1.0}, {static_cast<double>(end), -1.0}};
    std::vector<double> flows;
    shortest_path_result result;
    const std::string message =
        solve_min_cost_flow(arcs.node_count(), static_cast<uint32_t>(m), nodes, table, flows, result.total);
    if (!message.empty()) throw velquor::error(message);

    // The first flowing arc out of each node, in input order, is the walk's step from it.
    std::size_t& steps = result.steps;
    const std::size_t none = m;
    std::vector<std::size_t> first_out(arcs.node_count() + 1, none);
    for (std::size_t i = m; i-- > 0;)
        if (carries_flow(flows[i])) {
            ++steps;
            first_out[arcs.from[i]] = i;
        }

    uint32_t current = start;
    for (std::size_t p = 1; p <= steps; ++p) {
        const std::size_t i = first_out[current];
        if (i == none) break;
        result.path.push_back(i);
        current = arcs.to[i];
    }
    return result;
}

}  // namespace velquor
