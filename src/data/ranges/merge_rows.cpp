/*
 * Pairs rows of two numeric key columns. The second column's keys are hashed to their first row,
 * then each key of the first column is looked up in order. NaN keys are skipped on both sides.
 */
#include "data/ranges/merge_rows.h"

#include <cmath>
#include <cstring>
#include <cstdint>
#include <unordered_map>

namespace velquor {

namespace {
// Hashes the value, not the bits: 0 and -0 are equal keys.
struct key_hash {
    std::size_t operator()(double x) const {
        // Turns -0 into +0 so that both hash alike, matching ==, which already treats them as
        // equal.
        if (x == 0) x = 0;
        std::uint64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        // Mixes high bits into the low bits, so doubles that differ only in high bits still spread
        // over the buckets.
        bits ^= bits >> 33;
        bits *= 0xff51afd7ed558ccdULL;
        bits ^= bits >> 33;
        return static_cast<std::size_t>(bits);
    }
};
}  // namespace

std::vector<key_match> merge_rows(const std::vector<double>& keys1, const std::vector<double>& keys2) {
    std::unordered_map<double, std::size_t, key_hash> first_row;
    first_row.reserve(keys2.size());
    for (std::size_t j = 0; j < keys2.size(); ++j)
        if (!std::isnan(keys2[j])) first_row.emplace(keys2[j], j);  // keeps the topmost

    std::vector<key_match> matches;
    for (std::size_t i = 0; i < keys1.size(); ++i) {
        if (std::isnan(keys1[i])) continue;
        // A NaN never equals itself and could never be found, which is why NaN keys are skipped
        // above.
        auto hit = first_row.find(keys1[i]);
        if (hit != first_row.end()) matches.push_back({keys1[i], i, hit->second});
    }
    return matches;
}

}  // namespace velquor
