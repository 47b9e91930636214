// The worksheet functions woe_xcont_ycont and woe_xcont_ycont_from_file: continuous predictors
// binned against a continuous target, kept as a woeXcontYcontModel.
#include "addin/frame.h"
#include "core/error.h"
#include "models/woe/woe_report.h"
#include "models/woe/woe_xcont_functions.h"
#include "models/woe/woe_models.h"
#include "models/woe/xcont_binning.h"

namespace velquor {

namespace {

// Ten columns: "#", table values 0 to 7 and R-Square.
constexpr std::size_t report_columns = 10;

// One predictor's block from `row` on; returns the row after it.
std::size_t write_block(CellMatrix& report, std::size_t row, const std::string& name, const row_matrix& table,
                        const std::vector<double>& missing_group) {
    const std::size_t bins = table.size() - 1;
    put_cells(report, row, 0, {name});
    put_cells(report, row + 1, 0, {"#", "xmin", "xmax", "#Total", "%Cum_n", "Ymean", "Ystd", "%Cum_Y", "Lift", "R-Square"});
    row += 2;
    for (std::size_t k = 0; k < bins; ++k, ++row) {
        report(row, 0) = static_cast<double>(k + 1);
        // Table value v goes to column 1 + v, so value 4, the mean of y, lands under "Ymean".
        for (std::size_t v = 0; v < 8; ++v) report(row, 1 + v) = table[k][v];
        // A later bin starts where the previous one ended.
        if (k > 0) report(row, 1) = table[k - 1][1];
    }
    const std::vector<double>& total = table[bins];
    // Group value 1 goes under #Total, value 2 under Ymean and value 3 under Ystd. Lift is 100
    // times the group mean over the overall mean: a mean of 6 against 4 gives 150.
    if (missing_group[0] > 0.0)
        put_cells(report, row++, 0,
                  {"Missing", "", "", missing_group[1], "", missing_group[2], missing_group[3], "",
                   100.0 * missing_group[2] / total[4], ""});
    report(row, 0) = "Total";
    for (std::size_t v = 0; v < 8; ++v) report(row, 1 + v) = total[v];
    // R-Square (total value 11) is shown only on the total row.
    report(row, 9) = total[11];
    return row + 2;
}

}  // namespace

void do_woe_xcont_ycont(const xyw_masked_data& d, const CellMatrix& initialNumBins, const CellMatrix& pvalue,
                        const CellMatrix& maxNumBins, const CellMatrix& minNumRecords, CellMatrix& report) {
    // A file with a header and no data line has nothing to bin (and no first row to take the
    // number of predictors from); ranges always hold a row here.
    if (d.x.empty()) throw velquor::error("No input data for X");
    // The options are read after the empty check, so empty data fails before any option error.
    const woe_options options = read_woe_options(initialNumBins, pvalue, maxNumBins, minNumRecords);
    // Every row counts here, a missing cell with the value the reader gave it.
    xy_column_stats stats;
    weighted_xy_column_stats(d.x, d.y, d.w, stats);
    std::vector<row_matrix> initial_tables, tables;
    std::vector<std::vector<double>> missing_groups;
    bin_woe_xcont_ycont(d.x, d.x_mask, d.y, d.y_mask, d.w, d.w_mask, options.initialNumBins,
                        options.pvalue, options.maxNumBins, initial_tables, tables, missing_groups);

    const std::size_t p = d.x_names.size();
    // The summary header is at row 4, predictor rows run from 5, the label sits at p + 6 and
    // blocks start at p + 7. Example: p = 2 with 2 bins plus a missing group and 3 bins without
    // one gives 10 + 7 + 7 = 24 rows.
    std::size_t rows = p + 7 + 1;
    for (std::size_t i = 0; i < p; ++i) rows += tables[i].size() - 1 + (missing_groups[i][0] > 0.0 ? 1 : 0) + 4;
    report = new_woe_report(rows, report_columns);
    put_cells(report, 2, 0, {"Summary of Importance of Variables"});
    put_cells(report, 4, 0, {"#", "Variable", "R-Square", "Correlation-Square", "Avg", "Stdev", "Min", "Max"});
    for (std::size_t i = 0; i < p; ++i)
        put_cells(report, 5 + i, 0,
                  {static_cast<double>(i + 1), d.x_names[i], tables[i].back()[11],
                   stats.correlation[i] * stats.correlation[i], stats.x_mean[i], stats.x_std[i], stats.x_min[i],
                   stats.x_max[i]});
    put_cells(report, p + 6, 0, {woe_report_label});

    std::vector<double> missing_values(p);
    std::size_t row = p + 7;
    for (std::size_t i = 0; i < p; ++i) {
        const std::vector<double>& group = missing_groups[i];
        row = write_block(report, row, d.x_names[i], tables[i], group);
        // The group's own mean scores only when it holds minNumRecords observations.
        missing_values[i] = group[0] > 0.0 && group[0] >= options.minNumRecords ? group[2] : tables[i].back()[4];
    }

    woeXcontResult result{d.x_names, std::move(tables), std::move(missing_values)};
    const handle_c<woeXcontYcontModel> handle(new woeXcontYcontModel(std::move(result)));
    // The handle text takes (0, 0), above the summary that starts at row 2.
    report(0, 0) = std::string(woeXcontYcontModelHandle_to_string(handle));
}

CellMatrix woe_xcont_ycont(const CellMatrix& x, const CellMatrix& y, const CellMatrix& initialNumBins,
                          const CellMatrix& pvalue, const CellMatrix& maxNumBins, const CellMatrix& minNumRecords,
                          const CellMatrix& weight) {
    // Same runner as woe_xcont_ybin; only the core passed differs.
    return run_woe_xcont_on_ranges(&do_woe_xcont_ycont, x, y, initialNumBins, pvalue, maxNumBins, minNumRecords,
                                   weight);
}

CellMatrix woe_xcont_ycont_from_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                                    const CellMatrix& initialNumBins, const CellMatrix& pvalue,
                                    const CellMatrix& maxNumBins, const CellMatrix& minNumRecords,
                                    const CellMatrix& weightName, const CellMatrix& delimiter) {
    return run_woe_xcont_on_file(&do_woe_xcont_ycont, filename, xNames, yName, initialNumBins, pvalue, maxNumBins,
                                 minNumRecords, weightName, delimiter);
}

// Registers woe_xcont_ycont with the help of each of its seven arguments, in parameter order.
VELQUOR_FUNCTION(woe_xcont_ycont, " Weight of evidence (WOE) of continous independent variables and continous dependent variable ", range("x", woe_help::x),
                 range("y", " Input data of dependent variable with header in the first row "), range("initialNumBins", woe_help::initialNumBins),
                 range("pvalue", woe_help::pvalue), range("maxNumBins", woe_help::maxNumBins),
                 range("minNumRecords", woe_help::minNumRecords), range("weight", woe_help::weight))

VELQUOR_FUNCTION(woe_xcont_ycont_from_file, " Weight of evidence (WOE) of continous independent variables and continous dependent variable ", text("filename", woe_help::filename),
                 range("xNames", woe_help::xNames), range("yName", woe_help::yName),
                 range("initialNumBins", woe_help::initialNumBins), range("pvalue", woe_help::pvalue),
                 range("maxNumBins", woe_help::maxNumBins), range("minNumRecords", woe_help::minNumRecords),
                 range("weightName", woe_help::weightName), range("delimiter", woe_help::delimiter))

}  // namespace velquor
