// Joins adjacent bins, the best-scoring pair first, until no pair is similar enough and no more
// bins remain than allowed. Both merges of the bin tables run on it: the chi-square merge of
// binary targets and the t-test merge of continuous ones.
//
// The pairs wait in an ordered set keyed by (score, position of the left bin), so the pair
// taken is the one with the lowest score and, among equal scores, the first in the list, as a
// full rescan after every join would choose; only the two pairs beside a join are scored again.
#pragma once

#include <cstddef>
#include <set>
#include <utility>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// Policy: double score(const row&, const row&): lower joins first; bool usable(double): whether
// a score may be chosen at all; bool similar(double): whether the chosen pair must be joined
// whatever the bin count; std::vector<double> join(const row&, const row&).
// When no pair has a usable score the first pair is the candidate, and it is not similar.
// Returns true when at least one join happened.
template <typename Policy>
bool merge_adjacent_bins(const row_matrix& bins, double maxNumBins, const Policy& policy, row_matrix& output) {
    row_matrix work = bins;
    const std::size_t n = work.size();
    if (n < 2) {
        output = std::move(work);
        return false;
    }
    // A list linked through next and prev; position i stays the key of the bin that began there.
    std::vector<std::size_t> next(n), prev(n);
    for (std::size_t i = 0; i < n; ++i) {
        next[i] = i + 1;
        prev[i] = i == 0 ? n : i - 1;
    }
    using key = std::pair<double, std::size_t>;
    std::set<key> pairs;
    std::vector<double> score(n, 0.0);  // score of the pair (i, next[i])
    auto add_pair = [&](std::size_t i) {
        if (i >= n || next[i] >= n) return;
        score[i] = policy.score(work[i], work[next[i]]);
        if (policy.usable(score[i])) pairs.emplace(score[i], i);
    };
    auto drop_pair = [&](std::size_t i) {
        if (i >= n || next[i] >= n) return;
        if (policy.usable(score[i])) pairs.erase(key(score[i], i));
    };
    for (std::size_t i = 0; i + 1 < n; ++i) add_pair(i);

    std::size_t first = 0, count = n;
    bool joined = false;
    while (count > 1) {
        std::size_t k = first;
        bool similar = false;
        if (!pairs.empty()) {
            k = pairs.begin()->second;
            similar = policy.similar(pairs.begin()->first);
        }
        if (!similar && !(static_cast<double>(count) > maxNumBins)) break;
        const std::size_t j = next[k];
        drop_pair(prev[k]);
        drop_pair(k);
        drop_pair(j);
        work[k] = policy.join(work[k], work[j]);
        next[k] = next[j];
        if (next[k] < n) prev[next[k]] = k;
        --count;
        joined = true;
        add_pair(prev[k]);
        add_pair(k);
    }
    output.clear();
    output.reserve(count);
    for (std::size_t i = first; i < n; i = next[i]) output.push_back(std::move(work[i]));
    return joined;
}

}  // namespace velquor
