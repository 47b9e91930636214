#include "models/classifiers/naive_bayes_tally.h"

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <utility>

#include "core/error.h"

namespace velquor {

namespace {

constexpr std::uint32_t long_text = 0xFFFFFFFF;  // the length of a slot keyed by a text's hash
constexpr int first_slot_bits = 4;
constexpr std::size_t large_table = std::size_t(1) << 16;

}  // namespace

first_seen_levels::first_seen_levels(char kind)
    : kind_(kind), slots_(std::size_t(1) << first_slot_bits, slot{0, 0, -1}), shift_(64 - first_slot_bits) {}

std::int32_t first_seen_levels::long_text_code(std::string_view text) {
    const std::uint64_t key = std::hash<std::string_view>()(text);
    std::size_t i = home(key, long_text);
    for (;; i = (i + 1) & (slots_.size() - 1)) {
        const slot& s = slots_[i];
        if (s.code < 0) break;
        if (s.key == key && s.length == long_text && texts_[static_cast<std::size_t>(s.code)] == text) return s.code;
    }
    return add(i, key, long_text, 0.0, text);
}

std::int32_t first_seen_levels::add(std::size_t i, std::uint64_t key, std::uint32_t length, double number,
                                    std::string_view text) {
    // Codes stay below the record count, which the readers keep within the int range.
    const auto code = static_cast<std::int32_t>(size_++);
    slots_[i] = slot{key, length, code};
    if (kind_ == 'N') numbers_.push_back(number);
    else texts_.emplace_back(text);
    // A small table stays at most a quarter full, so that nearly every look-up ends at its first
    // slot; a large one, whose slots miss the cache anyway, half full, to touch less memory.
    if ((slots_.size() < large_table ? 4 : 2) * size_ > slots_.size()) grow();
    return code;
}

void first_seen_levels::grow() {
    std::vector<slot> full(2 * slots_.size(), slot{0, 0, -1});
    full.swap(slots_);
    --shift_;
    const std::size_t mask = slots_.size() - 1;
    for (const slot& s : full) {
        if (s.code < 0) continue;
        std::size_t i = home(s.key, s.length);
        while (slots_[i].code >= 0) i = (i + 1) & mask;
        slots_[i] = s;
    }
}

std::vector<std::int32_t> first_seen_levels::ranks() const {
    std::vector<std::int32_t> order(size()), rank(size());
    std::iota(order.begin(), order.end(), 0);
    if (kind_ == 'N')
        std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
            const double x = numbers_[static_cast<std::size_t>(a)], y = numbers_[static_cast<std::size_t>(b)];
            if (x != x) return false;
            return y != y || x < y;
        });
    else
        std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
            return texts_[static_cast<std::size_t>(a)] < texts_[static_cast<std::size_t>(b)];
        });
    for (std::size_t i = 0; i < order.size(); ++i) rank[static_cast<std::size_t>(order[i])] = static_cast<std::int32_t>(i);
    return rank;
}

naive_bayes_tally::naive_bayes_tally(char targetKind, const std::string& predictorKinds)
    : classes_(targetKind), counts_(predictorKinds.size()) {
    levels_.reserve(predictorKinds.size());
    for (char kind : predictorKinds) levels_.emplace_back(kind);
}

void naive_bayes_tally::add_class() {
    classCounts_.push_back(0);
    if (classCounts_.size() <= stride_) return;
    // Twice the class places: every predictor's table is laid out again.
    const std::size_t wider = 2 * stride_;
    for (std::vector<std::int64_t>& table : counts_) {
        std::vector<std::int64_t> moved(table.size() / stride_ * wider, 0);
        for (std::size_t cell = 0; cell < table.size(); ++cell)
            moved[cell / stride_ * wider + cell % stride_] = table[cell];
        table = std::move(moved);
    }
    stride_ = wider;
}

namespace {

// The values of a tallied column in ascending order, and its level map.
template <typename Value, typename Cells>
void order_levels(const std::vector<Value>& firstSeen, const std::vector<std::int32_t>& rank,
                  std::map<Value, std::int32_t>& map, Cells& cells) {
    std::vector<const Value*> sorted(firstSeen.size());
    for (std::size_t i = 0; i < firstSeen.size(); ++i) sorted[static_cast<std::size_t>(rank[i])] = &firstSeen[i];
    map.clear();
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        map.emplace_hint(map.end(), *sorted[i], static_cast<std::int32_t>(i));
        cells.emplace_back(*sorted[i]);
    }
}

}  // namespace

naive_bayes_fit fit_naive_bayes(const std::vector<std::string>& names, const std::string& kinds,
                                const std::vector<int>& positions, const naive_bayes_tally& tally) {
    const std::size_t p = kinds.size();
    const first_seen_levels& classes = tally.classes();
    const std::size_t K = classes.size();
    const std::vector<std::int32_t> classRank = classes.ranks();
    std::vector<std::size_t> classCode(K);  // class index -> code
    for (std::size_t c = 0; c < K; ++c) classCode[static_cast<std::size_t>(classRank[c])] = c;
    std::int64_t records = 0;
    for (std::int64_t n : tally.class_counts()) records += n;
    // Without a record there is no class: no prior to estimate, and no room in a report one
    // column wide for the counts. A file of only its header line gets the ranges' message.
    if (records == 0) throw velquor::error("there is no input data for x");
    const double N = static_cast<double>(records);

    naive_bayes_fit f;
    f.N = N;
    naiveBayesResult& fit = f.result;
    fit.numericTarget = classes.kind() == 'N';
    std::vector<double>& classCounts = f.classCounts;
    classCounts.assign(K, 0.0);
    for (std::size_t k = 0; k < K; ++k) {
        const std::size_t c = classCode[k];
        classCounts[k] = static_cast<double>(tally.class_counts()[c]);
        fit.priors.push_back(classCounts[k] / N);
        if (fit.numericTarget) fit.numericClasses.push_back(classes.numbers()[c]);
        else fit.textClasses.push_back(classes.texts()[c]);
    }
    fit.varNames = names;
    fit.varKinds = kinds;
    fit.varPositions = positions;

    // Per predictor: its values and an L_v x K count table.
    f.levelNumbers.resize(p);
    f.levelTexts.resize(p);
    std::vector<row_matrix>& counts = f.counts;
    counts.resize(p);
    for (std::size_t v = 0; v < p; ++v) {
        const first_seen_levels& levels = tally.levels(v);
        const std::vector<std::int32_t> rank = levels.ranks();
        if (kinds[v] == 'N') {
            fit.numericLevelMaps.emplace_back();
            order_levels(levels.numbers(), rank, fit.numericLevelMaps.back(), f.levelNumbers[v]);
        } else {
            fit.textLevelMaps.emplace_back();
            order_levels(levels.texts(), rank, fit.textLevelMaps.back(), f.levelTexts[v]);
        }
        const std::size_t L = levels.size();
        counts[v].assign(L, std::vector<double>(K, 0.0));
        for (std::size_t i = 0; i < L; ++i)
            for (std::size_t k = 0; k < K; ++k)
                counts[v][static_cast<std::size_t>(rank[i])][k] = static_cast<double>(tally.count(v, i, classCode[k]));
        row_matrix probs = counts[v];
        for (auto& row : probs)
            for (std::size_t k = 0; k < K; ++k) row[k] /= classCounts[k];
        fit.condProbs.push_back(std::move(probs));
    }
    return f;
}

}  // namespace velquor
