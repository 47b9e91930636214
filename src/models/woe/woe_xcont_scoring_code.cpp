/*
 * Writes the scoring code of the continuous-predictor models. Both public writers call
 * write_chains, differing only in the table column used as each bin's value (9 or 4) and the
 * comment above each chain. write_chains checks every name first, so a bad name throws before any
 * text reaches the stream. Each predictor then gets either a single assignment or an if/else-if
 * chain over the bins' upper bounds, ending in the missing value.
 */
#include "models/woe/woe_xcont_scoring_code.h"

#include "models/scoring/code_name_check.h"

namespace velquor {

namespace {

void write_chains(const std::string& language, const std::vector<std::string>& xNames,
                  const std::vector<row_matrix>& binTables, const std::vector<double>& missingValues,
                  std::size_t value_column, bool binary, std::ostream& out) {
    for (const std::string& name : xNames) check_code_name(name);
    const bool sas = language == "SAS";
    // Only "C" gets a bare space. Any other text gets " then ", including a language that is
    // neither C nor SAS.
    const char* const join = language == "C" ? " " : " then ";
    // The precision is set on the caller's stream and stays set after the call.
    out.precision(16);
    out << (sas ? "/* WOE transformation scoring code in SAS */" : "/* WOE transformation scoring code in C */")
        << "\n\n";
    for (std::size_t i = 0; i < xNames.size(); ++i) {
        const std::string& x = xNames[i];
        const std::string w = "w" + x;
        const row_matrix& table = binTables[i];
        const std::size_t R = table.size();
        out << (binary ? "/* " + x + " */" : "/* WOE transformation for " + x + " */") << "\n";
        auto bound = [&](std::size_t k) { return table[k][1]; };
        auto value = [&](std::size_t k) { return table[k][value_column]; };
        // Fewer than three rows means one bin at most. Example: R = 2 writes the bin's value with
        // no test, and R = 1 writes the all-zero total row's value.
        if (R < 3) {
            out << w << " = " << value(0) << ";\n\n";
            continue;
        }
        // A SAS missing numeric compares below every number, so the lower bound keeps missing
        // values out of the first bin and leaves them to the final else.
        if (sas) out << "if (-1e38 < " << x << " <= " << bound(0) << ")";
        else out << "if (" << x << " <= " << bound(0) << ")";
        out << join << w << " = " << value(0) << ";\n";
        // Middle bins are 1 to R - 3. Example: R = 5 (4 bins) loops over k = 1 and 2, and bin 3 is
        // caught by the open test x > bound(2).
        for (std::size_t k = 1; k + 2 < R; ++k) {
            if (sas) out << "else if (" << bound(k - 1) << " < " << x << " <= " << bound(k) << ")";
            else out << "else if (" << x << " <= " << bound(k) << ")";
            out << join << w << " = " << value(k) << ";\n";
        }
        out << "else if (" << x << " > " << bound(R - 3) << ")" << join << w << " = " << value(R - 2) << ";\n";
        // Values matched by no test, such as a SAS missing value or a C NaN, get the predictor's
        // missing value.
        out << "else " << w << " = " << missingValues[i] << ";\n\n";
    }
}

}  // namespace

void write_woe_xcont_ybin_scoring_code(const std::string& language, const std::vector<std::string>& xNames,
                                       const std::vector<row_matrix>& binTables,
                                       const std::vector<double>& missingValues, std::ostream& out) {
    write_chains(language, xNames, binTables, missingValues, 9, true, out);
}

void write_woe_xcont_ycont_scoring_code(const std::string& language, const std::vector<std::string>& xNames,
                                        const std::vector<row_matrix>& binTables,
                                        const std::vector<double>& missingValues, std::ostream& out) {
    write_chains(language, xNames, binTables, missingValues, 4, false, out);
}

}  // namespace velquor
