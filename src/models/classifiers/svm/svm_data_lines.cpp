/*
 * Parses one libsvm data line by splitting it on blanks and tabs. The first token is the label,
 * and each later token must be index:value with an index strictly above the one before. A single
 * bad token rejects the whole line, and an accepted line ends with the index -1 node.
 */
#include "models/classifiers/svm/svm_data_lines.h"

#include <cctype>
#include <climits>

#include "core/text_numbers.h"

namespace velquor {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A decimal integer that uses the whole text, within int.
bool read_index(std::string_view text, int& index) {
    std::size_t i = 0;
    bool negative = false;
    // A sign alone, or an empty index as in ":5", is rejected.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
        // The cap of INT_MAX + 1 keeps the long long from overflowing while still letting
        // "-2147483648" through. "2147483648" passes this loop but fails the range test below.
        if (value > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return false;
    index = static_cast<int>(value);
    return true;
}

bool read_value(std::string_view text, double& value) {
    // White space after the number is allowed; the blanks and tabs are already split off.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return !text.empty() && read_number(text.data(), text.data() + text.size(), value);
}

}  // namespace

bool parse_svm_data_line(std::string_view line, double& label, std::vector<svm_node>& nodes) {
    nodes.clear();
    // Only one trailing line feed is dropped.
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    std::size_t pos = 0;
    auto next_token = [&](std::string_view& token) {
        while (pos < line.size() && is_blank(line[pos])) ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && !is_blank(line[pos])) ++pos;
        token = line.substr(start, pos - start);
        return !token.empty();
    };
    std::string_view token;
    // An empty or all-blank line has no label and is rejected.
    if (!next_token(token) || !read_number(token.data(), token.data() + token.size(), label)) return false;
    // Starting at -1 lets index 0 come first, while any negative index fails. A repeated index, as
    // in "1:2 1:3", fails the <= test.
    int previous = -1;
    while (next_token(token)) {
        const std::size_t colon = token.find(':');
        svm_node node{};
        if (colon == std::string_view::npos || !read_index(token.substr(0, colon), node.index) ||
            node.index <= previous || !read_value(token.substr(colon + 1), node.value))
            return false;
        previous = node.index;
        nodes.push_back(node);
    }
    nodes.push_back(svm_node{-1, 0.0});
    return true;
}

std::string svm_line_format_message(long long line_number) {
    return "Wrong input format at line " + std::to_string(line_number);
}

}  // namespace velquor
