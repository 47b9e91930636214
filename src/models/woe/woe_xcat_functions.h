// The categorical-predictor weight-of-evidence worksheet functions and their shared cores.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Predictors as texts (one row of p texts per observation) and the target as numbers.
struct xcat_y_data {
    std::vector<std::string> x_names;
    string_matrix x;
    std::string y_name;
    std::vector<double> y;
};

// x: header row of names, every later cell a text; y: the name on top, then numbers. Fails with
// the converters' messages and "The numbers of observations in x and y must be the same".
void read_xcat_y(const CellMatrix& x, const CellMatrix& y, xcat_y_data& data);
// The named variables of a delimited file: predictors as split, the target through atof.
void load_xcat_y_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                      const CellMatrix& delimiter, xcat_y_data& data);

// The texts of a bin's levels, first to last, joined by ",".
std::string joined_bin_levels(const std::vector<std::string>& levels, const std::vector<double>& bin_row);

// The cores that both the range and the file variant call: check the options, bin, keep the
// model in its cache and write the report (handle text in cell (0, 0)).
void do_woe_xcat_ybin(const std::vector<std::string>& x_names, const string_matrix& x, const std::string& y_name,
                      const std::vector<double>& y, const CellMatrix& pvalue, const CellMatrix& maxNumBins,
                      CellMatrix& report);
void do_woe_xcat_ycont(const std::vector<std::string>& x_names, const string_matrix& x, const std::string& y_name,
                       const std::vector<double>& y, const CellMatrix& pvalue, const CellMatrix& maxNumBins,
                       CellMatrix& report);

using woe_xcat_core = void (*)(const std::vector<std::string>&, const string_matrix&, const std::string&,
                               const std::vector<double>&, const CellMatrix&, const CellMatrix&, CellMatrix&);
// A core on the data of ranges (read_xcat_y) or of a file (load_xcat_y_file).
CellMatrix run_woe_xcat_on_ranges(woe_xcat_core core, const CellMatrix& x, const CellMatrix& y,
                                  const CellMatrix& pvalue, const CellMatrix& maxNumBins);
CellMatrix run_woe_xcat_on_file(woe_xcat_core core, const std::string& filename, const CellMatrix& xNames,
                                const CellMatrix& yName, const CellMatrix& pvalue, const CellMatrix& maxNumBins,
                                const CellMatrix& delimiter);

// The weight arguments are converted by the frame and not read: every observation counts once.
CellMatrix woe_xcat_ybin(const CellMatrix& x, const CellMatrix& y, const CellMatrix& pvalue,
                         const CellMatrix& maxNumBins, const CellMatrix& weight);
CellMatrix woe_xcat_ybin_from_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                                   const CellMatrix& pvalue, const CellMatrix& maxNumBins,
                                   const CellMatrix& weightName, const CellMatrix& delimiter);
CellMatrix woe_xcat_ycont(const CellMatrix& x, const CellMatrix& y, const CellMatrix& pvalue,
                          const CellMatrix& maxNumBins, const CellMatrix& weight);
CellMatrix woe_xcat_ycont_from_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                                    const CellMatrix& pvalue, const CellMatrix& maxNumBins,
                                    const CellMatrix& weightName, const CellMatrix& delimiter);

}  // namespace velquor
