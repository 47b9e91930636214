/*
 * Reads a formula cell's text into a Formula. read_call checks the leading "=", takes the function
 * name and requires the rest to be one parenthesised list. split_arguments cuts that list at its
 * top-level commas, skipping quoted texts and sheet names and counting braces. read_argument then
 * turns each piece into a left-out argument, a literal or a reference. parse_formula also takes
 * the array form: the call sits between "{" and the last "}@", and the area after "@" is the range
 * it covers.
 */
#include "formula.h"

#include "arguments.h"

namespace velquor::host::sheet {

namespace {

// Only space and tab count as blanks for trim; any other character, a line end too, stays part of
// the text.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

bool is_name_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
// Later characters may also be digits and dots, so a dotted function name reads as one name.
bool is_name_char(char c) { return is_name_start(c) || (c >= '0' && c <= '9') || c == '.'; }

// A text in double quotes filling the whole of `text`, doubled quotes inside.
std::string read_text(std::string_view text) {
    std::string out;
    // read_quoted reads from position 0 into `out` and gives the position after the closing quote,
    // or npos when there is none.
    std::size_t after = read_quoted(text, 0, out);
    if (after == std::string_view::npos) throw FormulaError("a text is not closed: " + std::string(text));
    if (after != text.size())
        throw FormulaError("text after a closing quote: " + std::string(text) + " (a quote inside a text is doubled)");
    return out;
}

FormulaArgument read_argument(std::string_view text) {
    FormulaArgument a;
    text = trim(text);
    // An empty or all-blank piece, such as the middle one of =F(1,,2), stays a default
    // FormulaArgument with is_reference false.
    if (text.empty()) return a;  // left out
    if (text[0] == '"') {
        a.literal = Argument::value(read_text(text));
        return a;
    }
    if (text[0] == '{') {
        try {
            a.literal = Argument::array(parse_array_constant(text));
        } catch (const UsageError& e) {
            // Rethrown so that parse_formula's callers need to catch only FormulaError.
            throw FormulaError(e.what());
        }
        return a;
    }
    // Error literals end in "!" (#REF!), which also marks a sheet: try them as values first.
    if (text[0] != '\'') {
        // A scalar that comes back as a text is neither a number, a truth value nor an error
        // literal, so the piece goes on to be tried as a reference; a leading quote can only begin
        // a quoted sheet name.
        Cell scalar = parse_scalar(text);
        if (!std::holds_alternative<std::string>(scalar)) {
            a.literal = Argument::value(std::move(scalar));
            return a;
        }
    }
    if (auto reference = parse_reference(text)) {
        a.is_reference = true;
        a.reference = std::move(*reference);
        return a;
    }
    throw FormulaError(std::string(text) +
                       " is neither a number, TRUE/FALSE, an error literal, an array constant nor a reference"
                       " (texts go in double quotes)");
}

// Splits the text between the parentheses at its top-level commas.
std::vector<std::string_view> split_arguments(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0, braces = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Commas and braces inside a quoted text or sheet name do not count: in 'a,b'!A1 the comma
        // stays inside one piece.
        if (c == '"' || c == '\'') {
            // Skip to the closing quote; a doubled one stays inside.
            for (++i; i < text.size(); ++i) {
                if (text[i] != c) continue;
                if (i + 1 < text.size() && text[i + 1] == c) ++i;
                else break;
            }
            // The inner loop ran to the end without meeting a lone closing quote.
            if (i >= text.size()) throw FormulaError(c == '"' ? "a text is not closed" : "a sheet name is not closed");
        } else if (c == '{') {
            ++braces;
        } else if (c == '}') {
            if (braces == 0) throw FormulaError("a } without its {");
            --braces;
        } else if (c == '(' || c == ')') {
            throw FormulaError(
                "a formula calls one function with plain arguments; put an inner call in a cell of its own");
        } else if (c == ',' && braces == 0) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (braces != 0) throw FormulaError("an array constant is not closed");
    // The last piece is pushed even when empty, so "1," gives "1" and a left-out second argument.
    parts.push_back(text.substr(start));
    return parts;
}

Formula read_call(std::string_view text) {
    text = trim(text);
    if (text.empty() || text[0] != '=') throw FormulaError("a formula begins with =");
    text = trim(text.substr(1));
    std::size_t end = 0;
    if (text.empty() || !is_name_start(text[0])) throw FormulaError("a function name must follow =");
    while (end < text.size() && is_name_char(text[end])) ++end;
    Formula formula;
    formula.function = std::string(text.substr(0, end));
    std::string_view rest = trim(text.substr(end));
    // The whole rest must be the parenthesised list, so "=F(1)x" is refused because its last
    // character is not ")".
    if (rest.empty() || rest.front() != '(' || rest.back() != ')')
        throw FormulaError("the function's arguments go in parentheses: =" + formula.function + "(...)");
    std::string_view inside = rest.substr(1, rest.size() - 2);
    // "=F()" and "=F( )" give no arguments, while "=F(,)" gives two left-out ones.
    if (trim(inside).empty()) return formula;
    for (std::string_view part : split_arguments(inside)) formula.arguments.push_back(read_argument(part));
    return formula;
}

}  // namespace

bool is_formula(const Cell& cell) {
    auto* text = std::get_if<std::string>(&cell);
    if (!text || text->empty()) return false;
    // Any other text, or a non-text cell, is a plain value; a one-character text fails the "{="
    // comparison.
    return (*text)[0] == '=' || text->compare(0, 2, "{=") == 0;
}

Formula parse_formula(std::string_view text) {
    // Anything not opening with "{" is read as a plain call, so a bare "{" reaches read_call and
    // fails its "=" check.
    if (text.size() < 2 || text[0] != '{') return read_call(text);
    // {=NAME(...)}@D1:D20
    std::size_t close = text.rfind("}@");
    if (close == std::string_view::npos)
        throw FormulaError("an array formula names the range it covers: {=NAME(...)}@D1:D20");
    // Drops the opening brace and the one before "@": in "{=F(A1)}@D1:D2", close is 7 and
    // substr(1, 6) is "=F(A1)".
    Formula formula = read_call(text.substr(1, close - 1));
    auto area = parse_area(trim(text.substr(close + 2)));
    // A whole-column area such as D:D is refused: the range must be written with rows.
    if (!area || area->whole_columns)
        throw FormulaError("the range after @ must be a range of cells such as D1:D20, not '" +
                           std::string(text.substr(close + 2)) + "'");
    formula.array_range = *area;
    return formula;
}

}  // namespace velquor::host::sheet
