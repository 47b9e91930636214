// The worksheet function variable_corr_select.
#include "core/error.h"
#include "stats/stats_functions.h"

#include <algorithm>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/report_table.h"
#include "addin/xyw_readers.h"
#include "stats/correlation_select.h"

namespace velquor {

CellMatrix variable_corr_select(const CellMatrix& x, const CellMatrix& y, const CellMatrix& corrCutOff,
                                const CellMatrix& weight) {
    // x, y and the weights arrive parsed with their names; the shape checks in
    // weighted_xy_correlations still apply to them.
    const xyw_table d = read_xyw(x, y, weight);
    double cut_off = 0.0;
    arg_to_double_required(corrCutOff, cut_off, "Input corrCutOff must be a number between 0 and 1");
    // Written negated so that NaN is rejected as well; the bounds 0 and 1 are both accepted, and a
    // cut-off of 0 pairs every two variables.
    if (!(cut_off >= 0.0 && cut_off <= 1.0)) throw velquor::error("Input corrCutOff must be a number between 0 and 1");

    row_matrix corr, pairs;
    std::vector<double> ycorr;
    weighted_xy_correlations(d.x, d.y, d.w, corr, ycorr);
    std::vector<int> keep, drop;
    select_by_correlation(corr, ycorr, cut_off, pairs, keep, drop);

    // Layout: title in row 0, headers in row 2, pairs from row 3, a blank row, list headers at 4 +
    // n_pairs, then the keep and drop lists side by side. That takes n_pairs + list_rows + 5 rows.
    const std::size_t n_pairs = pairs.size(), list_rows = std::max(keep.size(), drop.size());
    CellMatrix report;
    reset_output_table(report, static_cast<uint32_t>(n_pairs + list_rows + 5), 5);
    report(0, 0) = "Variable pairs with correlations larger than the cut off";
    report(2, 0) = "Var1";
    report(2, 1) = "Var2";
    report(2, 2) = "Corr(Var1, Var2)";
    report(2, 3) = "Corr(Var1, " + d.y_name + ")";
    report(2, 4) = "Corr(Var2, " + d.y_name + ")";
    for (std::size_t r = 0; r < n_pairs; ++r) {
        // Adding 0.1 before truncating makes sure an index read back from a double lands on its
        // integer and not one below it.
        report(3 + r, 0) = d.x_names[static_cast<std::size_t>(pairs[r][0] + 0.1)];
        report(3 + r, 1) = d.x_names[static_cast<std::size_t>(pairs[r][1] + 0.1)];
        for (std::size_t c = 2; c < 5; ++c) report(3 + r, c) = pairs[r][c];
    }
    report(4 + n_pairs, 0) = "Keep List";
    report(4 + n_pairs, 1) = "Drop List";
    for (std::size_t r = 0; r < keep.size(); ++r) report(5 + n_pairs + r, 0) = d.x_names[static_cast<std::size_t>(keep[r])];
    for (std::size_t r = 0; r < drop.size(); ++r) report(5 + n_pairs + r, 1) = d.x_names[static_cast<std::size_t>(drop[r])];
    return report;
}

// Pairs the worksheet function with its help text and one description per argument, in argument
// order.
VELQUOR_FUNCTION(variable_corr_select, " Selects variables by removing highly correlated variables ",
                 range("x", " Input data of independent variables with headers in the first row "),
                 range("y", " Input data of dependent variable with header in the first row "),
                 range("corrCutOff", " The correlation cutoff value "),
                 range("weight", " Optional: input data of weight variable with header in the first row. Default: 1 "
                                 "for all weights "))

}  // namespace velquor
