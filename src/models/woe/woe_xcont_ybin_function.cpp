// The worksheet functions woe_xcont_ybin and woe_xcont_ybin_from_file: continuous predictors
// binned against a binary target, kept as a woeXcontYbinModel.
#include "models/woe/woe_xcont_functions.h"

#include "addin/frame.h"
#include "models/woe/woe_inputs.h"
#include "models/woe/woe_report.h"
#include "models/woe/woe_models.h"
#include "models/woe/xcont_binning.h"
#include "models/woe/ybin_bin_table.h"
#include "stats/column_stats.h"

namespace velquor {

namespace {

// Thirteen columns: "#" plus the 12 values of a table row.
constexpr std::size_t report_columns = 13;

// The predictor's values among the observations with a present target and weight, and how
// many of those observations lack it.
void predictor_summary_columns(const xyw_masked_data& d, std::vector<std::vector<double>>& columns,
                               std::vector<double>& missing) {
    // Rows whose target or weight is missing count for no predictor. Of the rest, present values
    // go into columns[j] and absent ones add 1 to missing[j].
    const std::size_t p = d.x_names.size();
    columns.assign(p, {});
    missing.assign(p, 0.0);
    for (std::size_t i = 0; i < d.x.size(); ++i) {
        if (!d.y_mask[i] || !d.w_mask[i]) continue;
        for (std::size_t j = 0; j < p; ++j) {
            if (d.x_mask[i][j]) columns[j].push_back(d.x[i][j]);
            else missing[j] += 1.0;
        }
    }
}

// One predictor's block from `row` on; returns the row after it.
std::size_t write_block(CellMatrix& report, std::size_t row, const std::string& name, const row_matrix& table,
                        const std::vector<double>& missing_group) {
    const std::size_t bins = table.size() - 1;
    put_cells(report, row, 0, {name});
    put_cells(report, row + 1, 0,
              {"#", "xMin", "xMax", "#Total", "#(Y=1)", "%Cum(Y=1)", "#(Y=0)", "%Cum(Y=0)", "Odds Ratio", "%(Y=1)",
               "WOE", "Info Value", "KS"});
    row += 2;
    for (std::size_t k = 0; k < bins; ++k, ++row) {
        report(row, 0) = static_cast<double>(k + 1);
        // Table value 0 lands under "xMin" and value 1, the bin's upper bound, under "xMax".
        for (std::size_t v = 0; v < 12; ++v) report(row, 1 + v) = table[k][v];
        // A later bin starts where the previous one ended.
        if (k > 0) report(row, 1) = table[k - 1][1];
    }
    const std::vector<double>& total = table[bins];
    // The Missing row appears only when group value 0 is positive, matching the extra row counted
    // in do_woe_xcont_ybin. c1 is group value 2, and c0 is value 1 minus value 2.
    if (missing_group[0] > 0.0) {
        const double c1 = missing_group[2], c0 = missing_group[1] - c1;
        const woe_cell_values v = woe_of_group(c1, c0, total[3], total[5]);
        put_cells(report, row++, 0,
                  {"Missing", "", "", c0 + c1, c1, "", c0, "", v.odds_ratio, v.share_of_one, v.woe, "", ""});
    }
    report(row, 0) = "Total";
    for (std::size_t v = 0; v < 12; ++v) report(row, 1 + v) = total[v];
    // The block spans 2 + B + (Missing row) + total + one blank row, which is the count used to
    // size the report.
    return row + 2;
}

}  // namespace

// Flow: read the options, check the masked binary target, bin, summarise each predictor, size and
// fill the report, then cache the model and put its handle text into (0, 0).
void do_woe_xcont_ybin(const xyw_masked_data& d, const CellMatrix& initialNumBins, const CellMatrix& pvalue,
                       const CellMatrix& maxNumBins, const CellMatrix& minNumRecords, CellMatrix& report) {
    const woe_options options = read_woe_options(initialNumBins, pvalue, maxNumBins, minNumRecords);
    std::vector<double> y = d.y, levels;
    row_matrix frequencies;
    double missing_targets = 0.0;
    check_binary_target_masked(y, d.y_mask, levels, frequencies, missing_targets);

    std::vector<row_matrix> tables;
    std::vector<std::vector<double>> missing_groups;
    bin_woe_xcont_ybin(d.x, d.x_mask, y, d.y_mask, d.w, d.w_mask, options.initialNumBins, options.pvalue,
                       options.maxNumBins, tables, missing_groups);

    std::vector<std::vector<double>> columns;
    std::vector<double> missing_x;
    predictor_summary_columns(d, columns, missing_x);
    // column_summary sees only the present values gathered by predictor_summary_columns, so Avg,
    // Stdev, Min and Max ignore missing x.
    const auto& [counts, sums, minima, maxima, means, std_devs] = column_summary(columns);

    const std::size_t p = d.x_names.size();
    // Frequencies take rows 2 to 6, the title row 8, the header row 10 and the predictors rows 11
    // onward; the label sits at 12 + p and blocks start at p + 13. Example: p = 1 with 3 bins and
    // a missing group gives 14 + 8 = 22 rows.
    std::size_t rows = p + 13 + 1;
    for (std::size_t i = 0; i < p; ++i) rows += tables[i].size() - 1 + (missing_groups[i][0] > 0.0 ? 1 : 0) + 4;
    report = new_woe_report(rows, report_columns);

    // n counts every row, including missing targets, so the three percentages share one
    // denominator.
    const double n = static_cast<double>(d.y.size());
    put_cells(report, 2, 0, {d.y_name, "Freq", "Percent"});
    put_cells(report, 3, 0, {"ALL", n, 1.0});
    put_cells(report, 4, 0, {levels[1], frequencies[1][0], frequencies[1][0] / n});
    put_cells(report, 5, 0, {levels[0], frequencies[0][0], frequencies[0][0] / n});
    put_cells(report, 6, 0, {"Missing", missing_targets, missing_targets / n});
    put_cells(report, 8, 0, {"Summary of Importance of Variables"});
    put_cells(report, 10, 0, {"#", "Variable", "Nmiss", "Freq", "Avg", "Stdev", "Min", "Max", "KS", "Info Value"});
    for (std::size_t i = 0; i < p; ++i) {
        const std::vector<double>& total = tables[i].back();
        put_cells(report, 11 + i, 0,
                  {static_cast<double>(i + 1), d.x_names[i], missing_x[i], static_cast<double>(counts[i]), means[i],
                   std_devs[i], minima[i], maxima[i], total[11], total[10]});
    }
    put_cells(report, 12 + p, 0, {woe_report_label});

    // A WOE of 0 scores missing x when a predictor has no missing group or one that is too small.
    std::vector<double> missing_values(p, 0.0);
    std::size_t row = p + 13;
    for (std::size_t i = 0; i < p; ++i) {
        const std::vector<double>& group = missing_groups[i];
        row = write_block(report, row, d.x_names[i], tables[i], group);
        // Only a group of at least minNumRecords observations, whatever their weights, scores.
        if (group[0] > 0.0 && group[0] >= options.minNumRecords) {
            const std::vector<double>& total = tables[i].back();
            // The same woe_of_group call as the report's Missing row, so the scored value matches
            // the WOE shown there.
            missing_values[i] = woe_of_group(group[2], group[1] - group[2], total[3], total[5]).woe;
        }
    }

    // The tables are moved only after every block has been written from them.
    woeXcontResult result{d.x_names, std::move(tables), std::move(missing_values)};
    const handle_c<woeXcontYbinModel> handle(new woeXcontYbinModel(std::move(result)));
    report(0, 0) = std::string(woeXcontYbinModelHandle_to_string(handle));
}

CellMatrix woe_xcont_ybin(const CellMatrix& x, const CellMatrix& y, const CellMatrix& initialNumBins,
                          const CellMatrix& pvalue, const CellMatrix& maxNumBins, const CellMatrix& minNumRecords,
                          const CellMatrix& weight) {
    return run_woe_xcont_on_ranges(&do_woe_xcont_ybin, x, y, initialNumBins, pvalue, maxNumBins, minNumRecords,
                                   weight);
}

CellMatrix woe_xcont_ybin_from_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                                    const CellMatrix& initialNumBins, const CellMatrix& pvalue,
                                    const CellMatrix& maxNumBins, const CellMatrix& minNumRecords,
                                    const CellMatrix& weightName, const CellMatrix& delimiter) {
    return run_woe_xcont_on_file(&do_woe_xcont_ybin, filename, xNames, yName, initialNumBins, pvalue, maxNumBins,
                                 minNumRecords, weightName, delimiter);
}

// Registers woe_xcont_ybin with the help of each of its seven arguments, in parameter order.
VELQUOR_FUNCTION(woe_xcont_ybin, " Weight of evidence (WOE) of continous independent variables and binary dependent variable ", range("x", woe_help::x),
                 range("y", " Input data of binary dependent variable with header in the first row "), range("initialNumBins", woe_help::initialNumBins),
                 range("pvalue", woe_help::pvalue), range("maxNumBins", woe_help::maxNumBins),
                 range("minNumRecords", woe_help::minNumRecords), range("weight", woe_help::weight))

VELQUOR_FUNCTION(woe_xcont_ybin_from_file, " Weight of evidence (WOE) of continous independent variables and binary dependent variable ", text("filename", woe_help::filename),
                 range("xNames", woe_help::xNames), range("yName", woe_help::yName),
                 range("initialNumBins", woe_help::initialNumBins), range("pvalue", woe_help::pvalue),
                 range("maxNumBins", woe_help::maxNumBins), range("minNumRecords", woe_help::minNumRecords),
                 range("weightName", woe_help::weightName), range("delimiter", woe_help::delimiter))

}  // namespace velquor
