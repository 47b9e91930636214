// The worksheet functions woe_xcat_ybin and woe_xcat_ybin_from_file: categorical predictors
// binned against a binary target, kept as a woeXcatYbinModel.
#include "addin/frame.h"
#include "models/woe/woe_inputs.h"
#include "models/woe/woe_report.h"
#include "models/woe/woe_xcat_functions.h"
#include "models/woe/woe_models.h"
#include "models/woe/woe_xcont_functions.h"
#include "models/woe/xcat_binning.h"
#include "stats/binary_target.h"

namespace velquor {

namespace {

// The widest rows are the block headers, with 12 labels: "#", the predictor name and ten
// statistics.
constexpr std::size_t report_columns = 12;

// One predictor's block of B + 4 rows from `row` on; returns the row after it.
std::size_t write_block(CellMatrix& report, std::size_t row, const std::string& name,
                        const std::vector<std::string>& levels, const row_matrix& table) {
    // The table holds one row per bin and the total row last, so a table with one bin has size 2
    // and bins = 1.
    const std::size_t bins = table.size() - 1;
    put_cells(report, row, 0, {name});
    put_cells(report, row + 1, 0,
              {"#", name, "#Total", "#(Y=1)", "%Cum(Y=1)", "#(Y=0)", "%Cum(Y=0)", "Odds_ratio", "%(Y=1)", "WOE",
               "Info Value", "KS"});
    row += 2;
    // The block has B + 4 rows: name, header, B bin rows, the total row (k == bins), and one blank
    // row left by the `row + 1` return.
    for (std::size_t k = 0; k <= bins; ++k, ++row) {
        if (k < bins) put_cells(report, row, 0, {static_cast<double>(k + 1), joined_bin_levels(levels, table[k])});
        else put_cells(report, row, 0, {"Total", "ALL"});
        // Columns 2 to 11 take table values 2 to 11 at the same index; values 0 and 1 of each row
        // are replaced by the number and label written above.
        for (std::size_t v = 2; v < 12; ++v) report(row, v) = table[k][v];
    }
    return row + 1;
}

}  // namespace

// Flow: read options, check the binary target, bin, size the report, then write the target
// frequencies, the summary and one block per predictor. The model is cached last and its handle
// goes into (0, 0).
void do_woe_xcat_ybin(const std::vector<std::string>& x_names, const string_matrix& x, const std::string& y_name,
                      const std::vector<double>& y, const CellMatrix& pvalue, const CellMatrix& maxNumBins,
                      CellMatrix& report) {
    const double p_value = read_woe_pvalue(pvalue);
    const int max_bins = read_woe_max_num_bins(maxNumBins);
    std::vector<double> target = y, target_levels;
    row_matrix frequencies;
    check_binary_target(target, target_levels, frequencies);

    std::vector<std::vector<std::string>> levels;
    std::vector<row_matrix> tables;
    // The binning takes `target` as it stands after check_binary_target, not the caller's y.
    bin_woe_xcat_ybin(x, target, p_value, max_bins, levels, tables);

    const std::size_t p = x_names.size();
    // Rows 0 to 9 hold the header area, the summary rows start at 10, the label sits at p + 11 and
    // blocks start at p + 12. Example: p = 2 with 3 bins each gives 2 + 13 + 2 * 7 = 29 rows.
    std::size_t rows = p + 12 + 1;
    for (const row_matrix& table : tables) rows += table.size() - 1 + 4;
    report = new_woe_report(rows, report_columns);

    const double n = static_cast<double>(y.size());
    put_cells(report, 2, 0, {y_name, "Freq", "Percent"});
    put_cells(report, 3, 0, {"ALL", n, 1.0});
    // The row of target_levels[1] is listed first. Each percent divides by n, the count of all y
    // values.
    put_cells(report, 4, 0, {target_levels[1], frequencies[1][0], frequencies[1][0] / n});
    put_cells(report, 5, 0, {target_levels[0], frequencies[0][0], frequencies[0][0] / n});
    put_cells(report, 7, 0, {"Summary of Importance of Variables"});
    put_cells(report, 9, 0, {"#", "Variable", "KS", "Info Value"});
    for (std::size_t i = 0; i < p; ++i) {
        const std::vector<double>& total = tables[i].back();
        // The summary takes KS from total value 11 and Info Value from value 10, in that order.
        put_cells(report, 10 + i, 0, {static_cast<double>(i + 1), x_names[i], total[11], total[10]});
    }
    put_cells(report, p + 11, 0, {woe_report_label});
    std::size_t row = p + 12;
    for (std::size_t i = 0; i < p; ++i) row = write_block(report, row, x_names[i], levels[i], tables[i]);

    // levels and tables are moved only after every block has been written from them.
    woeXcatResult result{x_names, std::move(levels), std::move(tables)};
    const handle_c<woeXcatYbinModel> handle(new woeXcatYbinModel(std::move(result)));
    report(0, 0) = std::string(woeXcatYbinModelHandle_to_string(handle));
}

CellMatrix woe_xcat_ybin(const CellMatrix& x, const CellMatrix& y, const CellMatrix& pvalue,
                         const CellMatrix& maxNumBins, const CellMatrix& /*weight*/) {
    // The weight argument is accepted but not passed on.
    return run_woe_xcat_on_ranges(&do_woe_xcat_ybin, x, y, pvalue, maxNumBins);
}

CellMatrix woe_xcat_ybin_from_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                                   const CellMatrix& pvalue, const CellMatrix& maxNumBins,
                                   const CellMatrix& /*weightName*/, const CellMatrix& delimiter) {
    return run_woe_xcat_on_file(&do_woe_xcat_ybin, filename, xNames, yName, pvalue, maxNumBins, delimiter);
}

// Registers woe_xcat_ybin with a help text for each of its five arguments, in parameter order.
VELQUOR_FUNCTION(woe_xcat_ybin, woe_help::xcat_ybin, range("x", woe_help::xcat_x),
                 range("y", " Input data of dependent variable with header in the first row "),
                 range("pvalue", woe_help::pvalue), range("maxNumBins", woe_help::maxNumBins),
                 range("weight", woe_help::weight))

VELQUOR_FUNCTION(woe_xcat_ybin_from_file, woe_help::xcat_ybin, text("filename", " Input data file name "),
                 range("xNames", woe_help::xNames), range("yName", woe_help::yName),
                 range("pvalue", woe_help::pvalue), range("maxNumBins", woe_help::maxNumBins),
                 range("weightName", woe_help::weightName), range("delimiter", woe_help::delimiter))

}  // namespace velquor
