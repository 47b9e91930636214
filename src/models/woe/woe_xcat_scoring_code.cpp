/*
 * Writes scoring code, in C or in SAS, that reproduces the categorical weight-of-evidence
 * transform as one chain of equality tests per predictor. Each level text becomes a quoted literal
 * in the target language. Each test assigns the bin's value to the predictor's name prefixed with
 * 'w'.
 */
#include "models/woe/woe_xcat_scoring_code.h"

#include "models/scoring/code_name_check.h"

namespace velquor {

// With a single quote (SAS), the quote is escaped by doubling it. With a double quote (C), quotes
// and backslashes get a backslash, and control bytes become three-digit octal, so a tab (9) is
// written as \011.
std::string quoted_level(const std::string& text, char quote) {
    std::string literal(1, quote);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (quote != '"') {
            literal += c;
            if (c == quote) literal += c;
        } else if (c == '"' || c == '\\') {
            literal += '\\';
            literal += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            // Three octal digits always end the escape, whatever character follows.
            literal += '\\';
            literal += static_cast<char>('0' + (byte >> 6));
            literal += static_cast<char>('0' + ((byte >> 3) & 7));
            literal += static_cast<char>('0' + (byte & 7));
        } else {
            literal += c;
        }
    }
    literal += quote;
    return literal;
}

namespace {

void write_tests(const std::string& language, const std::vector<std::string>& xNames,
                 const std::vector<std::vector<std::string>>& levels, const std::vector<row_matrix>& binTables,
                 std::size_t value_column, bool binary, std::ostream& out) {
    for (const std::string& name : xNames) check_code_name(name);
    const bool c = language == "C";
    const char* const join = c ? " " : " then ";
    const char* const equals = c ? " == " : " = ";
    const char quote = c ? '"' : '\'';
    out.precision(16);
    out << (language == "SAS" ? "/* WOE transformation scoring code in SAS */"
                              : "/* WOE transformation scoring code in C */")
        << "\n\n";
    for (std::size_t i = 0; i < xNames.size(); ++i) {
        const std::string& x = xNames[i];
        const std::string w = "w" + x;
        const row_matrix& table = binTables[i];
        const std::vector<std::string>& names = levels[i];
        out << "/* " << x << " */\n";
        // A table of at most one bin plus the total row needs no tests. Its single value, or 0 for
        // an empty table, is assigned directly.
        if (table.size() <= 2) {
            out << w << " = " << (table.empty() ? 0.0 : table[0][value_column]) << ";\n\n";
            continue;
        }
        bool first = true;
        // k stops before the last row, the total row, and every level of each bin gets its own
        // test.
        for (std::size_t k = 0; k + 1 < table.size(); ++k) {
            // Adding 0.01 before truncating keeps an index stored slightly below a whole number
            // from dropping to the one below.
            const auto from = static_cast<std::size_t>(table[k][0] + 0.01);
            const auto to = static_cast<std::size_t>(table[k][1] + 0.01);
            for (std::size_t j = from; j <= to && j < names.size(); ++j) {
                out << (first ? "if (" : "else if (") << x << equals << quoted_level(names[j], quote) << ")" << join
                    << w << " = " << table[k][value_column] << ";\n";
                first = false;
            }
        }
        // Unmatched texts get 0 for a binary target, or the total row's value otherwise, matching
        // the transform kernels.
        out << "else " << w << " = ";
        if (binary) out << "0";
        else out << table.back()[value_column];
        out << ";\n\n";
    }
}

}  // namespace

void write_woe_xcat_ybin_scoring_code(const std::string& language, const std::vector<std::string>& xNames,
                                      const std::vector<std::vector<std::string>>& levels,
                                      const std::vector<row_matrix>& binTables, std::ostream& out) {
    write_tests(language, xNames, levels, binTables, 9, true, out);
}

void write_woe_xcat_ycont_scoring_code(const std::string& language, const std::vector<std::string>& xNames,
                                       const std::vector<std::vector<std::string>>& levels,
                                       const std::vector<row_matrix>& binTables, std::ostream& out) {
    write_tests(language, xNames, levels, binTables, 4, false, out);
}

}  // namespace velquor
