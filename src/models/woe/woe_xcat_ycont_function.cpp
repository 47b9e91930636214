// The worksheet functions woe_xcat_ycont and woe_xcat_ycont_from_file: categorical predictors
// binned against a continuous target, kept as a woeXcatYcontModel.
#include "addin/frame.h"
#include "core/error.h"
#include "models/woe/woe_inputs.h"
#include "models/woe/woe_report.h"
#include "models/woe/woe_xcat_functions.h"
#include "models/woe/woe_models.h"
#include "models/woe/woe_xcont_functions.h"
#include "models/woe/xcat_binning.h"

namespace velquor {

namespace {

// Nine columns: eight table-derived columns plus R-Square in column 8.
constexpr std::size_t report_columns = 9;

// One predictor's block of B + 4 rows from `row` on; returns the row after it.
std::size_t write_block(CellMatrix& report, std::size_t row, const std::string& name,
                        const std::vector<std::string>& levels, const row_matrix& table) {
    // As in every table here, the last row is the total row.
    const std::size_t bins = table.size() - 1;
    put_cells(report, row, 0, {name});
    put_cells(report, row + 1, 0, {"#", name, "#Total", "%Cum_n", "Ymean", "Ystd", "%Cum_Y", "Lift", "R-Square"});
    row += 2;
    for (std::size_t k = 0; k <= bins; ++k, ++row) {
        if (k < bins) put_cells(report, row, 0, {static_cast<double>(k + 1), joined_bin_levels(levels, table[k])});
        else put_cells(report, row, 0, {"Total", "ALL"});
        // Only table values 2 to 7 are shown; the bin rows get nothing in column 8.
        for (std::size_t v = 2; v < 8; ++v) report(row, v) = table[k][v];
    }
    // After the loop, row - 1 is the total row, so R-Square (total value 11) appears only there.
    report(row - 1, 8) = table[bins][11];
    // The returned row leaves one blank row, so a block spans B + 4 rows, as counted in the report
    // sizing.
    return row + 1;
}

}  // namespace

// y_name is not used: this report has no target frequency table, so the summary starts at row 2.
void do_woe_xcat_ycont(const std::vector<std::string>& x_names, const string_matrix& x, const std::string& /*y_name*/,
                       const std::vector<double>& y, const CellMatrix& pvalue, const CellMatrix& maxNumBins,
                       CellMatrix& report) {
    const double p_value = read_woe_pvalue(pvalue);
    const int max_bins = read_woe_max_num_bins(maxNumBins);
    // Without an observation there is no level to bin and no first row to count predictors on.
    if (x.empty()) throw velquor::error("Input data table is empty");

    std::vector<std::vector<std::string>> levels;
    std::vector<row_matrix> tables;
    bin_woe_xcat_ycont(x, y, p_value, max_bins, levels, tables);

    const std::size_t p = x_names.size();
    // The summary header is at row 4, predictor rows run from 5, the label sits at p + 6 and
    // blocks start at p + 7. Example: p = 1 with 2 bins gives 1 + 8 + 6 = 15 rows.
    std::size_t rows = p + 7 + 1;
    for (const row_matrix& table : tables) rows += table.size() - 1 + 4;
    report = new_woe_report(rows, report_columns);
    put_cells(report, 2, 0, {"Summary of Importance of Variables"});
    put_cells(report, 4, 0, {"#", "Variable", "R-Square"});
    for (std::size_t i = 0; i < p; ++i)
        put_cells(report, 5 + i, 0, {static_cast<double>(i + 1), x_names[i], tables[i].back()[11]});
    put_cells(report, p + 6, 0, {woe_report_label});
    std::size_t row = p + 7;
    for (std::size_t i = 0; i < p; ++i) row = write_block(report, row, x_names[i], levels[i], tables[i]);

    woeXcatResult result{x_names, std::move(levels), std::move(tables)};
    const handle_c<woeXcatYcontModel> handle(new woeXcatYcontModel(std::move(result)));
    // The handle text overwrites (0, 0), which the layout leaves empty.
    report(0, 0) = std::string(woeXcatYcontModelHandle_to_string(handle));
}

CellMatrix woe_xcat_ycont(const CellMatrix& x, const CellMatrix& y, const CellMatrix& pvalue,
                          const CellMatrix& maxNumBins, const CellMatrix& /*weight*/) {
    // The weight argument is dropped here, as in woe_xcat_ybin.
    return run_woe_xcat_on_ranges(&do_woe_xcat_ycont, x, y, pvalue, maxNumBins);
}

CellMatrix woe_xcat_ycont_from_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                                    const CellMatrix& pvalue, const CellMatrix& maxNumBins,
                                    const CellMatrix& /*weightName*/, const CellMatrix& delimiter) {
    return run_woe_xcat_on_file(&do_woe_xcat_ycont, filename, xNames, yName, pvalue, maxNumBins, delimiter);
}

// The pvalue help here is inline text, not woe_help::pvalue.
VELQUOR_FUNCTION(woe_xcat_ycont, woe_help::xcat_ycont, range("x", woe_help::xcat_x),
                 range("y", " Input data of continous dependent variable with header in the first row "),
                 range("pvalue", " Optional: p-value for the threshold of merging bins. Default: 1 "),
                 range("maxNumBins", woe_help::maxNumBins), range("weight", woe_help::weight))

VELQUOR_FUNCTION(woe_xcat_ycont_from_file, woe_help::xcat_ycont, text("filename", woe_help::filename),
                 range("xNames", woe_help::xNames), range("yName", woe_help::yName),
                 range("pvalue", woe_help::pvalue), range("maxNumBins", woe_help::maxNumBins),
                 range("weightName", woe_help::weightName), range("delimiter", woe_help::delimiter))

}  // namespace velquor
