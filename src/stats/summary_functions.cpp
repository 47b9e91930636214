// The worksheet functions summary and summary_from_file: grouped statistics by class variables.
#include "core/error.h"
#include "stats/stats_functions.h"

#include <cstdint>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/mixed_tables.h"
#include "addin/report_table.h"
#include "addin/table_converters.h"
#include "addin/vector_converters.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "data/text_readers.h"
#include "stats/class_summary.h"

namespace velquor {

namespace {

// The three arrays below are indexed alike: entry q names the same statistic in each.
constexpr int statistic_count = 5;
// An output entry selects a statistic when it equals one of these after trim_string and
// upper-casing, so "avg" selects Avg.
const char* const statistic_names[statistic_count] = {"SUM", "AVG", "STDEV", "MIN", "MAX"};
// Report heads, always written in this fixed order whatever order the output argument lists them
// in.
const char* const statistic_labels[statistic_count] = {"Sum", "Avg", "Stdev", "Min", "Max"};
// Offsets of sum, avg, stdev, min and max among the five figures summarize_by_class writes per
// analysis column (sum, min, max, avg, stdev).
constexpr std::size_t statistic_offsets[statistic_count] = {0, 3, 4, 1, 2};

struct statistic_flags {
    bool shown[statistic_count] = {false, false, false, false, false};
};

// Leaving output out shows all five statistics. Otherwise an entry matching no name is skipped, a
// repeated name sets the same flag again, and only a list with no match at all throws. For
// example, {"max", "Sum", "x"} shows Sum, then Max.
statistic_flags read_output(const CellMatrix& output) {
    statistic_flags flags;
    if (is_empty_argument(output)) {
        for (bool& f : flags.shown) f = true;
        return flags;
    }
    const std::vector<std::string> texts = names_in_row_or_column(
        output, "Error: output must be Sum, Avg, Stdev, Min, Max", "Error: output must be in one row or one column");
    bool any = false;
    for (std::string text : texts) {
        trim_string(text, 0);
        for (char& c : text) c = ascii_toupper(c);
        for (int q = 0; q < statistic_count; ++q)
            if (text == statistic_names[q]) flags.shown[q] = any = true;
    }
    if (!any) throw velquor::error("Error: output must be Sum, Avg, Stdev, Min, Max");
    return flags;
}

// Validates the inputs, groups them with summarize_classes and writes the report. Rows 0 to 2 hold
// the title, the variable names and the column heads, and each group takes a row from row 3 on.
// Each group row holds k class values, then type, frequency, weight sum and five figures per
// analysis column.
void do_summary(const std::vector<std::string>& class_names, const mixedTable& classes,
                const std::vector<std::string>& x_names, const row_matrix& x, const std::vector<double>& weights,
                const CellMatrix& nway, const statistic_flags& flags, CellMatrix& report) {
    int n_way = 1;
    // nway stays 1 when left out; any integer other than 0 or 1 is refused.
    arg_to_int(nway, n_way, "Input nway must be 1 or 0");
    if (n_way != 0 && n_way != 1) throw velquor::error("Input nway must be 1 or 0");
    const std::size_t n = x.size(), k = classes.column_kinds.size();
    // This check must come before x[0] is read, since an empty table has no first row.
    if (n == 0) throw velquor::error("Input data table is empty");
    const std::size_t m = x[0].size();
    // Every record needs one class row, one row of x and one weight.
    if (static_cast<std::size_t>(classes.row_count) != n || weights.size() != n)
        throw velquor::error("The numbers of records in classVars, x, and weight must be the same");
    if (k > static_cast<std::size_t>(max_class_columns)) throw velquor::error(too_many_class_columns);

    const class_groups grouped = summarize_classes(classes.column_kinds, classes.column_positions,
                                                   classes.numeric_block, classes.text_block, x, weights, n_way);
    const std::vector<std::vector<std::string>>& levels = grouped.levels;
    const row_matrix& groups = grouped.groups;

    // s counts the shown statistics, and each analysis column gets a block of s report columns.
    // For example, k = 2, m = 2 with Sum, Min and Max gives s = 3 and 2 + 3 + 6 = 11 columns.
    // These are Type, two class columns, Freq and Sumwgt, then x1 in columns 5 to 7 and x2 in 8 to
    // 10.
    std::size_t s = 0;
    for (bool f : flags.shown) s += f;
    reset_output_table(report, static_cast<uint32_t>(groups.size() + 3), static_cast<uint32_t>(k + 3 + s * m));
    report(0, 0) = "Summary";
    report(2, 0) = "Type";
    for (std::size_t j = 0; j < k; ++j) report(2, 1 + j) = class_names[j];
    report(2, k + 1) = "Freq";
    report(2, k + 2) = "Sumwgt";
    for (std::size_t i = 0; i < m; ++i) {
        report(1, k + 3 + i * s) = x_names[i];
        std::size_t q = 0;
        for (int f = 0; f < statistic_count; ++f)
            if (flags.shown[f]) report(2, k + 3 + i * s + q++) = statistic_labels[f];
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::vector<double>& row = groups[g];
        const std::size_t out = g + 3;
        // type is a bit mask of the class columns used by the group: bit k - 1 - j stands for
        // column j, so the highest bit is column 0. For example, with k = 3, type 5 (binary 101)
        // fills columns 0 and 2 and writes All in column 1. Type 0 writes All in every class
        // column.
        const std::int64_t type = static_cast<std::int64_t>(row[k]);
        report(out, 0) = row[k];
        for (std::size_t j = 0; j < k; ++j) {
            if (((type >> (k - 1 - j)) & 1) == 0)
                report(out, 1 + j) = "All";
            else if (classes.column_kinds[j] == 'C')
                report(out, 1 + j) = levels[j][static_cast<std::size_t>(row[j])];
            else
                report(out, 1 + j) = row[j];
        }
        report(out, k + 1) = row[k + 1];
        report(out, k + 2) = row[k + 2];
        for (std::size_t i = 0; i < m; ++i) {
            std::size_t q = 0;
            for (int f = 0; f < statistic_count; ++f)
                if (flags.shown[f]) report(out, k + 3 + i * s + q++) = row[k + 3 + 5 * i + statistic_offsets[f]];
        }
    }
}

}  // namespace

CellMatrix summary(const CellMatrix& classVars, const CellMatrix& x, const CellMatrix& weight,
                   const CellMatrix& nway, const CellMatrix& output) {
    std::vector<std::string> class_names, x_names;
    mixedTable classes;
    range_to_mixed_table(classVars, class_names, classes);
    row_matrix values;
    range_to_table(x, x_names, values);
    std::vector<double> weights;
    // Without a weight range every record weighs 1, one weight per row of x.
    if (is_empty_argument(weight)) {
        weights.assign(values.size(), 1.0);
    } else {
        std::string weight_name;
        range_to_named_vector(weight, weight_name, weights);
    }
    // output is checked only after the ranges are converted, so a bad range raises its own error
    // first.
    const statistic_flags flags = read_output(output);
    CellMatrix report(1, 1);
    do_summary(class_names, classes, x_names, values, weights, nway, flags, report);
    return report;
}

CellMatrix summary_from_file(const std::string& filename, const CellMatrix& classVarNames, const CellMatrix& xNames,
                             const CellMatrix& weightName, const CellMatrix& nway, const CellMatrix& delimiter,
                             const CellMatrix& output) {
    const statistic_flags flags = read_output(output);
    const char delim = parse_delimiter(delimiter);
    std::vector<std::string> class_names =
        names_in_row_or_column(classVarNames, "Error: independent variable names (x_names) are missing",
                               "Error: x_names must be in one row or one column");
    if (class_names.size() > static_cast<std::size_t>(max_class_columns)) throw velquor::error(too_many_class_columns);
    mixedTable classes;
    read_file_mixed_table(filename, delim, class_names, classes);
    // The x and weight columns come from a second call on the same file and delimiter. do_summary
    // then checks that both calls give the same record count.
    const xyw_table d = load_xw_from_file(filename, delim, xNames, weightName);
    CellMatrix report(1, 1);
    do_summary(class_names, classes, d.x_names, d.x, d.w, nway, flags, report);
    return report;
}

// Help text shared by both registrations, so nway and output are described alike.
#define VQ_SUMMARY_NWAY_HELP                                                                                    \
    " Optional: binary flag 1 or 0. Default: 1. With flag 1 it outputs all combinations with all class "     \
    "variables, and with flag 0 it outputs all combinations with all subsets of class variables "
#define VQ_SUMMARY_OUTPUT_HELP \
    " Optional: output for Sum, Avg, Stdev, Min, Max. Default: missing for outputting all five variables "

// Registers summary with the frame, its argument help listed in parameter order.
VELQUOR_FUNCTION(summary, "  Generates descriptive statistics ",
                 range("classVars", " Class variables with headers in the first row. Each variable can be either "
                                    "numerical or categorical. They are used to form subgroups for descriptive "
                                    "analysis "),
                 range("x", " Input data of numerical variables with headers in the first row "),
                 range("weight", " Optional: input data of weight variable with header in the first row. Default: "
                                 "1 for all weights "),
                 range("nway", VQ_SUMMARY_NWAY_HELP), range("output", VQ_SUMMARY_OUTPUT_HELP))

VELQUOR_FUNCTION(summary_from_file, "  Generates descriptive statistics ",
                 text("filename", " Input data file name. The first line of the file is the header line with "
                                  "variable names "),
                 range("classVarNames", " Names of class variables used to form subgroups for descriptive analysis "
                                        "in one row or one column. Each variable can be either numerical or "
                                        "categorical "),
                 range("xNames", " Variable names in one row or one column. All variables must be numerical "),
                 range("weightName", " Optional: weight variable name. Default: 1 for all weights "),
                 range("nway", VQ_SUMMARY_NWAY_HELP),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the "
                                    "input is a string, its first character is used. Default: comma for "
                                    "comma-separated-value (.csv) file "),
                 range("output", VQ_SUMMARY_OUTPUT_HELP))

}  // namespace velquor
