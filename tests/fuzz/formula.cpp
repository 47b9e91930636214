// A formula as a user pastes it into function_eval: the input up to the first line feed is the
// formula text, each further line one input name. The text goes through the variable scan, the
// compiler with the given names, and the evaluator of function_eval with every name bound to a
// few values (zero, signs, fractions, the ends of the doubles, NaN).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "fuzz_check.h"
#include "numeric/formula/compiled_formula.h"
#include "numeric/formula/expression_variables.h"
#include "numeric/formula/generic_function.h"

using namespace velquor;

namespace {

constexpr std::size_t k_max_names = 8;

// Inputs the target leaves alone, so that a time-out or an out-of-memory is never reported as
// a fault: a loop ("while", "for", "repeat") stops only after 1e8 passes each time it starts, so
// nested ones may run for ages, and a vector definition ("[") may ask for up to 2e9 values. The
// test is on the whole input in lower case, so any name holding those letters is skipped too.
bool unbounded(std::string_view input) {
    std::string lower(input);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"while", "for", "repeat", "["})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

std::vector<std::string> lines(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty() && out.size() < k_max_names) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        out.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return out;
}

std::string lower_case(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The scan's lists: lower case, ascending, each once, the free ones among them; both empty with
// a diagnostic on failure.
bool scan(const std::string& formula) {
    std::vector<std::string> variables, free_variables;
    std::string error;
    const bool ok = collect_expression_variables(formula, variables, free_variables, error);
    if (!ok) {
        FUZZ_CHECK(!error.empty() && variables.empty() && free_variables.empty());
        return false;
    }
    FUZZ_CHECK(error.empty());
    FUZZ_CHECK(std::adjacent_find(variables.begin(), variables.end(), std::greater_equal<>()) == variables.end());
    for (const std::string& v : variables) FUZZ_CHECK(!v.empty() && v == lower_case(v));
    for (const std::string& v : free_variables)
        FUZZ_CHECK(std::binary_search(variables.begin(), variables.end(), v));
    return true;
}

// The failures the formula objects document: a compile failure or a probability function's own
// argument test as velquor::error, the distribution library's domain and overflow failures as
// std::exception. Anything else stops the run.
template <class F>
bool attempt(F f) {
    try {
        f();
        return true;
    } catch (const velquor::error&) {
    } catch (const std::exception&) {
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (unbounded(input)) return 0;
    const std::size_t split = std::min(input.find('\n'), input.size());
    const std::string formula(input.substr(0, split));
    const std::vector<std::string> names = lines(input.substr(std::min(split + 1, input.size())));

    const bool scanned = scan(formula);

    // The scan runs the compiler's own lexer steps: what compiles also scans.
    attempt([&] {
        compiled_formula compiled(formula, names);
        FUZZ_CHECK(scanned);
        FUZZ_CHECK(compiled.slot_count() == names.size());
        std::fill(compiled.slots(), compiled.slots() + compiled.slot_count(), 0.5);
        attempt([&] { compiled.value(); });
    });

    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::vector<double>> rows = {
        {1, 2, 0.5, -3, 0, 10, 0.975, 7},
        {0, -0.0, 1e-300, 1e300, -inf, inf, nan, -1},
    };
    attempt([&] {
        GenericFunction f(formula, names, false, "x");
        FUZZ_CHECK(scanned);
        for (const auto& row : rows)
            attempt([&] { f.value(std::vector<double>(row.begin(), row.begin() + names.size())); });
    });
    return 0;
}
