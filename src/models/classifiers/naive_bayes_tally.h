// The counts behind a naive Bayes fit, gathered one record at a time: the class labels and
// each predictor's values are numbered as first seen (one hash look-up per cell), a count is
// kept per class and per (value, class) of every predictor, and only the distinct values are
// sorted, once, at the end. Records come from a table or straight from a data file's lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/row_matrix.h"
#include "models/classifiers/naive_bayes_records.h"

namespace velquor {

// The distinct values of one column ('N' numbers or 'C' texts), numbered as first seen.
// Numbers are equal by value (0 and -0 are one value, kept as first seen; all NaNs are one
// value), texts byte by byte.
class first_seen_levels {
public:
    explicit first_seen_levels(char kind);

    char kind() const { return kind_; }
    std::int32_t code(double value) {
        // Equal numbers get equal keys: -0 is keyed as 0, and every NaN alike.
        std::uint64_t key = 0x7FF8000000000000ULL;
        if (value == value) {
            const double v = value == 0.0 ? 0.0 : value;
            std::memcpy(&key, &v, sizeof key);
        }
        return look_up(key, 0, value, std::string_view());
    }
    std::int32_t code(std::string_view value) {
        if (value.size() > 8) return long_text_code(value);
        return look_up(short_text_key(value), static_cast<std::uint32_t>(value.size()), 0.0, value);
    }

    std::size_t size() const { return size_; }
    // The values in the order first seen (those of the column's kind).
    const std::vector<double>& numbers() const { return numbers_; }
    const std::vector<std::string>& texts() const { return texts_; }
    // Each code's place in ascending order: numbers by value with NaN last, texts by unsigned
    // byte.
    std::vector<std::int32_t> ranks() const;

private:
    // A number, or a text of at most 8 bytes, is whole in its key (its bytes, with the length),
    // so a look-up compares slots only; a longer text keys by its hash and compares its bytes.
    struct slot {
        std::uint64_t key;
        std::uint32_t length;
        std::int32_t code;  // -1: empty
    };

    // The bytes of a text of at most 8 bytes in one word, read without going past its end;
    // with the length it tells the text apart from every other: the two four-byte reads cover
    // lengths 4 to 8, the three single bytes lengths 1 to 3.
    static std::uint64_t short_text_key(std::string_view text) {
        const char* p = text.data();
        const std::size_t n = text.size();
        if (n >= 4) {
            std::uint32_t low, high;
            std::memcpy(&low, p, 4);
            std::memcpy(&high, p + n - 4, 4);
            return std::uint64_t(low) | std::uint64_t(high) << 32;
        }
        if (n == 0) return 0;
        return std::uint64_t(static_cast<unsigned char>(p[0])) |
               std::uint64_t(static_cast<unsigned char>(p[n / 2])) << 8 |
               std::uint64_t(static_cast<unsigned char>(p[n - 1])) << 16;
    }
    // Multiplicative hashing: the top bits of the product depend on every bit of the key.
    std::size_t home(std::uint64_t key, std::uint32_t length) const {
        return static_cast<std::size_t>(((key ^ (std::uint64_t(length) << 40)) * 0x9E3779B97F4A7C15ULL) >> shift_);
    }
    std::int32_t look_up(std::uint64_t key, std::uint32_t length, double number, std::string_view text) {
        for (std::size_t i = home(key, length);; i = (i + 1) & (slots_.size() - 1)) {
            const slot& s = slots_[i];
            if (s.key == key && s.length == length && s.code >= 0) return s.code;
            if (s.code < 0) return add(i, key, length, number, text);
        }
    }
    std::int32_t long_text_code(std::string_view text);
    std::int32_t add(std::size_t i, std::uint64_t key, std::uint32_t length, double number, std::string_view text);
    void grow();

    char kind_;
    std::vector<double> numbers_;
    std::vector<std::string> texts_;
    std::vector<slot> slots_;  // open addressing; a power of two, a quarter or half full at most
    int shift_;                // 64 less the bits of the slot count
    std::size_t size_ = 0;
};

class naive_bayes_tally {
public:
    // targetKind and each letter of predictorKinds: 'N' or 'C'.
    naive_bayes_tally(char targetKind, const std::string& predictorKinds);

    // Starts a record of the class with this label; the record's predictor values follow.
    template <typename Label>
    void begin_record(Label label) {
        class_ = static_cast<std::size_t>(classes_.code(label));
        if (class_ == classCounts_.size()) add_class();
        ++classCounts_[class_];
    }
    // The value of predictor v in the current record, of that predictor's kind.
    template <typename Value>
    void add(std::size_t v, Value value) {
        const auto level = static_cast<std::size_t>(levels_[v].code(value));
        std::vector<std::int64_t>& table = counts_[v];
        const std::size_t cell = level * stride_ + class_;
        if (cell >= table.size()) table.resize((level + 1) * stride_, 0);
        ++table[cell];
    }

    const first_seen_levels& classes() const { return classes_; }
    const first_seen_levels& levels(std::size_t v) const { return levels_[v]; }
    // Records per class code, and records of each (level code, class code) of predictor v.
    const std::vector<std::int64_t>& class_counts() const { return classCounts_; }
    std::int64_t count(std::size_t v, std::size_t level, std::size_t cls) const {
        const std::size_t cell = level * stride_ + cls;
        return cell < counts_[v].size() ? counts_[v][cell] : 0;
    }

private:
    void add_class();

    first_seen_levels classes_;
    std::vector<first_seen_levels> levels_;
    std::vector<std::int64_t> classCounts_;
    // Per predictor: level-major counts, stride_ class places per level (more as classes come).
    std::vector<std::vector<std::int64_t>> counts_;
    std::size_t stride_ = 4;
    std::size_t class_ = 0;
};

// The model of a tally, its values and classes in ascending order, and what the report shows
// beside it. Throws "there is no input data for x" when the tally holds no record.
struct naive_bayes_fit {
    naiveBayesResult result;
    double N = 0.0;                                    // records
    std::vector<double> classCounts;                   // K, in class order
    std::vector<row_matrix> counts;                    // per predictor: L_v x K
    std::vector<std::vector<double>> levelNumbers;     // per predictor, numeric ones: its values
    std::vector<std::vector<std::string>> levelTexts;  // per predictor, text ones: its values
};
naive_bayes_fit fit_naive_bayes(const std::vector<std::string>& names, const std::string& kinds,
                                const std::vector<int>& positions, const naive_bayes_tally& tally);

}  // namespace velquor
