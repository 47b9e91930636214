// The worksheet function Kaplan_Meier: survival estimates per class level with chart points.
#include "core/error.h"
#include "stats/stats_functions.h"

#include <algorithm>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/report_table.h"
#include "addin/vector_converters.h"
#include "stats/freq_kernels.h"
#include "stats/kaplan_meier.h"

namespace velquor {

namespace {

// Lays out one level's block. Row 0 stays blank, row 1 is the title, row 2 the headers and rows 3
// to e + 2 the estimates. After a blank row come the plot title, the plot headers and k plot rows,
// giving e + k + 6 rows in all.
CellMatrix survival_block(const std::string& time_name, const std::string& suffix, const row_matrix& estimate,
                          const row_matrix& plot, const std::string& label) {
    const std::size_t e = estimate.size(), k = plot.size();
    CellMatrix block;
    reset_output_table(block, static_cast<uint32_t>(e + k + 6), 8);
    block(1, 0) = "Kaplan-Meier Survival Function" + suffix;
    const char* header[] = {"#At Risk", "#Event", "#Censored", "Survival Probability", "Standard Error",
                            "Lower 95% CI", "Upper 95% CI"};
    block(2, 0) = time_name;
    for (std::size_t c = 0; c < 7; ++c) block(2, c + 1) = header[c];
    for (std::size_t r = 0; r < e; ++r)
        for (std::size_t c = 0; c < 8; ++c) block(3 + r, c) = estimate[r][c];
    block(4 + e, 0) = "Kaplan-Meier Survival Function for Plotting" + suffix;
    const char* plot_header[] = {"Survival Probability", "Standard Error", "Lower 95% CI", "Upper 95% CI",
                                 "Label for Censored"};
    block(5 + e, 0) = time_name;
    for (std::size_t c = 0; c < 5; ++c) block(5 + e, c + 1) = plot_header[c];
    // Plot rows fill columns 0 to 4. Column 5 carries the censor label only on points flagged as
    // censored, and columns 6 and 7 are left as reset_output_table set them.
    for (std::size_t r = 0; r < k; ++r) {
        for (std::size_t c = 0; c < 5; ++c) block(6 + e + r, c) = plot[r][c];
        if (plot[r][5] == 1.0) block(6 + e + r, 5) = label;
    }
    return block;
}

}  // namespace

CellMatrix Kaplan_Meier(const CellMatrix& time, const CellMatrix& status, const CellMatrix& classVar,
                        const CellMatrix& labelForCensor) {
    std::string time_name, status_name;
    std::vector<double> times, statuses;
    range_to_named_vector(time, time_name, times);
    range_to_named_vector(status, status_name, statuses);
    // Statuses are checked before the size comparison, so a bad status value is reported even when
    // the lengths also differ.
    for (double s : statuses)
        if (s != 1.0 && s != 0.0)
            throw velquor::error("The values of the input status must 1 or 0; 1 as event and 0 as censored");
    if (statuses.size() != times.size()) throw velquor::error("The sizes of time and status must be the same");
    if (times.empty()) throw velquor::error("No data rows for the survival analysis");

    const bool has_class = !is_empty_argument(classVar);
    std::string class_name;
    // Without a class variable, levels holds only All.
    std::vector<std::string> labels, levels{"All"};
    if (has_class) {
        column_to_named_text_vector(classVar, class_name, labels);
        for (std::string& text : labels) trim_string(text, 0);
        if (labels.size() != times.size()) throw velquor::error("The sizes of time and classVar must be the same");
        row_matrix counts;
        count_text_levels(labels, levels, counts);
    }
    // The + is set before arg_to_string, so it stands as the default label.
    std::string label = "+";
    arg_to_string(labelForCensor, label, "labelForCensor must be a string");

    CellMatrix report(1, 1);
    report(0, 0) = "Kaplan-Meier Survival Analysis";
    for (const std::string& level : levels) {
        row_matrix observations, plot;
        for (std::size_t i = 0; i < times.size(); ++i)
            if (levels.size() == 1 || labels[i] == level) observations.push_back({times[i], statuses[i]});
        // Each level's rows are estimated separately, and a level with no rows would throw in
        // kaplan_meier_estimate.
        const row_matrix estimate = kaplan_meier_estimate(observations, plot);
        const std::string suffix = has_class ? " for " + class_name + " = " + level : "";
        report.PushBottom(survival_block(time_name, suffix, estimate, plot, label));
    }
    // A blank eight-column row closes the report under the last block.
    report.PushBottom(CellMatrix(1, 8));
    return report;
}

VELQUOR_FUNCTION(Kaplan_Meier, " Performs Kaplan-Meier survival analysis ",
                 range("time", " Input time of event or censored in one column with a header in the first row "),
                 range("status", " Input status either an event (1) or censored (0) in one column with a header in "
                                 "the first row "),
                 range("classVar", " Optional: class variable used to form subgroups in one column. Default: "
                                   "missing classified as one group "),
                 range("labelForCensor", " Optional: label for censored points. Default: '+' if missing "))

}  // namespace velquor
