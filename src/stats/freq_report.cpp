/*
 * Builds the worksheet reports for frequency counts. build_freq_report stacks one build_freq_table
 * block per variable under a title, optionally adding a row for missing values.
 * build_two_way_table turns each mixedTable column into a two_way_side, parses the format and the
 * output mask, runs count_two_way, moves the levels back into the sides, and writes either a list
 * of non-empty cells or a cross-table. The level() method of each side reads the levels of its own
 * kind, so the levels must be moved in before either writer runs.
 */
#include "stats/freq_report.h"

#include <cstdint>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/report_table.h"
#include "core/error.h"
#include "stats/freq_kernels.h"

namespace velquor {

void build_freq_table(std::string name, const std::vector<std::string>& values, const int& missing,
                      const int& includeMissing, CellMatrix& block) {
    // The labels are counted as numbers only when every one reads as a number, so the level column
    // holds either numbers or texts.
    const label_levels counted = count_label_levels(values);
    const bool numeric = counted.numeric;
    const std::vector<double>& numeric_levels = counted.numeric_levels;
    const std::vector<std::string>& text_levels = counted.text_levels;
    const row_matrix& table = counted.table;
    const std::size_t levels = table.size();
    // The missing row appears only when it is asked for and at least one value is missing;
    // otherwise missing values do not enter the percentages.
    const bool missing_row = includeMissing == 1 && missing >= 1;
    // The header and the level rows, plus the missing row if any, are written here; the last row
    // of the block is never written.
    reset_output_table(block, static_cast<uint32_t>(levels + (missing_row ? 3 : 2)), 5);
    block(0, 0) = name;
    block(0, 1) = "Freq";
    block(0, 2) = "Percent";
    block(0, 3) = "CumFreq";
    block(0, 4) = "CumPercent";
    // The percentages here divide by a total that can include the missing values, which is why the
    // shares are recomputed rather than taken from table. Example: {a, b, b} with 1 missing gives
    // total 4, so b shows 2, 0.5, 3, 0.75 and Missing shows 1, 0.25, 4, 1.
    const double total = static_cast<double>(values.size()) + (missing_row ? missing : 0);
    double running = 0.0;
    for (std::size_t i = 0; i < levels; ++i) {
        const double freq = table[i][0];
        running += freq;
        if (numeric)
            block(i + 1, 0) = numeric_levels[i];
        else
            block(i + 1, 0) = text_levels[i];
        block(i + 1, 1) = freq;
        block(i + 1, 2) = freq / total;
        block(i + 1, 3) = running;
        block(i + 1, 4) = running / total;
    }
    if (missing_row) {
        running += missing;
        block(levels + 1, 0) = "Missing";
        block(levels + 1, 1) = static_cast<double>(missing);
        block(levels + 1, 2) = missing / total;
        block(levels + 1, 3) = running;
        block(levels + 1, 4) = running / total;
    }
}

void build_freq_report(const std::vector<std::string>& names, const std::vector<std::vector<std::string>>& values,
                       const std::vector<int>& missing, const int& includeMissing, CellMatrix& result) {
    // Each block is pushed below the title rows, in the order of names.
    reset_output_table(result, 2, 5);
    result(0, 0) = "Frequency tables";
    CellMatrix block;
    for (std::size_t v = 0; v < names.size(); ++v) {
        build_freq_table(names[v], values[v], missing[v], includeMissing, block);
        result.PushBottom(block);
    }
}

int read_include_missing(const CellMatrix& includeMissing) {
    int flag = 0;
    arg_to_int(includeMissing, flag, "Input includeMissing must be 0 or 1");
    // arg_to_int rejects input that is not an integer; this line rejects any integer other than 0
    // and 1.
    if (flag != 0 && flag != 1) throw velquor::error("Input includeMissing must be 0 or 1");
    return flag;
}

namespace {

// One variable's values and levels, of its own kind.
struct two_way_side {
    char kind = 'N';
    std::vector<double> numbers, numeric_levels;
    std::vector<std::string> texts, text_levels;
    // Exactly one of the two vector pairs is in use, chosen by kind.
    std::size_t size() const { return kind == 'N' ? numbers.size() : texts.size(); }
    CellValue level(std::size_t i) const {
        return kind == 'N' ? CellValue(numeric_levels[i]) : CellValue(text_levels[i]);
    }
};

two_way_side side_of(const mixedTable& x) {
    two_way_side s;
    // Only the first listed column is read. Any kind other than 'N' is treated as text and stored
    // as 'C'.
    s.kind = x.column_kinds.empty() ? 'N' : x.column_kinds[0];
    const std::size_t position = x.column_positions.empty() ? 0 : static_cast<std::size_t>(x.column_positions[0]);
    if (s.kind == 'N') {
        s.numbers.reserve(x.numeric_block.size());
        for (const auto& row : x.numeric_block) s.numbers.push_back(row[position]);
    } else {
        s.kind = 'C';
        s.texts.reserve(x.text_block.size());
        for (const auto& row : x.text_block) s.texts.push_back(row[position]);
    }
    return s;
}

std::string read_format(const CellMatrix& format) {
    std::string text = "TABLE";
    arg_to_string(format, text, "Input format must be in one cell");
    trim_string(text, 0);
    // After trimming, the text is upper-cased, so "list" and "Table" are both accepted.
    for (char& c : text) c = ascii_toupper(c);
    if (text != "TABLE" && text != "LIST") throw velquor::error("Valid format is TABLE or LIST");
    return text;
}

void write_list(const std::string& title, const std::string& name1, const std::string& name2,
                const two_way_side& a, const two_way_side& b, const row_matrix& counts, double n,
                CellMatrix& result) {
    // One list row per non-zero cell, taken in order of x1 level and then x2 level, both
    // ascending; cumulative figures follow this order.
    std::size_t m = 0;
    for (const auto& row : counts)
        for (double c : row) m += c > 0.0;
    reset_output_table(result, static_cast<uint32_t>(m + 2), 6);
    result(0, 0) = title;
    const char* header[] = {"Freq", "Percent", "CumFreq", "CumPercent"};
    result(1, 0) = name1;
    result(1, 1) = name2;
    for (int c = 0; c < 4; ++c) result(1, 2 + c) = header[c];
    double running = 0.0;
    std::size_t r = 2;
    for (std::size_t i = 0; i < counts.size(); ++i)
        for (std::size_t j = 0; j < counts[i].size(); ++j) {
            const double c = counts[i][j];
            if (!(c > 0.0)) continue;
            running += c;
            result(r, 0) = a.level(i);
            result(r, 1) = b.level(j);
            result(r, 2) = c;
            result(r, 3) = c / n;
            result(r, 4) = running;
            result(r, 5) = running / n;
            ++r;
        }
}

void write_table(const std::string& title, const two_way_side& a, const two_way_side& b, const row_matrix& counts,
                 const std::vector<double>& row_totals, const std::vector<double>& column_totals, double n,
                 const bool shown[4], CellMatrix& result) {
    const std::size_t l1 = row_totals.size(), l2 = column_totals.size();
    std::size_t n_shown = 0;
    // Shown statistics: Freq, Pct, RowPct, ColPct, in that order.
    for (int k = 0; k < 4; ++k) n_shown += shown[k];
    reset_output_table(result, static_cast<uint32_t>((l1 + 1) * n_shown + 3), static_cast<uint32_t>(l2 + 2));
    result(0, 0) = title;
    const char* stat_names[] = {"Freq", "Pct", "RowPct", "ColPct"};
    std::size_t r = 0;
    // The statistic names run down column 0, and the column levels share a row with the last name
    // shown.
    for (int k = 0; k < 4; ++k)
        if (shown[k]) result(++r, 0) = stat_names[k];
    for (std::size_t j = 0; j < l2; ++j) result(r, j + 1) = b.level(j);
    result(r, l2 + 1) = "Total";
    ++r;
    for (std::size_t i = 0; i < l1; ++i) {
        result(r, 0) = a.level(i);
        // Each x1 level gets one row per shown statistic, with its label on the first of them.
        // Only the Freq and Pct rows get a Total column.
        for (int k = 0; k < 4; ++k) {
            if (!shown[k]) continue;
            for (std::size_t j = 0; j < l2; ++j) {
                const double c = counts[i][j];
                const double value = k == 0 ? c : k == 1 ? c / n : k == 2 ? c / row_totals[i] : c / column_totals[j];
                result(r, j + 1) = value;
            }
            if (k == 0) result(r, l2 + 1) = row_totals[i];
            if (k == 1) result(r, l2 + 1) = row_totals[i] / n;
            ++r;
        }
    }
    // The Total row always shows counts; a row of column shares follows only when Pct is shown.
    result(r, 0) = "Total";
    for (std::size_t j = 0; j < l2; ++j) result(r, j + 1) = column_totals[j];
    result(r, l2 + 1) = n;
    if (shown[1]) {
        for (std::size_t j = 0; j < l2; ++j) result(r + 1, j + 1) = column_totals[j] / n;
        result(r + 1, l2 + 1) = 1.0;
    }
}

}  // namespace

void build_two_way_table(std::string name1, const mixedTable& x1, std::string name2, const mixedTable& x2,
                         const CellMatrix& format, const CellMatrix& output, CellMatrix& result) {
    two_way_side a = side_of(x1), b = side_of(x2);
    // The sizes are compared before any argument parsing, so a length mismatch is reported first.
    if (a.size() != b.size()) throw velquor::error("Input data x1 and x2 must have the same size");
    const std::string layout = read_format(format);
    std::string control = "YYYY";
    arg_to_string(output, control, "Control output must be in one cell");
    trim_string(control, 0);
    if (control.size() > 4)
        throw velquor::error("The length of the control output string must be less than or equal to 4");
    bool shown[4] = {true, true, true, true};
    // Any character other than N or n shows its statistic, and positions past the string stay
    // shown. For example, "YN" shows Freq, RowPct and ColPct.
    for (std::size_t k = 0; k < control.size(); ++k) shown[k] = control[k] != 'N' && control[k] != 'n';

    // The levels move into the sides here, because level() in both writers reads them from there.
    two_way_counts c = count_two_way(a.texts, a.numbers, b.texts, b.numbers, std::string{a.kind, b.kind});
    a.text_levels = std::move(c.x1_text_levels);
    a.numeric_levels = std::move(c.x1_numeric_levels);
    b.text_levels = std::move(c.x2_text_levels);
    b.numeric_levels = std::move(c.x2_numeric_levels);
    const std::vector<double>& row_totals = c.row_totals;
    const std::vector<double>& column_totals = c.column_totals;
    const row_matrix& counts = c.counts;
    double n = 0.0;
    // n is the number of pairs counted, since every counted pair adds 1 to exactly one row total.
    for (double t : row_totals) n += t;
    const std::string title = "Frequency table of " + name1 + " by " + name2;
    if (layout == "LIST")
        write_list(title, name1, name2, a, b, counts, n, result);
    else
        write_table(title, a, b, counts, row_totals, column_totals, n, shown, result);
}

}  // namespace velquor
