/*
 * Reads a libsvm model file's header up to the "SV" line and checks every field against the counts
 * that the svm type, kernel and nr_class call for. It then reads exactly total_sv support-vector
 * lines and checks each one's coefficients and index:value pairs. Header lines are copied into a
 * deque because the field map holds string_views into them. Each field is first recorded with no
 * values so that a repeat is caught, and its values are filled in only after the whole header has
 * been read. Any failed check returns false at once; anything after the last support-vector line
 * is not read.
 */
#include "models/classifiers/svm/svm_model_file_check.h"

#include <climits>
#include <deque>
#include <map>
#include <string_view>
#include <vector>

#include "core/text_numbers.h"
#include "data/line_reader.h"
#include "models/classifiers/svm/svm_data_lines.h"

namespace velquor {

namespace {

// Far above any model trained here; keeps nr_class·(nr_class - 1) / 2 small.
constexpr long long max_classes = 4096;

// Splits on spaces and tabs only, after dropping one trailing newline. Runs of blanks give no
// empty tokens, so an all-blank line gives none. The tokens view the caller's text: "rho
// 0.5\t-1\n" gives "rho", "0.5", "-1".
std::vector<std::string_view> blank_split(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    std::vector<std::string_view> tokens;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
        if (pos > start) tokens.push_back(line.substr(start, pos - start));
    }
    return tokens;
}

// True when read_number succeeds on the token's whole range; the parsed value is thrown away.
bool is_number(std::string_view t) {
    double v = 0;
    return read_number(t.data(), t.data() + t.size(), v);
}

// An integer is a token that read_number accepts, that has no '.', 'e' or 'E', and whose value
// lies within int's range. For example, "3" gives 3, while "3.0" and "1e2" fail, and so does
// "3000000000" where int is 32 bits.
bool read_int(std::string_view t, long long& value) {
    double v = 0;
    if (!read_number(t.data(), t.data() + t.size(), v) || t.find_first_of(".eE") != std::string_view::npos ||
        v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<long long>(v);
    return true;
}

// Numbers in libsvm's enumeration order. Below, t <= 1 means a classifier, t >= 2 means one-class
// or regression, and k picks which kernel fields are required.
const std::map<std::string_view, int> svm_types{
    {"c_svc", 0}, {"nu_svc", 1}, {"one_class", 2}, {"epsilon_svr", 3}, {"nu_svr", 4}};
const std::map<std::string_view, int> kernel_types{
    {"linear", 0}, {"polynomial", 1}, {"rbf", 2}, {"sigmoid", 3}, {"precomputed", 4}};

}  // namespace

bool svm_model_file_is_sound(const std::string& path) {
    line_reader reader;
    if (!reader.open(path)) return false;
    std::map<std::string, std::vector<std::string_view>> fields;
    std::deque<std::string> lines;  // the header lines; a deque keeps them in place as it grows
    std::string_view line;
    bool sv = false;
    std::vector<std::vector<std::string_view>> header;
    // Stops at the first "SV" line. A blank line, extra tokens after "SV" or a repeated field name
    // fail, and so does reaching the end of the file without "SV".
    while (!sv && reader.read_line(line)) {
        lines.emplace_back(line);
        const auto tokens = blank_split(lines.back());
        if (tokens.empty()) return false;
        if (tokens[0] == "SV") {
            if (tokens.size() != 1) return false;
            sv = true;
            break;
        }
        if (!fields.emplace(std::string(tokens[0]), std::vector<std::string_view>()).second) return false;
        header.push_back(tokens);
    }
    if (!sv) return false;
    for (const auto& tokens : header) fields[std::string(tokens[0])].assign(tokens.begin() + 1, tokens.end());

    // Gives the field's only value, or null when the field is absent or has any other number of
    // values; every caller tests it before reading.
    auto one = [&](const char* name) -> const std::string_view* {
        const auto f = fields.find(name);
        return f != fields.end() && f->second.size() == 1 ? &f->second[0] : nullptr;
    };
    const std::string_view* type = one("svm_type");
    const std::string_view* kernel = one("kernel_type");
    if (!type || !kernel || !svm_types.count(*type) || !kernel_types.count(*kernel)) return false;
    const int t = svm_types.at(*type), k = kernel_types.at(*kernel);
    long long nr_class = 0, total_sv = 0, degree = 0;
    // nr_class must be 2 to 4096, which keeps the pair count below small.
    if (!one("nr_class") || !read_int(*one("nr_class"), nr_class) || nr_class < 2 || nr_class > max_classes)
        return false;
    if (t >= 2 && nr_class != 2) return false;  // one-class and regression models hold one column
    if (!one("total_sv") || !read_int(*one("total_sv"), total_sv) || total_sv < 0) return false;
    // Polynomial needs an integer degree; polynomial, rbf and sigmoid need a numeric gamma;
    // polynomial and sigmoid need a numeric coef0. Linear and precomputed need none of these.
    if (k == 1 && (!one("degree") || !read_int(*one("degree"), degree))) return false;
    if (k >= 1 && k <= 3 && (!one("gamma") || !is_number(*one("gamma")))) return false;
    if ((k == 1 || k == 3) && (!one("coef0") || !is_number(*one("coef0")))) return false;

    // One value per class pair: nr_class 3 gives 3, and nr_class 4096 gives 8386560.
    const std::size_t pairs = static_cast<std::size_t>(nr_class * (nr_class - 1) / 2);
    // The exact value count for each known field. A name not listed fails below. Presence is not
    // required here; the fields that must be present are tested separately.
    std::map<std::string, std::size_t> counts{{"svm_type", 1}, {"kernel_type", 1}, {"nr_class", 1},
                                              {"total_sv", 1},  {"degree", 1},      {"gamma", 1},
                                              {"coef0", 1},     {"rho", pairs},     {"probA", pairs},
                                              {"probB", pairs}, {"label", static_cast<std::size_t>(nr_class)},
                                              {"nr_sv", static_cast<std::size_t>(nr_class)}};
    for (const auto& [name, values] : fields) {
        const auto c = counts.find(name);
        if (c == counts.end() || values.size() != c->second) return false;
        // These two hold names that were checked above; every other value must be a number.
        if (name == "svm_type" || name == "kernel_type") continue;
        for (std::string_view v : values)
            if (!is_number(v)) return false;
    }
    if (!fields.count("rho")) return false;
    long long sum = 0;
    // For c_svc and nu_svc the labels must be integers, and the nr_sv counts must be non-negative
    // integers that sum to total_sv; for example, nr_sv 3 5 needs total_sv 8.
    if (t <= 1) {
        if (!fields.count("label") || !fields.count("nr_sv")) return false;
        for (std::string_view v : fields["label"])
            if (long long x = 0; !read_int(v, x)) return false;
        for (std::string_view v : fields["nr_sv"]) {
            long long x = 0;
            if (!read_int(v, x) || x < 0) return false;
            sum += x;
        }
        if (sum != total_sv) return false;
    }

    // total_sv lines: nr_class - 1 coefficients, then index:value pairs as in a data line.
    std::vector<svm_node> nodes;
    std::string rest;
    // Each line starts with nr_class - 1 numeric coefficients, so one coefficient when nr_class is
    // 2.
    for (long long i = 0; i < total_sv; ++i) {
        if (!reader.read_line(line)) return false;
        const auto tokens = blank_split(line);
        const std::size_t m = static_cast<std::size_t>(nr_class - 1);
        if (tokens.size() < m) return false;
        for (std::size_t c = 0; c < m; ++c)
            if (!is_number(tokens[c])) return false;
        // The pairs read as a data line whose label is 0.
        rest = "0";
        for (std::size_t c = m; c < tokens.size(); ++c) {
            // A token with two or more ':' fails; a token with none is left for the data-line
            // parser to judge.
            if (tokens[c].find(':') != tokens[c].rfind(':')) return false;
            rest += ' ';
            rest += tokens[c];
        }
        double label = 0;
        // The parser decides whether the pairs are well formed; nodes is reused on each line and
        // its content is not kept.
        if (!parse_svm_data_line(rest, label, nodes)) return false;
    }
    return true;
}

}  // namespace velquor
