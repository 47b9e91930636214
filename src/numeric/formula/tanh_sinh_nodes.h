// The fixed node table of the tanh-sinh (double-exponential) rule on (-1, 1).
#pragma once

namespace velquor {

constexpr int k_tanh_sinh_node_count = 193;
// Entries [k_tanh_sinh_level_start[m], k_tanh_sinh_level_start[m + 1]) form level m: level 0
// is t = 1, 2, 3 (entry 0, t = 0, is the centre) and level m = 1..6 halves the step.
constexpr int k_tanh_sinh_level_start[8] = {1, 4, 7, 13, 25, 49, 97, 193};
constexpr int k_tanh_sinh_levels = 7;

extern const double k_tanh_sinh_abscissas[k_tanh_sinh_node_count];
extern const double k_tanh_sinh_weights[k_tanh_sinh_node_count];

}  // namespace velquor
