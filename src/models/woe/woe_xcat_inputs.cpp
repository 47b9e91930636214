/*
 * Gathers categorical predictors and a numeric target from worksheet ranges or from a delimited
 * file into xcat_y_data. It then hands them to a fitting core that fills the report; the two
 * runners differ only in the reader they call.
 */
#include "addin/mixed_tables.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "models/woe/woe_xcat_functions.h"

namespace velquor {

void read_xcat_y(const CellMatrix& x, const CellMatrix& y, xcat_y_data& data) {
    range_to_text_table(x, data.x_names, data.x);
    range_to_named_vector(y, data.y_name, data.y);
    if (data.x.size() != data.y.size()) throw velquor::error("The numbers of observations in x and y must be the same");
}

void load_xcat_y_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                      const CellMatrix& delimiter, xcat_y_data& data) {
    // The delimiter argument is parsed into a single separator character before the file is read.
    const char separator = parse_delimiter(delimiter);
    load_xcat_y_from_file(filename, separator, xNames, yName, data.x_names, data.x, data.y_name, data.y);
}

// Values 0 and 1 of the bin row are cast to the first and last level indexes, and indexes past the
// end of levels are skipped. For example, a row (1, 3) over the levels a, b, c gives "b,c".
std::string joined_bin_levels(const std::vector<std::string>& levels, const std::vector<double>& bin_row) {
    std::string text;
    const auto first = static_cast<std::size_t>(bin_row[0]), last = static_cast<std::size_t>(bin_row[1]);
    for (std::size_t k = first; k <= last && k < levels.size(); ++k) {
        if (k > first) text += ',';
        text += levels[k];
    }
    return text;
}

CellMatrix run_woe_xcat_on_ranges(woe_xcat_core core, const CellMatrix& x, const CellMatrix& y,
                                  const CellMatrix& pvalue, const CellMatrix& maxNumBins) {
    xcat_y_data data;
    read_xcat_y(x, y, data);
    CellMatrix report;
    // The core writes the report into this initially empty matrix.
    core(data.x_names, data.x, data.y_name, data.y, pvalue, maxNumBins, report);
    return report;
}

CellMatrix run_woe_xcat_on_file(woe_xcat_core core, const std::string& filename, const CellMatrix& xNames,
                                const CellMatrix& yName, const CellMatrix& pvalue, const CellMatrix& maxNumBins,
                                const CellMatrix& delimiter) {
    xcat_y_data data;
    load_xcat_y_file(filename, xNames, yName, delimiter, data);
    CellMatrix report;
    core(data.x_names, data.x, data.y_name, data.y, pvalue, maxNumBins, report);
    return report;
}

}  // namespace velquor
