// The worksheet function percentiles: chosen percentiles of one column, per class level.
#include "core/error.h"
#include "stats/stats_functions.h"

#include <map>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/report_table.h"
#include "addin/vector_converters.h"
#include "stats/freq_kernels.h"
#include "stats/percentiles.h"

namespace velquor {

namespace {

const char* const bad_probabilities =
    "Input percentiles p must be numbers between 0 and 1 inclusive in one row or one column";

// The values of x grouped by the level of each row's label; levels numeric when every label
// is a number, else texts in byte order. Writes the level cells into column 0 from row 1.
std::vector<std::vector<double>> group_by_labels(const std::vector<double>& x, const std::vector<std::string>& labels,
                                                 std::vector<CellValue>& level_cells) {
    bool numeric = true;
    for (const std::string& label : labels)
        if (!is_number_string(label)) {
            numeric = false;
            break;
        }
    row_matrix table;
    std::vector<std::size_t> group_of(labels.size());
    if (numeric) {
        std::vector<double> numbers(labels.size()), levels;
        for (std::size_t i = 0; i < labels.size(); ++i) numbers[i] = vq_atof(labels[i].c_str());
        count_numeric_levels(numbers, levels, table);
        std::map<double, std::size_t> index;
        for (std::size_t l = 0; l < levels.size(); ++l) index.emplace(levels[l], l), level_cells.emplace_back(levels[l]);
        for (std::size_t i = 0; i < labels.size(); ++i) group_of[i] = index.find(numbers[i])->second;
    } else {
        std::vector<std::string> levels;
        count_text_levels(labels, levels, table);
        std::map<std::string, std::size_t> index;
        for (std::size_t l = 0; l < levels.size(); ++l) index.emplace(levels[l], l), level_cells.emplace_back(levels[l]);
        for (std::size_t i = 0; i < labels.size(); ++i) group_of[i] = index.find(labels[i])->second;
    }
    std::vector<std::vector<double>> groups(level_cells.size());
    for (std::size_t l = 0; l < table.size(); ++l) groups[l].reserve(static_cast<std::size_t>(table[l][0]));
    for (std::size_t i = 0; i < x.size(); ++i) groups[group_of[i]].push_back(x[i]);
    return groups;
}

}  // namespace

CellMatrix percentiles(const CellMatrix& x, const CellMatrix& p, const CellMatrix& classVar) {
    std::string x_name;
    std::vector<double> values;
    range_to_named_vector(x, x_name, values);
    std::vector<double> probabilities;
    if (!is_empty_argument(p)) range_to_vector(p, probabilities, bad_probabilities);
    if (probabilities.empty()) throw velquor::error(bad_probabilities);
    for (double q : probabilities)
        if (!(q >= 0.0 && q <= 1.0)) throw velquor::error(bad_probabilities);

    std::string class_name = "Class";
    std::vector<std::string> labels;
    if (!is_empty_argument(classVar))
        column_c_to_named_text_vector(classVar, 0, class_name, labels);
    else
        labels.assign(values.size(), "All");
    if (labels.size() != values.size()) throw velquor::error("The sizes of classVar and x must be the same");

    std::vector<CellValue> level_cells;
    const std::vector<std::vector<double>> groups = group_by_labels(values, labels, level_cells);
    row_matrix figures;
    percentiles_of(groups, probabilities, figures);

    CellMatrix result;
    reset_output_table(result, static_cast<uint32_t>(groups.size() + 1), static_cast<uint32_t>(probabilities.size() + 1));
    result(0, 0) = class_name;
    for (std::size_t k = 0; k < probabilities.size(); ++k)
        result(0, k + 1) = x_name + "_p" + double_to_string(100.0 * probabilities[k]);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        result(g + 1, 0) = level_cells[g];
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
