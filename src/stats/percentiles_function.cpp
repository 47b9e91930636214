// The worksheet function percentiles: chosen percentiles of one column, per class level.
#include "core/error.h"
#include "stats/stats_functions.h"

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/report_table.h"
#include "addin/vector_converters.h"
#include "stats/percentiles.h"

namespace velquor {

namespace {

// One message covers every probability error: an empty or unreadable argument, and any value
// outside 0 to 1.
const char* const bad_probabilities =
    "Input percentiles p must be numbers between 0 and 1 inclusive in one row or one column";

}  // namespace

CellMatrix percentiles(const CellMatrix& x, const CellMatrix& p, const CellMatrix& classVar) {
    std::string x_name;
    std::vector<double> values;
    range_to_named_vector(x, x_name, values);
    std::vector<double> probabilities;
    if (!is_empty_argument(p)) range_to_vector(p, probabilities, bad_probabilities);
    if (probabilities.empty()) throw velquor::error(bad_probabilities);
    // The negated test also rejects NaN, which fails both comparisons.
    for (double q : probabilities)
        if (!(q >= 0.0 && q <= 1.0)) throw velquor::error(bad_probabilities);

    // Without classVar every row gets the label All, giving one group, and the header stays Class.
    std::string class_name = "Class";
    std::vector<std::string> labels;
    if (!is_empty_argument(classVar))
        column_c_to_named_text_vector(classVar, 0, class_name, labels);
    else
        labels.assign(values.size(), "All");
    if (labels.size() != values.size()) throw velquor::error("The sizes of classVar and x must be the same");

    const label_groups grouped = group_by_labels(values, labels);
    const std::vector<std::vector<double>>& groups = grouped.groups;
    row_matrix figures;
    percentiles_of(groups, probabilities, figures);

    CellMatrix result;
    // One header row plus one row per level, and one level column plus one column per probability.
    reset_output_table(result, static_cast<uint32_t>(groups.size() + 1), static_cast<uint32_t>(probabilities.size() + 1));
    result(0, 0) = class_name;
    for (std::size_t k = 0; k < probabilities.size(); ++k)
        result(0, k + 1) = x_name + "_p" + double_to_string(100.0 * probabilities[k]);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Levels print as numbers when every label was numeric, and as texts otherwise, in the
        // order of the groups.
        if (grouped.levels.numeric)
            result(g + 1, 0) = grouped.levels.numeric_levels[g];
        else
            result(g + 1, 0) = grouped.levels.text_levels[g];
        for (std::size_t k = 0; k < probabilities.size(); ++k) result(g + 1, k + 1) = figures[g][k];
    }
    return result;
}

VELQUOR_FUNCTION(percentiles, " Calculates p-th percentiles of values in each subgroup ",
                 range("x", " Input data in one column of numerical variable with header in the first row "),
                 range("p", " Percentiles which are numbers between 0 and 1, inclusive in one row or one column "),
                 range("classVar", " Optional: class variable used to form subgroups in one column. Default: "
                                   "missing classified as one group "))

}  // namespace velquor
