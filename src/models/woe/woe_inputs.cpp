/*
 * Turns worksheet ranges or a delimited file into the masked x, y and weight data used by the
 * continuous-predictor binnings, and reads their options. read_xyw_masked and load_xyw_masked_file
 * fill the same masked_xyw_table. Each of the two runners builds one and hands it, together with
 * the option cells still unread, to the same core function, so a binning gets the same data from
 * either source. Each option reader starts from its default, lets the converter replace it, then
 * range-checks the result.
 */
#include "models/woe/woe_inputs.h"

#include "core/error.h"
#include "models/woe/woe_xcont_functions.h"

#include "addin/arg_converters.h"
#include "addin/table_converters.h"
#include "addin/vector_converters.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"

namespace velquor {

void read_xyw_masked(const CellMatrix& x, const CellMatrix& y, const CellMatrix& weight, xyw_masked_data& data) {
    // Each range carries a name row on top, so fewer than two rows means there is no observation.
    if (x.RowsInStructure() < 2) throw velquor::error("No input data for X");
    if (y.RowsInStructure() < 2) throw velquor::error("No input data for Y");
    range_to_table_with_mask(x, data.x_names, data.x, data.x_mask);
    column_to_named_vector_masked(y, data.y_name, data.y, data.y_mask);
    // Weight is optional; without it, every row gets weight 1 and is marked present, sized to y.
    data.has_weight = !is_empty_argument(weight);
    if (data.has_weight) {
        column_to_named_vector_masked(weight, data.w_name, data.w, data.w_mask);
    } else {
        data.w_name = "weight";
        data.w.assign(data.y.size(), 1.0);
        data.w_mask.assign(data.y.size(), true);
    }
    // Lengths are compared only after all three inputs are read, so a converter's own error is
    // reported before a count mismatch.
    const std::size_t n = data.x.size();
    if (data.y.size() != n || data.w.size() != n || data.x_mask.size() != n || data.y_mask.size() != n ||
        data.w_mask.size() != n)
        throw velquor::error("The numbers of observations in input data X, Y, and weight must be the same");
}

void load_xyw_masked_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                          const CellMatrix& weightName, const CellMatrix& delimiter, xyw_masked_data& data) {
    // The delimiter cell is parsed before the file is read, so a bad delimiter fails first.
    const char separator = parse_delimiter(delimiter);
    data = load_xyw_masked_from_file(filename, separator, xNames, yName, weightName);
}

double read_woe_pvalue(const CellMatrix& pvalue) {
    double value = 1.0;
    const std::string message = "Input pvalue must be a number between 0 and 1";
    arg_to_double(pvalue, value, message);
    // The negated range test also rejects NaN, which would slip past a test of value < 0 || value
    // > 1.
    if (!(value >= 0.0 && value <= 1.0)) throw velquor::error(message);
    return value;
}

int read_woe_max_num_bins(const CellMatrix& maxNumBins) {
    // 2147483647 is the largest int, so an absent maxNumBins sets no limit below the int range.
    int value = 2147483647;
    const std::string message = "Input maxNumBins must be a positive integer";
    arg_to_int(maxNumBins, value, message);
    if (value < 1) throw velquor::error(message);
    return value;
}

woe_options read_woe_options(const CellMatrix& initialNumBins, const CellMatrix& pvalue, const CellMatrix& maxNumBins,
                             const CellMatrix& minNumRecords) {
    woe_options options;
    // Options are read in this order, so when several are invalid, only the pvalue message is
    // reported.
    options.pvalue = read_woe_pvalue(pvalue);
    const std::string bins_message = "Input initialNumBins must be a positive integer";
    // initialNumBins goes through the required converter, so it has no default like the other
    // three options.
    arg_to_int_required(initialNumBins, options.initialNumBins, bins_message);
    if (options.initialNumBins < 1) throw velquor::error(bins_message);
    options.maxNumBins = read_woe_max_num_bins(maxNumBins);
    const std::string records_message = "Input minNumRecords must be a positive integer";
    // minNumRecords starts at the struct's 50 and is then checked like the other counts, so 0 or a
    // negative value fails.
    arg_to_int(minNumRecords, options.minNumRecords, records_message);
    if (options.minNumRecords < 1) throw velquor::error(records_message);
    return options;
}

CellMatrix run_woe_xcont_on_ranges(woe_xcont_core core, const CellMatrix& x, const CellMatrix& y,
                                   const CellMatrix& initialNumBins, const CellMatrix& pvalue,
                                   const CellMatrix& maxNumBins, const CellMatrix& minNumRecords,
                                   const CellMatrix& weight) {
    xyw_masked_data data;
    read_xyw_masked(x, y, weight, data);
    CellMatrix report;
    // core receives the raw option cells rather than a woe_options, so all option checks happen
    // inside core.
    core(data, initialNumBins, pvalue, maxNumBins, minNumRecords, report);
    return report;
}

CellMatrix run_woe_xcont_on_file(woe_xcont_core core, const std::string& filename, const CellMatrix& xNames,
                                 const CellMatrix& yName, const CellMatrix& initialNumBins, const CellMatrix& pvalue,
                                 const CellMatrix& maxNumBins, const CellMatrix& minNumRecords,
                                 const CellMatrix& weightName, const CellMatrix& delimiter) {
    xyw_masked_data data;
    // Same path as run_woe_xcont_on_ranges, but the masked data comes from the named columns of
    // the file.
    load_xyw_masked_file(filename, xNames, yName, weightName, delimiter, data);
    CellMatrix report;
    core(data, initialNumBins, pvalue, maxNumBins, minNumRecords, report);
    return report;
}

}  // namespace velquor
